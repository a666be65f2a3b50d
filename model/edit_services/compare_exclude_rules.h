#pragma once
// What a data-modelling compare leaves out and hides, and what it does while
// differences are merged: objects and properties a database compare cannot
// see, nodes of objects the database cannot generate or the user did not
// select, properties that could not be merged, and the follow-ups of a
// merged value.

#include <cstdint>
#include <map>
#include <vector>

#include "opf/compare_rules.h"
#include "opf/meta_types_filter.h"

namespace opf {
class compare;
}

namespace nbx::compare_rules {

using InstanceSelection = std::map<std::uint32_t, std::vector<std::uint32_t>>;

// Whether the property of the object takes part in a compare: a storage
// property of an index-organized Oracle table, a column's default object
// outside SQL Server (or bound there rather than generated on its own), what
// the index semantics keep out, and a relation's foreign-key index in a
// model that does not make those indexes itself do not.
bool propertyCanBeCompared(const opf::object* o, std::uint32_t property_id);

#define NBX_CLONE(Base, Name) \
    Base* clone() const override { return new Name(*this); }

class NBXObjectExcludeInDBCompare final : public opf::object_exclude_rule {
public:
    bool do_it(const opf::object* o) override;
    NBX_CLONE(opf::object_exclude_rule, NBXObjectExcludeInDBCompare)
};

class NBXColumnCheckConstraintExclude final : public opf::object_exclude_rule {
public:
    bool do_it(const opf::object* o) override;
    NBX_CLONE(opf::object_exclude_rule, NBXColumnCheckConstraintExclude)
};

class NBXDefaultConstraintExclude final : public opf::object_exclude_rule {
public:
    bool do_it(const opf::object* o) override;
    NBX_CLONE(opf::object_exclude_rule, NBXDefaultConstraintExclude)
};

// Not-null constraints take part only in a compare of an Oracle model.
class NBXFilterNotNullConstraint final : public opf::object_exclude_rule {
public:
    explicit NBXFilterNotNullConstraint(std::uint32_t leftKind) : leftKind_(leftKind) {}
    bool do_it(const opf::object* o) override;
    NBX_CLONE(opf::object_exclude_rule, NBXFilterNotNullConstraint)
private:
    std::uint32_t leftKind_;
};

// A figure of a table or view is left out when the compare leaves its kind out.
class NBXDrawableExclude final : public opf::object_exclude_rule {
public:
    explicit NBXDrawableExclude(opf::meta_types_filter types) : types_(std::move(types)) {}
    bool do_it(const opf::object* o) override;
    NBX_CLONE(opf::object_exclude_rule, NBXDrawableExclude)
private:
    opf::meta_types_filter types_;
};

// An attached type is left out when the auxiliary compare's meta filters
// leave out the type it attaches.
class NBXAttachedTypeExclude final : public opf::object_exclude_rule {
public:
    explicit NBXAttachedTypeExclude(const opf::compare* auxiliary) : auxiliary_(auxiliary) {}
    bool do_it(const opf::object* o) override;
    NBX_CLONE(opf::object_exclude_rule, NBXAttachedTypeExclude)
private:
    const opf::compare* auxiliary_;
};

class NBXGenericPropertExclude final : public opf::property_exclude_rule {
public:
    bool do_it(std::uint32_t meta_type, std::uint32_t property_id) override;
    NBX_CLONE(opf::property_exclude_rule, NBXGenericPropertExclude)
};

// Generation scripts are not in a database.
class NBXDefaultDBPropertExclude final : public opf::property_exclude_rule {
public:
    bool do_it(std::uint32_t meta_type, std::uint32_t property_id) override;
    NBX_CLONE(opf::property_exclude_rule, NBXDefaultDBPropertExclude)
};

class NBXDefaultDBObjectNodeFilter final : public opf::object_node_filter_rule {
public:
    explicit NBXDefaultDBObjectNodeFilter(std::uint32_t leftKind) : leftKind_(leftKind) {}
    bool do_it(const opf::object_node& node) override;
    NBX_CLONE(opf::object_node_filter_rule, NBXDefaultDBObjectNodeFilter)
private:
    std::uint32_t leftKind_;
};

class NBXDefaultM2MObjectNodeFilter final : public opf::object_node_filter_rule {
public:
    explicit NBXDefaultM2MObjectNodeFilter(const InstanceSelection* selection) : selection_(selection) {}
    bool do_it(const opf::object_node& node) override;
    NBX_CLONE(opf::object_node_filter_rule, NBXDefaultM2MObjectNodeFilter)
private:
    const InstanceSelection* selection_;
};

class NBXGenericAllowsPropertyFilter final : public opf::property_node_filter_rule {
public:
    explicit NBXGenericAllowsPropertyFilter(bool localPropertiesOnly) : localPropertiesOnly_(localPropertiesOnly) {}
    bool do_it(const opf::property_node& node) override;
    NBX_CLONE(opf::property_node_filter_rule, NBXGenericAllowsPropertyFilter)
private:
    bool localPropertiesOnly_;
};

class NBXExcludePropertyNodeFilter final : public opf::property_node_filter_rule {
public:
    NBXExcludePropertyNodeFilter(std::uint32_t type, std::uint32_t property) : type_(type), property_(property) {}
    bool do_it(const opf::property_node& node) override;
    NBX_CLONE(opf::property_node_filter_rule, NBXExcludePropertyNodeFilter)
private:
    std::uint32_t type_;
    std::uint32_t property_;
};

// A value merged between models of different database kinds is converted
// for the target's product.
class NBXDefaultDifferentModelTypesSetPropRule final : public opf::set_property_rule {
public:
    NBXDefaultDifferentModelTypesSetPropRule(std::uint32_t leftKind, std::uint32_t rightKind)
        : leftKind_(leftKind), rightKind_(rightKind) {}
    bool do_it(std::uint32_t property_id, opf::object* source, opf::object* target, const opf::abstract_property& value,
               opf::compare& engine, bool source_is_left) override;
    NBX_CLONE(opf::set_property_rule, NBXDefaultDifferentModelTypesSetPropRule)
private:
    std::uint32_t leftKind_;
    std::uint32_t rightKind_;
};

// A merged name of a default or check constraint is written into generated DDL.
class NBXCompareAlsoSetGenerateName final : public opf::post_property_set_rule {
public:
    bool do_it(opf::object* source, opf::object* target, std::uint32_t property_id, bool source_is_left,
               opf::compare& engine) override;
    NBX_CLONE(opf::post_property_set_rule, NBXCompareAlsoSetGenerateName)
};

// A foreign-key column is merged after its relations.
class NBXColumnDependency final : public opf::object_dependency_rule {
public:
    std::vector<opf::object*>& do_it(std::vector<opf::object*>& out, opf::object* o) override;
    NBX_CLONE(opf::object_dependency_rule, NBXColumnDependency)
};

#undef NBX_CLONE

}  // namespace nbx::compare_rules
