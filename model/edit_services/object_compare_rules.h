#pragma once
// The object match rules of the data-modelling compare: whether an object of
// the left model is the same object as one of the right model. Names decide
// where nothing better is known; id maps from a derivation, keys, columns,
// parents and positions decide before or instead of them.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "opf/compare_rules.h"

namespace nbx {
class NBXModelToDatabaseCompare;
}

namespace nbx::compare_rules {

using IdMap = std::multimap<std::uint32_t, std::uint32_t>;

#define NBX_OBJECT_RULE(Name)                                                         \
    bool do_it(opf::object* left, opf::object* right, opf::compare& engine) override; \
    opf::object_compare_rule* clone() const override { return new Name(*this); }

class NBXObjectCompareByName : public opf::object_compare_rule {
public:
    explicit NBXObjectCompareByName(bool caseSensitive) : caseSensitive_(caseSensitive) {}
    NBX_OBJECT_RULE(NBXObjectCompareByName)

protected:
    bool sameName(const opf::object* left, const opf::object* right) const;
    // The name as sameName compares it, as a match key.
    void nameKey(const opf::object* o, std::string& key) const;
    bool caseSensitive_;
};

// After a failed name comparison, a pair is refused when another pair would
// match by name, so that a structural match never takes a named one.
class NBXObjectCompareNameFirst : public NBXObjectCompareByName {
public:
    using NBXObjectCompareByName::NBXObjectCompareByName;
    NBX_OBJECT_RULE(NBXObjectCompareNameFirst)

protected:
    bool otherPairMatchesByName(const opf::object* left, const opf::object* right) const;
};

class NBXObjectCompareByNameAndOwner : public NBXObjectCompareByName {
public:
    NBXObjectCompareByNameAndOwner(bool caseSensitive, std::uint32_t kind, bool matchUsingOwners);
    NBX_OBJECT_RULE(NBXObjectCompareByNameAndOwner)

protected:
    std::string defaultOwner_;
    bool matchUsingOwners_;
};

class NBXDefaultM2MObjectCompareRule final : public NBXObjectCompareByNameAndOwner {
public:
    NBXDefaultM2MObjectCompareRule(bool caseSensitive, std::uint32_t kind, bool matchUsingOwners,
                                   const IdMap* leftToRight)
        : NBXObjectCompareByNameAndOwner(caseSensitive, kind, matchUsingOwners), leftToRight_(leftToRight) {}
    NBX_OBJECT_RULE(NBXDefaultM2MObjectCompareRule)
private:
    const IdMap* leftToRight_;
};

class NBXDefaultDatabaseObjectCompareRule final : public NBXObjectCompareByNameAndOwner {
public:
    NBXDefaultDatabaseObjectCompareRule(bool caseSensitive, std::uint32_t kind, bool matchUsingOwners,
                                        const NBXModelToDatabaseCompare* mapping)
        : NBXObjectCompareByNameAndOwner(caseSensitive, kind, matchUsingOwners), mapping_(mapping) {}
    NBX_OBJECT_RULE(NBXDefaultDatabaseObjectCompareRule)
private:
    const NBXModelToDatabaseCompare* mapping_;
};

class NBXObjectCompareTable final : public NBXObjectCompareByName {
public:
    using NBXObjectCompareByName::NBXObjectCompareByName;
    NBX_OBJECT_RULE(NBXObjectCompareTable)
    bool match_key(opf::object* o, bool isLeft, opf::compare& engine, std::string& key) override;
};

class NBXObjectCompareDomain final : public NBXObjectCompareByName {
public:
    using NBXObjectCompareByName::NBXObjectCompareByName;
    NBX_OBJECT_RULE(NBXObjectCompareDomain)
};

// The rules that take the id-map short cut first.
class NBXObjectCompareColumn final : public NBXObjectCompareByName {
public:
    NBXObjectCompareColumn(bool caseSensitive, const IdMap* leftToRight)
        : NBXObjectCompareByName(caseSensitive), leftToRight_(leftToRight) {}
    NBX_OBJECT_RULE(NBXObjectCompareColumn)
private:
    const IdMap* leftToRight_;
};

class NBXObjectCompareIndexMember final : public NBXObjectCompareByName {
public:
    NBXObjectCompareIndexMember(bool caseSensitive, const IdMap* leftToRight)
        : NBXObjectCompareByName(caseSensitive), leftToRight_(leftToRight) {}
    NBX_OBJECT_RULE(NBXObjectCompareIndexMember)
private:
    const IdMap* leftToRight_;
};

class NBXObjectCompareReferencePair final : public NBXObjectCompareByName {
public:
    NBXObjectCompareReferencePair(bool caseSensitive, const IdMap* leftToRight)
        : NBXObjectCompareByName(caseSensitive), leftToRight_(leftToRight) {}
    NBX_OBJECT_RULE(NBXObjectCompareReferencePair)
private:
    const IdMap* leftToRight_;
};

class NBXObjectCompareDisplayedChildType final : public NBXObjectCompareByName {
public:
    NBXObjectCompareDisplayedChildType(bool caseSensitive, const IdMap* leftToRight)
        : NBXObjectCompareByName(caseSensitive), leftToRight_(leftToRight) {}
    NBX_OBJECT_RULE(NBXObjectCompareDisplayedChildType)
private:
    const IdMap* leftToRight_;
};

// View columns pair by the select columns they show; a name match never
// takes a column whose select column another column of the other view shows.
class NBXObjectCompareViewColumn final : public NBXObjectCompareByName {
public:
    NBXObjectCompareViewColumn(bool caseSensitive, const IdMap* leftToRight)
        : NBXObjectCompareByName(caseSensitive), leftToRight_(leftToRight) {}
    NBX_OBJECT_RULE(NBXObjectCompareViewColumn)

protected:
    virtual bool otherRightColumnSelects(opf::object* leftSelect, const opf::object* rightColumn,
                                         opf::compare& engine) const;
    virtual bool otherLeftColumnSelects(const opf::object* leftColumn, opf::object* rightSelect,
                                        opf::compare& engine) const;

private:
    const IdMap* leftToRight_;
};

// Types: built-in Types of two database kinds pair by the datatype
// conversion, which the constructor adds to the id maps (or, without them,
// to its own type map: right Type to left Type).
class NBXObjectCompareTypes final : public NBXObjectCompareByName {
public:
    NBXObjectCompareTypes(opf::object* leftRoot, opf::object* rightRoot, IdMap* leftToRight, IdMap* rightToLeft,
                          bool caseSensitive);
    NBX_OBJECT_RULE(NBXObjectCompareTypes)
    // By name, for Types that neither an id map nor the type map pairs.
    bool match_key(opf::object* o, bool isLeft, opf::compare& engine, std::string& key) override;

private:
    std::map<opf::object*, opf::object*> typeMap_;
    std::set<const opf::object*> mappedLeft_;  // the left Types the type map names
    const IdMap* leftToRight_;
    const IdMap* rightToLeft_;
};

// Select froms pair within corresponding selects by the tables they read.
class NBXObjectCompareSelectFromRelations final : public NBXObjectCompareByName {
public:
    NBXObjectCompareSelectFromRelations() : NBXObjectCompareByName(true) {}
    NBX_OBJECT_RULE(NBXObjectCompareSelectFromRelations)
};

class NBXObjectCompareExpressionColumn final : public NBXObjectCompareNameFirst {
public:
    NBXObjectCompareExpressionColumn(bool caseSensitive, bool normalise)
        : NBXObjectCompareNameFirst(caseSensitive), normalise_(normalise) {}
    NBX_OBJECT_RULE(NBXObjectCompareExpressionColumn)
private:
    bool normalise_;
};

class NBXObjectCompareKeyConstraints final : public NBXObjectCompareNameFirst {
public:
    NBXObjectCompareKeyConstraints(bool caseSensitive, const IdMap* leftToRight, bool compareWithDatabase)
        : NBXObjectCompareNameFirst(caseSensitive), leftToRight_(leftToRight), database_(compareWithDatabase) {}
    NBX_OBJECT_RULE(NBXObjectCompareKeyConstraints)
private:
    const IdMap* leftToRight_;
    bool database_;
};

class NBXObjectCompareIndex final : public NBXObjectCompareNameFirst {
public:
    NBXObjectCompareIndex(bool caseSensitive, const IdMap* leftToRight)
        : NBXObjectCompareNameFirst(caseSensitive), leftToRight_(leftToRight) {}
    NBX_OBJECT_RULE(NBXObjectCompareIndex)
private:
    const IdMap* leftToRight_;
};

class NBXObjectCompareRelation final : public NBXObjectCompareNameFirst {
public:
    NBXObjectCompareRelation(bool caseSensitive, const IdMap* leftToRight, bool compareWithDatabase, bool byContent)
        : NBXObjectCompareNameFirst(caseSensitive),
          leftToRight_(leftToRight),
          database_(compareWithDatabase),
          byContent_(byContent) {}
    NBX_OBJECT_RULE(NBXObjectCompareRelation)
private:
    const IdMap* leftToRight_;
    bool database_;
    bool byContent_;
};

class NBXObjectCompareCheckConstraint final : public NBXObjectCompareNameFirst {
public:
    NBXObjectCompareCheckConstraint(bool caseSensitive, const IdMap* leftToRight, bool compareWithDatabase,
                                    bool normalise)
        : NBXObjectCompareNameFirst(caseSensitive),
          leftToRight_(leftToRight),
          database_(compareWithDatabase),
          normalise_(normalise) {}
    NBX_OBJECT_RULE(NBXObjectCompareCheckConstraint)
private:
    const IdMap* leftToRight_;
    bool database_;
    bool normalise_;
};

class NBXObjectCompareDrawable final : public opf::object_compare_rule {
public:
    explicit NBXObjectCompareDrawable(bool caseSensitive) : caseSensitive_(caseSensitive) {}
    NBX_OBJECT_RULE(NBXObjectCompareDrawable)
    // A figure of a model object is keyed by the key of the object it shows.
    bool match_key(opf::object* o, bool isLeft, opf::compare& engine, std::string& key) override;

private:
    bool caseSensitive_;
};

class NBXObjectCompareSingletons final : public opf::object_compare_rule {
public:
    NBX_OBJECT_RULE(NBXObjectCompareSingletons)
};

// Selects and filters: by position among their siblings.
class NBXObjectCompareSelect final : public opf::object_compare_rule {
public:
    NBX_OBJECT_RULE(NBXObjectCompareSelect)
};

class NBXObjectFilterCompare final : public opf::object_compare_rule {
public:
    NBX_OBJECT_RULE(NBXObjectFilterCompare)
};

class NBXObjectCompareByPosIfGenName final : public opf::object_compare_rule {
public:
    NBX_OBJECT_RULE(NBXObjectCompareByPosIfGenName)
};

#undef NBX_OBJECT_RULE

}  // namespace nbx::compare_rules
