#pragma once
// The property compare rules of the data-modelling compare: whether two
// values of one property of a pair of matched objects count as equal. Each
// hides what a data modeller does not want to see as a difference (case and
// layout of SQL text, sizes that are the datatype's defaults, synonyms of a
// product's datatypes, system-generated names, orders that only differ by
// added or removed elements).

#include <cstdint>
#include <map>
#include <string>

#include "opf/compare_rules.h"

namespace opf {
class model;
}

namespace nbx::compare_rules {

using opf::abstract_property;
using opf::compare;
using opf::object;

#define NBX_PROPERTY_RULE(Name)                                                                             \
    bool do_it(std::uint32_t property_id, object* left, object* right, const abstract_property* left_value, \
               const abstract_property* right_value, compare& engine) override;                             \
    opf::property_compare_rule* clone() const override { return new Name(*this); }

class NBXPropertyNameCompareRule : public opf::property_compare_rule {
public:
    explicit NBXPropertyNameCompareRule(bool caseSensitive) : caseSensitive_(caseSensitive) {}
    NBX_PROPERTY_RULE(NBXPropertyNameCompareRule)
private:
    bool caseSensitive_;
};

class NBXSQLTextCompareRule : public opf::property_compare_rule {
public:
    explicit NBXSQLTextCompareRule(bool normalise) : normalise_(normalise) {}
    NBX_PROPERTY_RULE(NBXSQLTextCompareRule)
private:
    bool normalise_;
};

// Computed column values compare normalised always.
class NBXColumnComputedValue final : public NBXSQLTextCompareRule {
public:
    NBXColumnComputedValue() : NBXSQLTextCompareRule(true) {}
    opf::property_compare_rule* clone() const override { return new NBXColumnComputedValue(*this); }
};

// Datatype Length (874), Precision (232) and Scale (233).
class NBXCompareDatatypeSizeProperty final : public opf::property_compare_rule {
public:
    explicit NBXCompareDatatypeSizeProperty(std::uint32_t property) : property_(property) {}
    NBX_PROPERTY_RULE(NBXCompareDatatypeSizeProperty)
private:
    std::uint32_t property_;
};

// Datatype (236): corresponding datatypes, the product's synonyms, a name
// converted through a model of another kind, or datatypes an id map pairs.
class NBXCompareDatatypeName final : public opf::property_compare_rule {
public:
    NBXCompareDatatypeName(const std::multimap<std::uint32_t, std::uint32_t>* idMap, bool compareWithDatabase,
                           opf::model* conversionModel)
        : idMap_(idMap), compareWithDatabase_(compareWithDatabase), conversionModel_(conversionModel) {}
    // Every clone starts with an empty cache of converted names.
    NBXCompareDatatypeName(const NBXCompareDatatypeName& other)
        : idMap_(other.idMap_),
          compareWithDatabase_(other.compareWithDatabase_),
          conversionModel_(other.conversionModel_) {}
    NBX_PROPERTY_RULE(NBXCompareDatatypeName)
private:
    const std::multimap<std::uint32_t, std::uint32_t>* idMap_;
    bool compareWithDatabase_;
    opf::model* conversionModel_;
    std::map<std::string, std::string> converted_;
};

class NBXCompareDefaultExpressions final : public opf::property_compare_rule {
public:
    NBX_PROPERTY_RULE(NBXCompareDefaultExpressions)
};

// Physical orders differ only when elements both hold change their order.
class NBXComparePhysicalOrder final : public opf::property_compare_rule {
public:
    explicit NBXComparePhysicalOrder(bool caseSensitive) : caseSensitive_(caseSensitive) {}
    NBX_PROPERTY_RULE(NBXComparePhysicalOrder)
private:
    bool caseSensitive_;
};

class NBXCompareSystemGeneratedName final : public opf::property_compare_rule {
public:
    // Whether the compare is against a database does not change this rule.
    NBXCompareSystemGeneratedName(bool caseSensitive, bool /*compareWithDatabase*/) : caseSensitive_(caseSensitive) {}
    NBX_PROPERTY_RULE(NBXCompareSystemGeneratedName)
private:
    bool caseSensitive_;
};

class NBXCompareNoModelValueSet final : public opf::property_compare_rule {
public:
    NBX_PROPERTY_RULE(NBXCompareNoModelValueSet)
};

class NBXPropertyCompareNoDiffRule final : public opf::property_compare_rule {
public:
    NBX_PROPERTY_RULE(NBXPropertyCompareNoDiffRule)
};

class NBXComparePropertyDefaultValue final : public opf::property_compare_rule {
public:
    explicit NBXComparePropertyDefaultValue(std::string defaultText) : defaultText_(std::move(defaultText)) {}
    NBX_PROPERTY_RULE(NBXComparePropertyDefaultValue)
private:
    std::string defaultText_;
};

class NBXCompareTableName final : public opf::property_compare_rule {
public:
    NBX_PROPERTY_RULE(NBXCompareTableName)
};

class NBXCompareRelationParentProperty final : public opf::property_compare_rule {
public:
    NBX_PROPERTY_RULE(NBXCompareRelationParentProperty)
};

class NBXParentRelationNameCompareRule final : public opf::property_compare_rule {
public:
    explicit NBXParentRelationNameCompareRule(bool caseSensitive) : caseSensitive_(caseSensitive) {}
    NBX_PROPERTY_RULE(NBXParentRelationNameCompareRule)
private:
    bool caseSensitive_;
};

class NBXCompareSQSFillFactor final : public opf::property_compare_rule {
public:
    NBX_PROPERTY_RULE(NBXCompareSQSFillFactor)
};

#undef NBX_PROPERTY_RULE

}  // namespace nbx::compare_rules
