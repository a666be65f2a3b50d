#pragma once
// The copier: its rules, its copy buffer and the copying side. Pasting runs
// in a paste_run (copier_paste_run.h) that lives for one paste.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "copy/copy_buffer_records.h"
#include "opf/copier.h"

namespace opf {

class paste_run;
class meta_object;

// True when the meta type's property carries the Boolean meta attribute set.
bool property_flag(const meta_object* meta, std::uint32_t property_id, std::uint32_t attribute_id);

class copier_impl : public copier {
public:
    explicit copier_impl(const guid& source_model_id);
    ~copier_impl() override;

    bool copy(object* o, bool selected) override;
    bool add_user_value(std::uint32_t value) override;
    bool paste(model* target, const std::vector<object*>& owners, std::vector<object*>* pasted,
               paste_report* report = nullptr) override;
    void set_type_order(const std::vector<std::uint32_t>& types) override;
    void set_copy_rule(std::uint32_t type, const copy_rule& rule) override;
    void set_paste_rule(std::uint32_t type, const paste_rule& rule) override;
    void set_object_order_rule(std::uint32_t owner_type, std::uint32_t child_type,
                               const object_order_rule& rule) override;
    void add_effective_property(std::uint32_t type, std::uint32_t property_id) override;
    void set_property_paste_rule(std::uint32_t type, const property_paste_rule& rule) override;
    void set_end_transaction_rule(const end_transaction_rule& rule) override;
    bool can_paste_into(const object* owner) const override;
    guid source_model_id() const override { return buffer_.source_model_id; }
    std::uint32_t database_type() const override { return buffer_.database_type; }
    void set_database_type(std::uint32_t type) override { buffer_.database_type = type; }
    guid target_model_id() const override;
    void selected_objects(std::vector<selected_object>& out) const override;
    bool is_selected(std::uint32_t source_id) const override;
    void user_values(std::vector<std::uint32_t>& out) const override { out = buffer_.user_values; }
    bool read(binary_input& in, std::string* reason = nullptr) override;
    bool write(binary_output& out) const override;

    // During a paste: appends the pasted object of every selected top record
    // that is pasted so far. Nothing outside a paste.
    virtual void pasted_objects(std::vector<object*>& out) const;

    // --- what a paste run reads -------------------------------------------
    const copy_buffer& buffer() const { return buffer_; }
    paste_rule* paste_rule_of(std::uint32_t type) const;
    property_paste_rule* property_paste_rule_of(std::uint32_t type) const;
    bool has_object_order_rule(std::uint32_t owner_type, std::uint32_t child_type) const;
    struct order_rule_entry {
        std::uint32_t owner_type;
        std::uint32_t child_type;
        std::unique_ptr<object_order_rule> rule;
    };
    const std::vector<order_rule_entry>& object_order_rules() const { return order_rules_; }
    end_transaction_rule* end_rule() const { return end_rule_.get(); }

private:
    // Copying (copier_copy.cpp).
    // `position`: the object's place among its owner's children of its type,
    // when the caller knows it.
    std::unique_ptr<copy_record> make_record(object& o, std::deque<object*>& pending,
                                             std::optional<std::uint32_t> position = std::nullopt);
    void record_values(object& o, copy_record& record, std::deque<object*>& pending);
    void record_effective_values(object& o, copy_record& record, std::deque<object*>& pending);
    void queue_referenced(object& o, std::uint32_t property_id, const abstract_property& value,
                          std::deque<object*>& pending) const;
    void place(std::unique_ptr<copy_record> record, const object& o);
    std::uint32_t position_of(const object& o);

    copy_buffer buffer_;
    std::map<std::uint32_t, std::unique_ptr<copy_rule>> copy_rules_;
    std::map<std::uint32_t, std::unique_ptr<paste_rule>> paste_rules_;
    std::vector<order_rule_entry> order_rules_;
    std::vector<std::pair<std::uint32_t, std::unique_ptr<property_paste_rule>>> property_paste_rules_;
    std::multimap<std::uint32_t, std::uint32_t> effective_properties_;
    std::unique_ptr<end_transaction_rule> end_rule_;

    // Positions of children by owner: copying many siblings one by one must
    // not count through the owner's list each time. Each entry is checked
    // against the owner before use, so it is never stale.
    std::unordered_map<const object*, std::unordered_map<const object*, std::uint32_t>> positions_;

    // The paste under way, null outside paste.
    paste_run* running_ = nullptr;
};

}  // namespace opf
