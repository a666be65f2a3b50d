// The object match rules of Types and of displayed child types.

#include "edit_services/object_compare_rules.h"
#include "nbx/datatype_text.h"
#include "nbx/object.h"
#include "opf/compare.h"
#include "opf/model.h"
#include "opf/object.h"

namespace nbx::compare_rules {
namespace {

constexpr std::uint32_t type_rules_displayed_type = 1114;

bool typeRulesInIdMap(const IdMap* map, const opf::object* left, const opf::object* right) {
    if (map == nullptr) return false;
    const auto range = map->equal_range(left->id());
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == right->id()) return true;
    return false;
}

}  // namespace

NBXObjectCompareTypes::NBXObjectCompareTypes(opf::object* leftRoot, opf::object* rightRoot, IdMap* leftToRight,
                                             IdMap* rightToLeft, bool caseSensitive)
    : NBXObjectCompareByName(caseSensitive), leftToRight_(leftToRight), rightToLeft_(rightToLeft) {
    if (leftRoot == nullptr || rightRoot == nullptr) return;
    datatype_text::convertAndAddToMap(leftRoot->model(), rightRoot->model(), leftToRight, rightToLeft, &typeMap_);
    for (const auto& [right, left] : typeMap_) mappedLeft_.insert(left);
}

bool NBXObjectCompareTypes::do_it(opf::object* left, opf::object* right, opf::compare&) {
    if (typeRulesInIdMap(leftToRight_, left, right)) return true;
    const auto mapped = typeMap_.find(right);
    if (mapped != typeMap_.end() && mapped->second == left) return true;
    return sameName(left, right);
}

bool NBXObjectCompareTypes::match_key(opf::object* o, bool isLeft, opf::compare&, std::string& key) {
    // A Type that a map pairs may pair with a Type of another name: it has
    // no key and is tried against every candidate.
    const IdMap* ids = isLeft ? leftToRight_ : rightToLeft_;
    if (ids != nullptr && ids->count(o->id()) != 0) return false;
    if (isLeft ? mappedLeft_.count(o) != 0 : typeMap_.count(o) != 0) return false;
    nameKey(o, key);
    return true;
}

bool NBXObjectCompareDisplayedChildType::do_it(opf::object* left, opf::object* right, opf::compare&) {
    if (typeRulesInIdMap(leftToRight_, left, right)) return true;
    bool leftSet = false;
    bool rightSet = false;
    const std::int32_t l = NBXObject::intProp(left, type_rules_displayed_type, &leftSet);
    const std::int32_t r = NBXObject::intProp(right, type_rules_displayed_type, &rightSet);
    if (leftSet == rightSet && (!leftSet || l == r)) return true;
    return sameName(left, right);
}

}  // namespace nbx::compare_rules
