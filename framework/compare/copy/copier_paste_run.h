#pragma once
// One paste of a copier's buffer into a model: the id maps from source ids
// to pasted objects, what waits for a later pass, and the transaction
// "Paste Objects". It lives on the stack of copier_impl::paste, so that
// every way out, exceptions from rules and hooks included, rolls an
// unfinished transaction back and leaves the copier as it was.

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "copy/copier_impl.h"
#include "opf/transaction_object.h"

namespace opf {

class paste_run {
public:
    paste_run(copier_impl& owner, model& target);
    ~paste_run();
    paste_run(const paste_run&) = delete;
    paste_run& operator=(const paste_run&) = delete;

    bool run(const std::vector<object*>& owners, std::vector<object*>* pasted, paste_report* report);
    guid target_model_id() const;
    // The live pasted objects of the selected top records, in their order.
    void collect_pasted(std::vector<object*>& out) const;

private:
    enum class outcome { failed, done, deferred };
    // What a paste rule's answer leaves to do for the record.
    enum class rule_step { paste, finished, deferred, failed };
    struct deferred_value {
        object* o;
        std::uint32_t property_id;
        const value_record* record;
    };

    // copier_paste.cpp
    bool paste_top_records(const std::vector<object*>& owners);
    outcome paste_record(const copy_record& record, object* owner, bool last_pass);
    // What a paste rule made of the record's values, kept for its step 7.
    struct made_values {
        bool asked = false;
        paste_values values;
        std::map<std::uint32_t, bool> complete;
    };
    rule_step ask_paste_rule(paste_rule& rule, const copy_record& record, object* owner, bool last_pass,
                             made_values& made, object*& pasted);
    bool paste_local_values(const copy_record& record, object& o, bool last_pass, const made_values& made, bool& ended);
    bool set_if_different(object& o, std::uint32_t property_id, const abstract_property& value);
    void map_ids(std::uint32_t source_id, object* o);
    void map_sub_tree(object* o);
    object* live_target(std::uint32_t source_id) const;
    void defer_value(object* o, std::uint32_t property_id, const value_record* record);
    // True while this paste's transaction is the model's innermost open one.
    // A refusal by a hook rolls it back; nothing may then go on.
    bool alive() const { return transaction_.is_open(); }

    // copier_resolve.cpp
    bool resolve_deferred();
    bool deferred_values_pass(bool last_pass, bool& changed);
    bool deferred_inherits_pass(bool& changed);
    bool deferred_records_pass(bool last_pass, bool& changed);
    bool remove_incomplete();
    bool apply_effective_values();
    bool apply_object_order_rules();

    copier_impl& copier_;
    model& target_;
    transaction_object transaction_;
    paste_report report_;

    std::map<std::uint32_t, object*> ids_;
    std::map<const object*, std::uint32_t> reverse_ids_;
    std::vector<deferred_value> deferred_values_;
    std::set<std::pair<const object*, std::uint32_t>> deferred_value_keys_;
    std::vector<std::pair<object*, std::uint32_t>> deferred_inherits_;
    std::set<std::pair<const object*, std::uint32_t>> deferred_inherit_keys_;
    std::vector<std::pair<const copy_record*, object*>> deferred_records_;
    std::set<std::pair<const copy_record*, const object*>> deferred_record_keys_;
    // (owner, child type) pairs an object order rule applies to, in the order met.
    std::vector<std::pair<object*, std::uint32_t>> reorder_;
    std::set<std::pair<const object*, std::uint32_t>> reorder_keys_;
};

}  // namespace opf
