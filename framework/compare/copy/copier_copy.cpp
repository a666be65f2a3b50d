// Copying objects into the buffer. Objects that a copied object pulls in
// (referenced targets, a copy rule's extras) are queued and copied after it,
// one after the other rather than nested, so that long chains of references
// cannot exhaust the stack.

#include <memory>

#include "copy/copier_impl.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/value_read.h"

namespace opf {
bool property_flag(const meta_object* meta, std::uint32_t property_id, std::uint32_t attribute_id) {
    const meta_property* property = meta != nullptr ? meta->property(property_id) : nullptr;
    if (property == nullptr) return false;
    const auto* flag = dynamic_cast<const bool_property*>(property->find_attribute(attribute_id));
    return flag != nullptr && flag->value();
}

bool copier_impl::copy(object* o, bool selected) {
    if (o == nullptr || buffer_.find(o->id()) != nullptr) return false;
    std::deque<object*> pending;
    std::unique_ptr<copy_record> record = make_record(*o, pending);
    record->selected = selected;
    place(std::move(record), *o);
    while (!pending.empty()) {
        object* next = pending.front();
        pending.pop_front();
        if (next == nullptr || buffer_.find(next->id()) != nullptr) continue;
        place(make_record(*next, pending), *next);
    }
    return true;
}

// Under the owner's record when the owner is in the buffer, else on top.
void copier_impl::place(std::unique_ptr<copy_record> record, const object& o) {
    copy_record* owner = o.owner() != nullptr ? buffer_.find(o.owner()->id()) : nullptr;
    // Records made earlier may follow an older shape of the tree: never put
    // a record under one of its own descendants.
    for (const copy_record* up = owner; up != nullptr; up = up->parent)
        if (up == record.get()) owner = nullptr;
    if (owner == nullptr) {
        buffer_.add_top(std::move(record));
        return;
    }
    record->parent = owner;
    owner->children.push_back(std::move(record));
}

std::uint32_t copier_impl::position_of(const object& o) {
    const object* owner = o.owner();
    if (owner == nullptr) return 0;
    auto& known = positions_[owner];
    const auto found = known.find(&o);
    if (found != known.end() && owner->child_at(o.type(), found->second) == &o) return found->second;
    known.clear();
    std::map<std::uint32_t, std::uint32_t> next_of_type;
    for (const object* child : owner->children()) known[child] = next_of_type[child->type()]++;
    const auto counted = known.find(&o);
    return counted != known.end() ? counted->second : 0;
}

std::unique_ptr<copy_record> copier_impl::make_record(object& o, std::deque<object*>& pending,
                                                      std::optional<std::uint32_t> position) {
    auto record = std::make_unique<copy_record>();
    record->type = o.type();
    record->id = o.id();
    if (o.type() != meta_type::model && o.owner() != nullptr) {
        record->owner_id = o.owner()->id();
        record->position = position ? *position : position_of(o);
    }
    buffer_.enter(record.get());

    record_values(o, *record, pending);
    record_effective_values(o, *record, pending);
    record->not_inheritable = o.not_inheritable_properties();
    std::vector<object*> parents;
    o.inherits_from_list(parents);
    record->inherits_from.reserve(parents.size());
    for (const object* parent : parents) record->inherits_from.push_back(parent->id());

    if (const auto rule = copy_rules_.find(o.type()); rule != copy_rules_.end()) {
        std::vector<object*> extras;
        if (rule->second->do_it(&o, extras)) pending.insert(pending.end(), extras.begin(), extras.end());
    }

    std::map<std::uint32_t, std::uint32_t> next_of_type;
    for (object* child : o.children()) {
        const std::uint32_t child_position = next_of_type[child->type()]++;
        copy_record* known = buffer_.find(child->id());
        if (known == nullptr) {
            std::unique_ptr<copy_record> made = make_record(*child, pending, child_position);
            made->parent = record.get();
            record->children.push_back(std::move(made));
        } else if (std::unique_ptr<copy_record> taken = buffer_.take_top(known)) {
            // Copied before its owner: it moves under the owner's record.
            taken->parent = record.get();
            record->children.push_back(std::move(taken));
        }
    }
    return record;
}

void copier_impl::record_values(object& o, copy_record& record, std::deque<object*>& pending) {
    property_map local;
    o.local_properties(local);
    for (const auto& [property_id, value] : local) {
        if (value == nullptr) continue;
        record.values.emplace(property_id, record_of(*value));
        queue_referenced(o, property_id, *value, pending);
    }
}

void copier_impl::record_effective_values(object& o, copy_record& record, std::deque<object*>& pending) {
    const auto [first, end] = effective_properties_.equal_range(o.type());
    for (auto it = first; it != end; ++it) {
        const std::uint32_t property_id = it->second;
        if (o.has_local_property(property_id) || record.effective.count(property_id) != 0) continue;
        const value_ref value = o.read_property(property_id);
        if (!value) continue;
        record.effective.emplace(property_id, record_of(*value));
        queue_referenced(o, property_id, *value, pending);
    }
}

// Targets of references whose meta property asks for them are copied too.
void copier_impl::queue_referenced(object& o, std::uint32_t property_id, const abstract_property& value,
                                   std::deque<object*>& pending) const {
    if (!value.may_reference_objects()) return;
    if (!property_flag(meta_type_of(&o), property_id, meta_attr::copy_referenced_object)) return;
    std::vector<object*> targets;
    referenced_targets(value, targets);
    pending.insert(pending.end(), targets.begin(), targets.end());
}

}  // namespace opf
