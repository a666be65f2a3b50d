// The details of a transaction summary: what they tell about their object,
// and the lookup of original values through the inherits-from list as it
// was before the span.

#include <algorithm>
#include <unordered_set>

#include "history/delta_impl.h"
#include "objects/object_impl.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/object_names.h"
#include "opf/property.h"

namespace opf {
namespace {

const char* const unknown_name = "<unknown name>";

const object_impl* impl_of(const object* o) { return dynamic_cast<const object_impl*>(o); }

bool attribute_set(const meta_property* property, std::uint32_t attribute_id) {
    const auto* flag = dynamic_cast<const bool_property*>(property->find_attribute(attribute_id));
    return flag && flag->value();
}

// Whether the entry of an inherits-from list can supply the property to an
// object of the given type: same type, or a type that declares it.
bool entry_may_supply(const object* entry, std::uint32_t heir_type, std::uint32_t property_id) {
    if (!entry) return false;
    if (entry->type() == heir_type) return true;
    const object_impl* entry_impl = impl_of(entry);
    const meta_object* meta = entry_impl ? entry_impl->meta() : nullptr;
    return meta && meta->has_property(property_id);
}

template <class Detail>
std::vector<delta_detail*> as_details(const std::vector<Detail*>& details) {
    return std::vector<delta_detail*>(details.begin(), details.end());
}

}  // namespace

// --- values found by lookups ------------------------------------------------------

found_value found_value::lent(const abstract_property* value) {
    found_value found;
    found.value_ = value;
    return found;
}

found_value found_value::owned(abstract_property* value) {
    found_value found;
    found.owned_.reset(value);
    found.value_ = value;
    return found;
}

abstract_property* found_value::release_copy() {
    if (owned_) {
        value_ = nullptr;
        return owned_.release();
    }
    return value_ ? value_->clone() : nullptr;
}

found_value effective_value(const object* o, std::uint32_t property_id, object** holder) {
    if (holder) *holder = nullptr;
    const object_impl* o_impl = impl_of(o);
    if (!o_impl) return {};
    const abstract_property* value = nullptr;
    bool is_new = false;
    if (!o_impl->find_property(property_id, value, is_new, holder)) {
        if (is_new) delete value;
        return {};
    }
    return is_new ? found_value::owned(const_cast<abstract_property*>(value)) : found_value::lent(value);
}

bool skip_in_tran_history_fp(const object* o, const meta_property* property) {
    if (!property) return false;
    if (attribute_set(property, meta_attr::skip_in_transaction_summary)) return true;
    if (attribute_set(property, meta_attr::skip_in_transaction_summary_unless_local) &&
        !(o && o->has_local_property(property->id())))
        return true;
    return attribute_set(property, meta_attr::non_persistent);
}

// --- created details ------------------------------------------------------------------

detail_create_impl::detail_create_impl(delta_impl* summary, object* o, object* owner)
    : summary_(summary), object_(o), owner_(owner) {}

std::string detail_create_impl::object_name() const { return fast_unsafe_object_name(object_); }
std::uint32_t detail_create_impl::object_type() const { return object_->type(); }
std::uint32_t detail_create_impl::object_id() const { return object_->id(); }
opf::delta* detail_create_impl::delta() const { return summary_; }
std::vector<delta_detail*> detail_create_impl::children() const { return as_details(children_); }

// --- original values -------------------------------------------------------------------

detail_base_original_properties_impl::detail_base_original_properties_impl(delta_impl* summary, object* o)
    : summary_(summary), object_(o) {}

detail_base_original_properties_impl::~detail_base_original_properties_impl() = default;

std::uint32_t detail_base_original_properties_impl::object_type() const { return object_->type(); }
std::uint32_t detail_base_original_properties_impl::object_id() const { return object_->id(); }
opf::delta* detail_base_original_properties_impl::delta() const { return summary_; }

void detail_base_original_properties_impl::set_original(std::uint32_t property_id, found_value value) {
    note_touched(property_id);
    if (!value) {
        originals_.erase(property_id);
        return;
    }
    original_entry& entry = originals_[property_id];
    entry.value = value.get();
    entry.owned = value.take_owned();
}

void detail_base_original_properties_impl::set_original(std::uint32_t property_id,
                                                        std::shared_ptr<abstract_property> value) {
    note_touched(property_id);
    if (!value) {
        originals_.erase(property_id);
        return;
    }
    original_entry& entry = originals_[property_id];
    entry.value = value.get();
    entry.owned = std::move(value);
}

void detail_base_original_properties_impl::erase_original(std::uint32_t property_id) {
    note_touched(property_id);
    originals_.erase(property_id);
}

vector_property& detail_base_original_properties_impl::vector_copy(std::uint32_t property_id) {
    if (auto existing = vector_copies_.find(property_id); existing != vector_copies_.end()) return *existing->second;
    auto copy = std::make_unique<vector_property>();
    if (auto recorded = originals_.find(property_id); recorded != originals_.end()) {
        if (const auto* vector = dynamic_cast<const vector_property*>(recorded->second.value)) *copy = *vector;
    } else if (reads_on_demand_ && untouched(property_id)) {
        const found_value current = own_current_value(property_id);
        if (const auto* vector = dynamic_cast<const vector_property*>(current.get())) *copy = *vector;
    }
    note_touched(property_id);
    vector_property& result = *copy;
    originals_[property_id] = original_entry{&result, nullptr};
    vector_copies_.emplace(property_id, std::move(copy));
    return result;
}

void detail_base_original_properties_impl::drop_vector_copy(std::uint32_t property_id) {
    auto copy = vector_copies_.find(property_id);
    if (copy == vector_copies_.end()) return;
    // The copy is the recorded value: the record goes with it.
    if (auto recorded = originals_.find(property_id);
        recorded != originals_.end() && recorded->second.value == copy->second.get())
        originals_.erase(recorded);
    vector_copies_.erase(copy);
}

found_value detail_base_original_properties_impl::own_current_value(std::uint32_t property_id) const {
    const object_impl* self = impl_of(object_);
    const meta_object* meta = self ? self->meta() : nullptr;
    const meta_property* property = meta ? meta->property(property_id) : nullptr;
    if (!property || skip_in_tran_history_fp(object_, property)) return {};
    object* holder = nullptr;
    found_value current = effective_value(object_, property_id, &holder);
    // Inherited values are not the object's own.
    if (holder != object_ && holder != nullptr) return {};
    return current;
}

found_value detail_base_original_properties_impl::find_original(std::uint32_t property_id) const {
    if (auto recorded = originals_.find(property_id); recorded != originals_.end())
        return found_value::lent(recorded->second.value);
    if (reads_on_demand_ && untouched(property_id))
        if (found_value current = own_current_value(property_id)) return current;
    return find_inherited_original(property_id);
}

found_value detail_base_original_properties_impl::find_inherited_original(std::uint32_t property_id) const {
    if (original_inherits_from_.empty()) return {};
    if (std::find(original_not_inheritable_.begin(), original_not_inheritable_.end(), property_id) !=
        original_not_inheritable_.end())
        return {};
    const object_impl* self = impl_of(object_);
    if (!self || !self->can_inherit_property(property_id)) return {};

    for (const object* entry : original_inherits_from_) {
        if (!entry_may_supply(entry, object_->type(), property_id)) continue;
        found_value found;
        if (const detail_base_original_properties_impl* entry_detail = summary_->original_detail(entry)) {
            found = entry_detail->find_original(property_id);
        } else {
            found = effective_value(entry, property_id);
        }
        if (found) return found;
    }
    return {};
}

bool detail_base_original_properties_impl::has_original_entry(std::uint32_t property_id) const {
    if (originals_.count(property_id) != 0) return true;
    return reads_on_demand_ && untouched(property_id) && static_cast<bool>(own_current_value(property_id));
}

bool detail_base_original_properties_impl::has_original_value(std::uint32_t property_id) const {
    return static_cast<bool>(find_original(property_id));
}

std::shared_ptr<abstract_property> detail_base_original_properties_impl::original_value(
    std::uint32_t property_id, original_properties_semantics* semantics) const {
    found_value found = find_original(property_id);
    abstract_property* copy = found.release_copy();
    if (!semantics) return std::shared_ptr<abstract_property>(copy);
    abstract_property* reported = nullptr;
    try {
        reported = semantics->do_it(this, property_id, copy);
    } catch (...) {
        delete copy;
        throw;
    }
    if (reported != copy) delete copy;
    return std::shared_ptr<abstract_property>(reported);
}

std::string detail_base_original_properties_impl::original_value_as_string(
    std::uint32_t property_id, original_properties_as_string_semantics* semantics) const {
    const found_value found = find_original(property_id);
    std::string text;
    if (const abstract_property* value = found.get()) {
        if (const auto* reference = dynamic_cast<const reference_property*>(value)) {
            text = summary_->display_name(reference->value());
        } else if (const auto* vector = dynamic_cast<const vector_property*>(value)) {
            bool first = true;
            for (const abstract_property* element : vector->elements()) {
                if (!first) text += ',';
                first = false;
                if (const auto* element_reference = dynamic_cast<const reference_property*>(element)) {
                    text += summary_->display_name(element_reference->value());
                } else if (element) {
                    text += element->as_string();
                }
            }
        } else {
            text = value->as_string();
        }
    }
    return semantics ? semantics->do_it(this, property_id, found.get(), text) : text;
}

std::string detail_base_original_properties_impl::original_name() const {
    const found_value name = find_original(property_id::name);
    return name ? name.get()->as_string() : std::string(unknown_name);
}

// --- deleted details -------------------------------------------------------------------

detail_delete_impl::detail_delete_impl(delta_impl* summary, object* o, object* owner_at_deletion)
    : detail_base_original_properties_impl(summary, o), original_owner_(owner_at_deletion) {
    original_not_inheritable() = o->not_inheritable_properties();
}

std::vector<delta_detail*> detail_delete_impl::children() const { return as_details(children_); }

// --- modified details ------------------------------------------------------------------

detail_modified_impl::detail_modified_impl(delta_impl* summary, object* o)
    : detail_base_original_properties_impl(summary, o) {
    reads_on_demand_ = summary->reads_on_demand();
    if (const object_impl* o_impl = impl_of(o); o_impl && !reads_on_demand_) {
        if (const meta_object* meta = o_impl->meta()) {
            // A copy: read hooks run in between.
            const std::vector<meta_property*> properties = meta->all_properties();
            currents_.reserve(properties.size());
            for (const meta_property* property : properties) {
                if (!property || skip_in_tran_history_fp(o, property)) continue;
                object* holder = nullptr;
                found_value current = effective_value(o, property->id(), &holder);
                const abstract_property* value = current.get();
                std::shared_ptr<abstract_property> owned(current.take_owned());
                currents_.push_back(current_value{property->id(), value, owned});
                // Inherited values are not the object's own: the original
                // lookup finds them through the inherits-from list.
                if (!value || (holder != o && holder != nullptr)) continue;
                if (owned)
                    set_original(property->id(), std::move(owned));
                else
                    set_original(property->id(), found_value::lent(value));
            }
        }
    }
    o->inherits_from_list(original_inherits_from());
    original_not_inheritable() = o->not_inheritable_properties();
}

std::string detail_modified_impl::object_name() const { return fast_unsafe_object_name(object_); }

std::vector<position_change*> detail_modified_impl::child_order_changes() const {
    std::vector<position_change*> out;
    out.reserve(child_order_changes_.size());
    for (const auto& change : child_order_changes_)
        if (change) out.push_back(change.get());
    return out;
}

void detail_modified_impl::revert_child_move(object* child, std::int32_t from, std::int32_t to) {
    std::uint64_t& events = child_events_[child->type()];
    auto slot = child_order_slots_.find(child);
    if (slot == child_order_slots_.end()) {
        child_order_slots_.emplace(child, child_order_slot{child_order_changes_.size(), ++events});
        child_order_changes_.push_back(std::make_unique<position_change>(position_change{child, from, to}));
        return;
    }
    const std::int32_t final_position = child_order_changes_[slot->second.index]->final_position;
    child_order_changes_[slot->second.index].reset();
    // The child is back where it started only when no sibling of its type
    // came, went or moved in between: otherwise equal numbers may stand for
    // another place among its siblings.
    const bool undisturbed = slot->second.events == events;
    ++events;
    if (final_position == from && undisturbed) {
        child_order_slots_.erase(slot);
        return;
    }
    slot->second = child_order_slot{child_order_changes_.size(), events};
    child_order_changes_.push_back(std::make_unique<position_change>(position_change{child, from, final_position}));
}

bool detail_modified_impl::settle() {
    // Holes left by records taken out close now.
    child_order_changes_.erase(std::remove(child_order_changes_.begin(), child_order_changes_.end(), nullptr),
                               child_order_changes_.end());
    child_order_slots_.clear();

    // Moved away and back again is no move.
    if (old_owner_ && old_owner_ == object_->owner()) old_owner_ = nullptr;

    changed_properties_.clear();
    if (const object_impl* o_impl = impl_of(object_)) {
        if (const meta_object* meta = o_impl->meta()) {
            const std::vector<meta_property*> properties = meta->all_properties();
            if (reads_on_demand_) {
                settle_on_demand(properties);
                return !changed_properties_.empty() || !child_order_changes_.empty() || old_owner_ != nullptr;
            }
            std::size_t read = 0;
            for (const meta_property* property : properties) {
                if (!property) continue;
                const abstract_property* current = nullptr;
                found_value read_now;
                if (read < currents_.size() && currents_[read].property_id == property->id()) {
                    current = currents_[read++].value;
                } else {
                    // A property the object did not have when the detail was made.
                    if (skip_in_tran_history_fp(object_, property)) continue;
                    read_now = effective_value(object_, property->id());
                    current = read_now.get();
                }
                const found_value original = find_original(property->id());
                const bool changed = (current != nullptr) != static_cast<bool>(original) ||
                                     (current && !current->equals(original.get()));
                if (changed) changed_properties_.push_back(property->id());
            }
        }
    }
    return !changed_properties_.empty() || !child_order_changes_.empty() || old_owner_ != nullptr;
}

bool detail_modified_impl::inherited_values_may_differ(const std::vector<object*>& inherits_now) const {
    if (inherits_now.empty() && original_inherits_from().empty()) return false;
    if (inherits_now != original_inherits_from() || object_->not_inheritable_properties() != original_not_inheritable())
        return true;
    // The same entries: an inherited value can differ only through an entry
    // (or an entry of an entry) the span made, took away or changed.
    std::vector<object*> pending = inherits_now;
    std::unordered_set<const object*> seen;
    while (!pending.empty()) {
        object* entry = pending.back();
        pending.pop_back();
        if (entry == nullptr || !seen.insert(entry).second) continue;
        if (summary_->created_detail(entry) != nullptr || summary_->original_detail(entry) != nullptr) return true;
        entry->inherits_from_list(pending);
    }
    return false;
}

void detail_modified_impl::settle_on_demand(const std::vector<meta_property*>& properties) {
    // A value no message changed is the object's own original value, unless
    // the object inherits it: only then can it differ from the original one,
    // through the inherits-from list or an entry that changed.
    std::vector<object*> inherits_now;
    object_->inherits_from_list(inherits_now);
    const bool may_inherit = inherited_values_may_differ(inherits_now);
    const object_impl* self = impl_of(object_);
    for (const meta_property* property : properties) {
        if (!property) continue;
        const std::uint32_t id = property->id();
        const bool changed_by_messages = !untouched(id);
        // A property the object cannot inherit is its own or none, now as before.
        if (!changed_by_messages && !(may_inherit && self && self->can_inherit_property(id))) continue;
        if (skip_in_tran_history_fp(object_, property)) continue;
        object* holder = nullptr;
        const found_value current = effective_value(object_, id, &holder);
        found_value original;
        if (changed_by_messages) {
            original = find_original(id);
        } else {
            if (current && (holder == object_ || holder == nullptr)) continue;
            original = find_inherited_original(id);
        }
        const bool changed = static_cast<bool>(current) != static_cast<bool>(original) ||
                             (current && !current.get()->equals(original.get()));
        if (changed) changed_properties_.push_back(id);
    }
}

std::vector<position_change*> detail_modified_impl::inherits_from_changes() const {
    if (!computed_) {
        computed_ = true;
        std::vector<object*> current;
        object_->inherits_from_list(current);
        const std::vector<object*>& original = original_inherits_from();
        auto index_in = [](const std::vector<object*>& list, const object* entry) -> std::int32_t {
            auto found = std::find(list.begin(), list.end(), entry);
            return found == list.end() ? -1 : static_cast<std::int32_t>(found - list.begin());
        };
        for (std::size_t i = 0; i < original.size(); ++i) {
            const std::int32_t j = index_in(current, original[i]);
            if (j != static_cast<std::int32_t>(i))
                inherits_from_changes_.push_back(
                    std::make_unique<position_change>(position_change{original[i], static_cast<std::int32_t>(i), j}));
        }
        for (std::size_t j = 0; j < current.size(); ++j)
            if (index_in(original, current[j]) < 0)
                inherits_from_changes_.push_back(
                    std::make_unique<position_change>(position_change{current[j], -1, static_cast<std::int32_t>(j)}));
    }
    std::vector<position_change*> out;
    out.reserve(inherits_from_changes_.size());
    for (const auto& change : inherits_from_changes_) out.push_back(change.get());
    return out;
}

}  // namespace opf
