// The find-match rules of the data-modelling compare.

#include "edit_services/find_match_rules.h"

#include "nbx/model.h"
#include "nbx/object.h"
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
        std::vector<opf::object*> candidates;
        opf::children_by_type(rightRoot_, candidates, type_);
        index_.reserve(candidates.size());
        // A later candidate with the same key takes the entry.
        for (opf::object* candidate : candidates) index_[indexKey(matchKey(candidate))] = candidate;
    }
    const auto found = index_.find(indexKey(matchKey(left)));
    return found != index_.end() ? found->second : nullptr;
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

}  // namespace nbx::compare_rules
