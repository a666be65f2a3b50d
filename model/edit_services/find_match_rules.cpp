// The find-match rules of the data-modelling compare.

#include "edit_services/find_match_rules.h"

#include <algorithm>

#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/compare.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"

namespace nbx::compare_rules {
namespace {

constexpr std::uint32_t param_type = 241;
constexpr std::uint32_t param_types_list = 939;
constexpr std::uint32_t synonym_referenced_object = 135;
constexpr std::uint32_t synonym_referenced_text = 555;
constexpr std::size_t synonym_none = static_cast<std::size_t>(-1);

std::string synonymText(const opf::object* synonym) {
    std::string text = NBXObject::stringProp(synonym, synonym_referenced_text);
    opf::lower_case(text);
    return text;
}

}  // namespace

opf::object* NBXDefaultObjectFindMatchRule::do_it(opf::object* left, opf::compare&) {
    if (leftToRight_ == nullptr || left == nullptr || right_ == nullptr) return nullptr;
    const auto found = leftToRight_->find(left->id());
    return found != leftToRight_->end() ? right_->find_object(found->second) : nullptr;
}

std::string NBXObjectFindMatchRule::matchKey(const opf::object* o) const {
    if (!ownerPart_) return opf::object_name(o);
    std::string owner;
    NBXObject::dbOwner(o, owner);
    return owner + "." + opf::object_name(o);
}

std::string NBXObjectFindMatchRule::indexKey(std::string key) const {
    if (!caseSensitive_) opf::lower_case(key);
    return key;
}

opf::object* NBXObjectFindMatchRule::do_it(opf::object* left, opf::compare&) {
    if (left == nullptr || rightRoot_ == nullptr) return nullptr;
    if (!indexBuilt_) {
        indexBuilt_ = true;
        ownerPart_ = matchUsingOwners_ && NBXModel::objectTypeUsesSchema(rightRoot_->model(), type_);
        const std::vector<opf::object*> rights = candidates(rightRoot_);
        index_.reserve(rights.size());
        // A later candidate with the same key takes the entry.
        for (opf::object* candidate : rights) index_[indexKey(matchKey(candidate))] = candidate;
    }
    const auto found = index_.find(indexKey(matchKey(left)));
    return found != index_.end() ? found->second : nullptr;
}

std::vector<opf::object*> NBXObjectFindMatchRule::candidates(const opf::object* root) const {
    std::vector<opf::object*> out;
    if (root != nullptr) opf::children_by_type(root, out, type_);
    return out;
}

std::string NBXObjectCompareFuncOrProc::matchKey(const opf::object* o) const {
    std::string key = NBXObjectFindMatchRule::matchKey(o);
    if (withParameters_) key += "(" + NBXObject::stringProp(o, param_types_list) + ")";
    return key;
}

opf::object* NBXObjectCompareFuncOrProc::do_it(opf::object* left, opf::compare& engine) {
    if (left == nullptr) return nullptr;
    const opf::meta_object* meta = NBXModel::metaObject(left->model(), left->type());
    withParameters_ = meta != nullptr && meta->composition(param_type) != nullptr;
    return NBXObjectFindMatchRule::do_it(left, engine);
}

void NBXObjectCompareSynonym::buildSynonymIndexes() {
    synonymIndexesBuilt_ = true;
    for (const opf::object* l : candidates(leftRoot_)) leftKeys_.insert(indexKey(matchKey(l)));
    rightCandidates_ = candidates(rightRoot_);
    for (std::size_t i = 0; i < rightCandidates_.size(); ++i) {
        const opf::object* r = rightCandidates_[i];
        if (const opf::object* referenced = NBXObject::referenceProp(r, synonym_referenced_object))
            byReferenced_[referenced].push_back(i);
        std::string text = synonymText(r);
        if (!text.empty()) byText_[text].push_back(i);
    }
}

bool NBXObjectCompareSynonym::hasLeftCounterpart(const opf::object* right) {
    if (!synonymIndexesBuilt_) buildSynonymIndexes();
    return leftKeys_.count(indexKey(matchKey(right))) != 0;
}

opf::object* NBXObjectCompareSynonym::do_it(opf::object* left, opf::compare& engine) {
    if (opf::object* byName = NBXObjectFindMatchRule::do_it(left, engine)) return byName;
    if (left == nullptr) return nullptr;
    opf::object* referenced = NBXObject::referenceProp(left, synonym_referenced_object);
    const std::string text = synonymText(left);
    if (referenced == nullptr && text.empty()) return nullptr;
    if (!synonymIndexesBuilt_) buildSynonymIndexes();
    // The first right synonym in order that no left synonym names and that
    // points where the left one points. Through the indexes when the
    // referenced object is paired already, else by asking the engine.
    std::size_t best = synonym_none;
    const auto firstFree = [&](const std::vector<std::size_t>& positions) {
        for (const std::size_t i : positions)
            if (i < best && !hasLeftCounterpart(rightCandidates_[i])) {
                best = i;
                return;
            }
    };
    if (referenced != nullptr) {
        if (const opf::object* partner = engine.counterpart(referenced, true)) {
            const auto found = byReferenced_.find(partner);
            if (found != byReferenced_.end() && partner->type() == referenced->type()) firstFree(found->second);
        } else {
            for (std::size_t i = 0; i < rightCandidates_.size() && best == synonym_none; ++i) {
                opf::object* other = NBXObject::referenceProp(rightCandidates_[i], synonym_referenced_object);
                if (other != nullptr && other->type() == referenced->type() &&
                    !hasLeftCounterpart(rightCandidates_[i]) && engine.same_objects(referenced, other))
                    best = i;
            }
        }
    }
    if (!text.empty()) {
        const auto found = byText_.find(text);
        if (found != byText_.end()) firstFree(found->second);
    }
    return best != synonym_none ? rightCandidates_[best] : nullptr;
}

}  // namespace nbx::compare_rules
