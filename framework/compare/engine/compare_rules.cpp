// The two rules the engine makes itself: objects correspond by name, values
// are equal by value (references by what their targets are matched to).

#include <algorithm>
#include <cctype>

#include "engine/compare_detail.h"
#include "opf/compare_impl.h"
#include "opf/compare_rules.h"
#include "opf/property.h"

namespace opf {
namespace {

bool equal_ignoring_case(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

object* target_of(const abstract_property* value) {
    const auto* reference = dynamic_cast<const reference_property*>(value);
    return reference ? reference->value() : nullptr;
}

// The object's live partner in the engine's matched objects.
object* matched_partner(compare& engine, const object* o, bool is_left) {
    if (auto* impl = dynamic_cast<compare_impl*>(&engine)) return impl->live_partner(o, is_left);
    return engine.counterpart(o, is_left);
}

}  // namespace

bool object_compare_by_name::do_it(object* left, object* right, compare& engine) {
    (void)engine;
    std::string left_name;
    std::string right_name;
    if (!compare_detail::name_text(left, left_name) || !compare_detail::name_text(right, right_name)) return false;
    return left_name == right_name;
}

bool property_compare_by_value::same_targets(object* left, object* right, compare& engine) {
    if (engine.find_node(left, right)) return true;
    if (matched_partner(engine, left, true) || matched_partner(engine, right, false)) return false;
    return by_name_.do_it(left, right, engine);
}

bool property_compare_by_value::do_it(std::uint32_t property_id, object* left, object* right,
                                      const abstract_property* left_value, const abstract_property* right_value,
                                      compare& engine) {
    (void)property_id;
    (void)left;
    (void)right;
    if (!left_value || !right_value) return false;
    if (dynamic_cast<const reference_property*>(left_value)) {
        object* left_target = target_of(left_value);
        object* right_target = target_of(right_value);
        if (!left_target || !right_target) return false;
        return same_targets(left_target, right_target, engine);
    }
    if (const auto* left_vector = dynamic_cast<const vector_property*>(left_value)) {
        const auto* right_vector = dynamic_cast<const vector_property*>(right_value);
        if (!right_vector || left_vector->size() != right_vector->size()) return false;
        for (std::size_t i = 0; i < left_vector->size(); ++i) {
            const abstract_property* l = left_vector->element_at(i);
            const abstract_property* r = right_vector->element_at(i);
            if (dynamic_cast<const reference_property*>(l)) {
                object* left_target = target_of(l);
                object* right_target = target_of(r);
                if (!left_target || !right_target || left_target->type() != right_target->type()) return false;
                if (!same_targets(left_target, right_target, engine)) return false;
            } else if (!l || !r || typeid(*l) != typeid(*r) || !l->equals(r)) {
                return false;
            }
        }
        return true;
    }
    if (const auto* left_text = dynamic_cast<const string_property*>(left_value)) {
        const auto* right_text = dynamic_cast<const string_property*>(right_value);
        return right_text && equal_ignoring_case(left_text->value(), right_text->value());
    }
    return typeid(*left_value) == typeid(*right_value) && left_value->equals(right_value);
}

}  // namespace opf
