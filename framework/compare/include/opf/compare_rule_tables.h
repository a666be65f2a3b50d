#pragma once
// The rule tables of a compare engine. Every entry is a clone the engine owns;
// a per-key table answers its own entry, a slot falls back to its default.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "opf/compare_rules.h"

namespace opf {

using type_property_key = std::pair<std::uint32_t, std::uint32_t>;  // (meta type, property id)
using owner_child_key = std::pair<std::uint32_t, std::uint32_t>;    // (owner meta type, child meta type)

template <class Key, class Rule>
class keyed_rules {
public:
    // Stores a clone of the rule, deleting the clone held under the key.
    Rule* set(const Key& key, const Rule& rule) {
        std::unique_ptr<Rule> clone(rule.clone());
        Rule* stored = clone.get();
        table_[key] = std::move(clone);
        return stored;
    }
    Rule* find(const Key& key) const {
        auto it = table_.find(key);
        return it == table_.end() ? nullptr : it->second.get();
    }
    const std::map<Key, std::unique_ptr<Rule>>& entries() const { return table_; }
    void clear() { table_.clear(); }

private:
    std::map<Key, std::unique_ptr<Rule>> table_;
};

// A single rule; null while unset.
template <class Rule>
class single_rule {
public:
    void set(const Rule& rule) { rule_.reset(rule.clone()); }
    Rule* get() const { return rule_.get(); }
    void clear() { rule_.reset(); }

private:
    std::unique_ptr<Rule> rule_;
};

// Per-key entries with a default for the keys that have none.
template <class Key, class Rule>
struct rule_slot {
    keyed_rules<Key, Rule> per_key;
    single_rule<Rule> fallback;

    Rule* lookup(const Key& key) const {
        if (Rule* own = per_key.find(key)) return own;
        return fallback.get();
    }
    void clear() {
        per_key.clear();
        fallback.clear();
    }
};

struct compare_rule_tables {
    rule_slot<std::uint32_t, object_compare_rule> object_compare;
    rule_slot<type_property_key, property_compare_rule> property_compare;
    keyed_rules<type_property_key, post_property_set_rule> post_property_set;
    rule_slot<std::uint32_t, object_sorter_rule> object_sorter;
    rule_slot<std::uint32_t, object_exclude_rule> object_exclude;
    rule_slot<std::uint32_t, meta_object_exclude_rule> meta_object_exclude;
    rule_slot<type_property_key, property_exclude_rule> property_exclude;
    keyed_rules<std::uint32_t, object_create_rule> object_create;
    keyed_rules<owner_child_key, child_order_rule> child_order;
    keyed_rules<std::uint32_t, deferred_property_rule> deferred_property;
    std::multimap<std::uint32_t, std::uint32_t> effective_value_properties;
    single_rule<post_process_rule> post_process;
    keyed_rules<std::uint32_t, object_dependency_rule> object_dependency;
    rule_slot<std::uint32_t, object_node_filter_rule> object_node_filter;
    rule_slot<type_property_key, property_node_filter_rule> property_node_filter;
    std::vector<std::unique_ptr<action_expansion_rule>> action_expansion;
    rule_slot<owner_child_key, object_get_children_rule> get_children;
    rule_slot<std::uint32_t, object_find_match_rule> find_match;
    single_rule<executed_actions_rule> executed_actions;
    single_rule<object_inserted_rule> object_inserted;
    single_rule<set_property_rule> set_property;

    void clear();
};

}  // namespace opf
