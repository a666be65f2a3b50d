// The compare engine's rule registration: every setter stores a clone that
// the engine owns, and the lookups answer the per-key rule before the
// default.

#include "opf/compare_impl.h"

namespace opf {

void compare_impl::set_meta_object_order(const std::vector<std::uint32_t>& types) { meta_object_order_ = types; }

object_compare_rule* compare_impl::set_object_compare_rule(std::uint32_t type, const object_compare_rule& rule) {
    return rules_.object_compare.per_key.set(type, rule);
}
property_compare_rule* compare_impl::set_property_compare_rule(std::uint32_t type, std::uint32_t property_id,
                                                               const property_compare_rule& rule) {
    return rules_.property_compare.per_key.set({type, property_id}, rule);
}
post_property_set_rule* compare_impl::set_post_property_set_rule(std::uint32_t type, std::uint32_t property_id,
                                                                 const post_property_set_rule& rule) {
    return rules_.post_property_set.set({type, property_id}, rule);
}
object_sorter_rule* compare_impl::set_object_sorter_rule(std::uint32_t child_type, const object_sorter_rule& rule) {
    return rules_.object_sorter.per_key.set(child_type, rule);
}
object_exclude_rule* compare_impl::set_object_exclude_rule(std::uint32_t type, const object_exclude_rule& rule) {
    return rules_.object_exclude.per_key.set(type, rule);
}
property_exclude_rule* compare_impl::set_property_exclude_rule(std::uint32_t type, std::uint32_t property_id,
                                                               const property_exclude_rule& rule) {
    return rules_.property_exclude.per_key.set({type, property_id}, rule);
}
object_create_rule* compare_impl::set_object_create_rule(std::uint32_t type, const object_create_rule& rule) {
    return rules_.object_create.set(type, rule);
}
child_order_rule* compare_impl::set_child_order_rule(std::uint32_t owner_type, std::uint32_t child_type,
                                                     const child_order_rule& rule) {
    return rules_.child_order.set({owner_type, child_type}, rule);
}
deferred_property_rule* compare_impl::set_deferred_property_rule(std::uint32_t type,
                                                                 const deferred_property_rule& rule) {
    return rules_.deferred_property.set(type, rule);
}
void compare_impl::add_effective_value_property(std::uint32_t type, std::uint32_t property_id) {
    rules_.effective_value_properties.emplace(type, property_id);
}
void compare_impl::set_post_process_rule(const post_process_rule& rule) { rules_.post_process.set(rule); }
object_dependency_rule* compare_impl::set_object_dependency_rule(std::uint32_t type,
                                                                 const object_dependency_rule& rule) {
    return rules_.object_dependency.set(type, rule);
}
object_node_filter_rule* compare_impl::set_object_node_filter_rule(std::uint32_t type,
                                                                   const object_node_filter_rule& rule) {
    return rules_.object_node_filter.per_key.set(type, rule);
}
property_node_filter_rule* compare_impl::set_property_node_filter_rule(std::uint32_t type, std::uint32_t property_id,
                                                                       const property_node_filter_rule& rule) {
    return rules_.property_node_filter.per_key.set({type, property_id}, rule);
}
void compare_impl::add_action_expansion_rule(const action_expansion_rule& rule) {
    rules_.action_expansion.emplace_back(rule.clone());
}
object_get_children_rule* compare_impl::set_object_get_children_rule(std::uint32_t owner_type, std::uint32_t child_type,
                                                                     const object_get_children_rule& rule) {
    return rules_.get_children.per_key.set({owner_type, child_type}, rule);
}
object_find_match_rule* compare_impl::set_object_find_match_rule(std::uint32_t type,
                                                                 const object_find_match_rule& rule) {
    return rules_.find_match.per_key.set(type, rule);
}
meta_object_exclude_rule* compare_impl::set_meta_object_exclude_rule(std::uint32_t type,
                                                                     const meta_object_exclude_rule& rule) {
    return rules_.meta_object_exclude.per_key.set(type, rule);
}

void compare_impl::set_object_compare_rule(const object_compare_rule& rule) {
    rules_.object_compare.fallback.set(rule);
}
void compare_impl::set_property_compare_rule(const property_compare_rule& rule) {
    rules_.property_compare.fallback.set(rule);
}
void compare_impl::set_object_sorter_rule(const object_sorter_rule& rule) { rules_.object_sorter.fallback.set(rule); }
void compare_impl::set_meta_object_exclude_rule(const meta_object_exclude_rule& rule) {
    rules_.meta_object_exclude.fallback.set(rule);
}
void compare_impl::set_object_exclude_rule(const object_exclude_rule& rule) {
    rules_.object_exclude.fallback.set(rule);
}
void compare_impl::set_property_exclude_rule(const property_exclude_rule& rule) {
    rules_.property_exclude.fallback.set(rule);
}
void compare_impl::set_object_node_filter_rule(const object_node_filter_rule& rule) {
    rules_.object_node_filter.fallback.set(rule);
}
void compare_impl::set_property_node_filter_rule(const property_node_filter_rule& rule) {
    rules_.property_node_filter.fallback.set(rule);
}
void compare_impl::set_object_get_children_rule(const object_get_children_rule& rule) {
    rules_.get_children.fallback.set(rule);
}
void compare_impl::set_executed_actions_rule(const executed_actions_rule& rule) { rules_.executed_actions.set(rule); }
void compare_impl::set_object_inserted_rule(const object_inserted_rule& rule) { rules_.object_inserted.set(rule); }
void compare_impl::set_set_property_rule(const set_property_rule& rule) { rules_.set_property.set(rule); }
void compare_impl::set_object_find_match_rule(const object_find_match_rule& rule) {
    rules_.find_match.fallback.set(rule);
}
property_compare_rule* compare_impl::default_property_compare_rule() const {
    return rules_.property_compare.fallback.get();
}

object_node_filter_rule* compare_impl::object_node_rule(std::uint32_t type) const {
    return rules_.object_node_filter.lookup(type);
}
property_node_filter_rule* compare_impl::property_node_rule(std::uint32_t type, std::uint32_t property_id) const {
    return rules_.property_node_filter.lookup({type, property_id});
}
property_compare_rule* compare_impl::property_rule(std::uint32_t type, std::uint32_t property_id) const {
    return rules_.property_compare.lookup({type, property_id});
}
object_compare_rule* compare_impl::object_rule(std::uint32_t type) const { return rules_.object_compare.lookup(type); }

}  // namespace opf
