// The copier's rules, queries and byte form, and the framework's factory.

#include "copy/copier_impl.h"

#include <algorithm>
#include <set>

#include "copy/copier_paste_run.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object_utils.h"

namespace opf {

std::shared_ptr<copier> framework::new_copier(model* m) {
    if (m == nullptr) return nullptr;
    return std::make_shared<copier_impl>(m->model_id());
}

copier_impl::copier_impl(const guid& source_model_id) { buffer_.source_model_id = source_model_id; }

copier_impl::~copier_impl() = default;

bool copier_impl::add_user_value(std::uint32_t value) {
    buffer_.user_values.push_back(value);
    return true;
}

void copier_impl::set_type_order(const std::vector<std::uint32_t>& types) { buffer_.type_order = types; }

void copier_impl::set_copy_rule(std::uint32_t type, const copy_rule& rule) { copy_rules_[type].reset(rule.clone()); }

void copier_impl::set_paste_rule(std::uint32_t type, const paste_rule& rule) { paste_rules_[type].reset(rule.clone()); }

void copier_impl::set_object_order_rule(std::uint32_t owner_type, std::uint32_t child_type,
                                        const object_order_rule& rule) {
    std::erase_if(order_rules_,
                  [&](const order_rule_entry& e) { return e.owner_type == owner_type && e.child_type == child_type; });
    order_rules_.push_back({owner_type, child_type, std::unique_ptr<object_order_rule>(rule.clone())});
}

void copier_impl::add_effective_property(std::uint32_t type, std::uint32_t property_id) {
    effective_properties_.emplace(type, property_id);
}

void copier_impl::set_property_paste_rule(std::uint32_t type, const property_paste_rule& rule) {
    std::erase_if(property_paste_rules_, [type](const auto& entry) { return entry.first == type; });
    property_paste_rules_.emplace_back(type, std::unique_ptr<property_paste_rule>(rule.clone()));
}

void copier_impl::set_end_transaction_rule(const end_transaction_rule& rule) { end_rule_.reset(rule.clone()); }

paste_rule* copier_impl::paste_rule_of(std::uint32_t type) const {
    const auto found = paste_rules_.find(type);
    return found == paste_rules_.end() ? nullptr : found->second.get();
}

property_paste_rule* copier_impl::property_paste_rule_of(std::uint32_t type) const {
    for (const auto& [rule_type, rule] : property_paste_rules_)
        if (rule_type == type) return rule.get();
    return nullptr;
}

bool copier_impl::has_object_order_rule(std::uint32_t owner_type, std::uint32_t child_type) const {
    return std::any_of(order_rules_.begin(), order_rules_.end(), [&](const order_rule_entry& e) {
        return e.owner_type == owner_type && e.child_type == child_type;
    });
}

bool copier_impl::can_paste_into(const object* owner) const {
    if (owner == nullptr) return false;
    const meta_object* meta = meta_type_of(owner);
    if (meta == nullptr) return false;
    std::set<std::uint32_t> asked;
    for (const copy_record* record : buffer_.top_records())
        if (asked.insert(record->type).second && meta->has_composition(record->type)) return true;
    return false;
}

guid copier_impl::target_model_id() const { return running_ != nullptr ? running_->target_model_id() : guid{}; }

void copier_impl::pasted_objects(std::vector<object*>& out) const {
    if (running_ != nullptr) running_->collect_pasted(out);
}

void copier_impl::selected_objects(std::vector<selected_object>& out) const {
    for (const copy_record* record : buffer_.top_records())
        if (record->selected) out.emplace_back(record->type, record->id);
}

bool copier_impl::is_selected(std::uint32_t source_id) const {
    const copy_record* record = buffer_.find(source_id);
    return record != nullptr && record->top_key != 0 && record->selected;
}

bool copier_impl::read(binary_input& in, std::string* reason) {
    std::string why;
    // Records of a running paste are still in use.
    if (running_ != nullptr) {
        why = "a paste is running";
    } else {
        copy_buffer read;
        if (read_copy_buffer(in, read, why)) {
            read.user_values.insert(read.user_values.begin(), buffer_.user_values.begin(), buffer_.user_values.end());
            buffer_ = std::move(read);
            positions_.clear();
            return true;
        }
    }
    if (reason != nullptr) *reason = why;
    return false;
}

bool copier_impl::write(binary_output& out) const {
    write_copy_buffer(buffer_, out);
    return true;
}

}  // namespace opf
