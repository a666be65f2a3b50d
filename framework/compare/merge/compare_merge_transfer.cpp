// Property transfer: one value of a source object carried onto its target,
// references aimed at their counterparts, a user-defined property made on
// the receiving side when the target's type lacks it.

#include "engine/compare_detail.h"
#include "merge/compare_merge_run.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"

namespace opf {

bool merge_run::transfer_property(object* source, object* target, std::uint32_t property_id, bool source_is_left,
                                  bool defer, const abstract_property* given) {
    if (is_deleted(target)) return true;
    std::uint32_t target_id = 0;
    if (!target_property(source, target, property_id, target_id)) return false;
    if (target_id == 0) return true;
    // The source is read under its own id: a user-defined property may have
    // another id in the receiving model.
    const value_ref own = read_value(given ? nullptr : source, property_id);
    const abstract_property* value = given ? given : own.get();
    if (!value) return true;
    const meta_property* source_property = merge_meta_property(source, property_id);
    if (dynamic_cast<const reference_property*>(value))
        return transfer_reference(source, target, target_id, source_is_left, defer, *value, source_property);

    const value_ref current = read_value(target, target_id);
    const bool ask_rule = current && !engine_.id_map_mode();
    if (dynamic_cast<const vector_property*>(value)) {
        const translation list = translate(*value, source_is_left, false);
        if (!list.complete) {
            if (defer && add_pending_reference(target, source, target_id, *value))
                queue_referenced_copies(*value, source_property, source_is_left);
            return true;
        }
        if (ask_rule && equal_by_rule(source, target, target_id, source_is_left, *list.value, *current.get()))
            return true;
        return set_and_follow(source, target, target_id, source_is_left, *list.value);
    }
    if (ask_rule && equal_by_rule(source, target, target_id, source_is_left, *value, *current.get())) return true;
    return set_and_follow(source, target, target_id, source_is_left, *value);
}

bool merge_run::transfer_reference(object* source, object* target, std::uint32_t property_id, bool source_is_left,
                                   bool defer, const abstract_property& value, const meta_property* source_property) {
    const translation reference = translate(value, source_is_left, false);
    if (!reference.complete) {
        if (defer && add_pending_reference(target, source, property_id, value))
            queue_referenced_copies(value, source_property, source_is_left);
        return true;
    }
    const value_ref current = read_value(target, property_id);
    if (same_merge_value(current.get(), reference.value.get())) return true;
    return set_and_follow(source, target, property_id, source_is_left, *reference.value);
}

namespace {

// The type's user-defined meta property of that name, ignoring case as the
// definitions' names do; null when none.
const meta_property* user_defined_named(const meta_object& meta, const std::string& name) {
    for (const meta_property* p : meta.all_properties())
        if (p && p->id() > meta_type::user_defined_property && equals_no_case(p->name(), name)) return p;
    return nullptr;
}

}  // namespace

bool merge_run::target_property(object* source, object* target, std::uint32_t property_id, std::uint32_t& out) {
    out = 0;
    const meta_object* target_meta = compare_detail::meta_of(target);
    if (!target_meta) return true;
    const meta_property* source_property = merge_meta_property(source, property_id);
    const meta_property* same_id = target_meta->property(property_id);
    // User-defined property ids are each model's own: the same id may name
    // another user's property on the receiving side.
    const bool model_local = property_id > meta_type::user_defined_property;
    if (same_id && (!model_local || !source_property || equals_no_case(same_id->name(), source_property->name()))) {
        out = property_id;
        return true;
    }
    if (!source_property || !source_property->is_user_defined()) return true;
    const std::string name = source_property->name();
    if (const meta_property* known = user_defined_named(*target_meta, name)) {
        out = known->id();
        return true;
    }
    return make_user_defined_property(target, name, out);
}

// The receiving model's "User Defined Property" of that name lists the
// target's type afterwards: made under the model's root when there is none.
bool merge_run::make_user_defined_property(object* target, const std::string& name, std::uint32_t& out) {
    object* root = target->model() ? target->model()->as_object() : nullptr;
    if (!root) return false;
    object* definition = child_by_name(root, name, meta_type::user_defined_property, true);
    if (!definition) {
        definition = framework::instance().create_object(meta_type::user_defined_property, root);
        if (!definition || !alive()) return false;
        if (!definition->set_property(property_id::name, string_property(name)) || !alive()) return false;
    }
    if (!framework::instance().udp_applies_to_type(definition, target->type())) {
        if (!definition->append_vecprop_element(property_id::udp_object_types, uint_property(target->type())) ||
            !alive())
            return false;
    }
    // The definition's hooks named the meta property after the definition,
    // whose name may differ in case.
    const meta_object* target_meta = compare_detail::meta_of(target);
    const meta_property* made = target_meta ? user_defined_named(*target_meta, name) : nullptr;
    if (!made) return false;
    out = made->id();
    return true;
}

bool merge_run::equal_by_rule(object* source, object* target, std::uint32_t property_id, bool source_is_left,
                              const abstract_property& source_value, const abstract_property& target_value) {
    object* left = source_is_left ? source : target;
    object* right = source_is_left ? target : source;
    const abstract_property* left_value = source_is_left ? &source_value : &target_value;
    const abstract_property* right_value = source_is_left ? &target_value : &source_value;
    property_compare_rule* rule = engine_.property_rule(left->type(), property_id);
    return rule && rule->do_it(property_id, left, right, left_value, right_value, engine_);
}

bool merge_run::set_through_rule(object* source, object* target, std::uint32_t property_id, bool source_is_left,
                                 const abstract_property& value) {
    const bool set = rules_.set_property.get()
                         ? rules_.set_property.get()->do_it(property_id, source, target, value, engine_, source_is_left)
                         : target->set_property(property_id, value);
    return set && alive();
}

bool merge_run::set_and_follow(object* source, object* target, std::uint32_t property_id, bool source_is_left,
                               const abstract_property& value) {
    if (!set_through_rule(source, target, property_id, source_is_left, value)) return false;
    post_property_set_rule* rule = rules_.post_property_set.find({source->type(), property_id});
    return !rule || (rule->do_it(source, target, property_id, source_is_left, engine_) && alive());
}

}  // namespace opf
