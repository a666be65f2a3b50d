#pragma once
// The find-match rules of the data-modelling compare: for a left object, the
// right object it is paired with wherever that lies: through the id maps of
// a model-to-model compare, or by (owner and) name through an index of the
// right model built on first use, functions by their signature.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "opf/compare_rules.h"

namespace opf {
class model;
}

namespace nbx::compare_rules {

class NBXDefaultObjectFindMatchRule final : public opf::object_find_match_rule {
public:
    NBXDefaultObjectFindMatchRule(const std::multimap<std::uint32_t, std::uint32_t>* leftToRight,
                                  const opf::model* right)
        : leftToRight_(leftToRight), right_(right) {}
    opf::object* do_it(opf::object* left, opf::compare& engine) override;
    opf::object_find_match_rule* clone() const override { return new NBXDefaultObjectFindMatchRule(*this); }

private:
    const std::multimap<std::uint32_t, std::uint32_t>* leftToRight_;
    const opf::model* right_;
};

class NBXObjectFindMatchRule : public opf::object_find_match_rule {
public:
    NBXObjectFindMatchRule(bool caseSensitive, bool matchUsingOwners, std::uint32_t type, opf::object* leftRoot,
                           opf::object* rightRoot)
        : caseSensitive_(caseSensitive),
          matchUsingOwners_(matchUsingOwners),
          type_(type),
          leftRoot_(leftRoot),
          rightRoot_(rightRoot) {}
    // A clone builds its own index on its first use.
    NBXObjectFindMatchRule(const NBXObjectFindMatchRule& other)
        : caseSensitive_(other.caseSensitive_),
          matchUsingOwners_(other.matchUsingOwners_),
          type_(other.type_),
          leftRoot_(other.leftRoot_),
          rightRoot_(other.rightRoot_) {}
    NBXObjectFindMatchRule& operator=(const NBXObjectFindMatchRule&) = delete;

    opf::object* do_it(opf::object* left, opf::compare& engine) override;
    opf::object_find_match_rule* clone() const override { return new NBXObjectFindMatchRule(*this); }

protected:
    // The object's key: its name, with the owner part its schema's name and a ".".
    virtual std::string matchKey(const opf::object* o) const;
    std::string indexKey(std::string key) const;
    // The children of the rule's type that the root owns.
    std::vector<opf::object*> candidates(const opf::object* root) const;

    bool caseSensitive_;
    bool matchUsingOwners_;
    std::uint32_t type_;
    opf::object* leftRoot_;
    opf::object* rightRoot_;

private:
    bool indexBuilt_ = false;
    bool ownerPart_ = false;
    std::unordered_map<std::string, opf::object*> index_;
};

// Functions: overloads are told apart by their parameter types where
// functions own parameters.
class NBXObjectCompareFuncOrProc final : public NBXObjectFindMatchRule {
public:
    using NBXObjectFindMatchRule::NBXObjectFindMatchRule;
    opf::object* do_it(opf::object* left, opf::compare& engine) override;
    opf::object_find_match_rule* clone() const override { return new NBXObjectCompareFuncOrProc(*this); }

protected:
    std::string matchKey(const opf::object* o) const override;

private:
    bool withParameters_ = false;
};

// Synonyms: by name, or else a right synonym that no left synonym names
// and that points to the same object (or the same text) as the left one.
class NBXObjectCompareSynonym final : public NBXObjectFindMatchRule {
public:
    using NBXObjectFindMatchRule::NBXObjectFindMatchRule;
    // A clone builds its own indexes on its first use.
    NBXObjectCompareSynonym(const NBXObjectCompareSynonym& other) : NBXObjectFindMatchRule(other) {}
    NBXObjectCompareSynonym& operator=(const NBXObjectCompareSynonym&) = delete;
    opf::object* do_it(opf::object* left, opf::compare& engine) override;
    opf::object_find_match_rule* clone() const override { return new NBXObjectCompareSynonym(*this); }

protected:
    bool hasLeftCounterpart(const opf::object* right);

private:
    void buildSynonymIndexes();
    bool synonymIndexesBuilt_ = false;
    std::vector<opf::object*> rightCandidates_;
    std::unordered_set<std::string> leftKeys_;
    // Right candidates by position, under the object they point to and
    // under their lower-cased text.
    std::unordered_map<const opf::object*, std::vector<std::size_t>> byReferenced_;
    std::unordered_map<std::string, std::vector<std::size_t>> byText_;
};

}  // namespace nbx::compare_rules
