// The per-model index of what the filters' and owners' reference lists hold.

#include "filters/reference_index.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/subject_object.h"

namespace nbx::filters {
namespace {

const opf::object* referenced(const opf::abstract_property* value) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(value);
    return reference != nullptr ? reference->value() : nullptr;
}

// How many times each object is referenced by one list.
using reference_counts = std::unordered_map<const opf::object*, std::uint32_t>;

void countReferences(const opf::abstract_property* value, reference_counts& counts) {
    if (value == nullptr) return;
    if (const opf::object* target = referenced(value)) {
        ++counts[target];
        return;
    }
    if (const auto* list = dynamic_cast<const opf::vector_property*>(value))
        for (const opf::abstract_property* element : list->elements())
            if (const opf::object* target = referenced(element)) ++counts[target];
}

void uncount(const opf::abstract_property* element, reference_counts& counts) {
    const auto found = counts.find(referenced(element));
    if (found == counts.end()) return;
    if (--found->second == 0) counts.erase(found);
}

// Whether a message that is no change of a property leaves the holder's
// values as they were (its children, owner and observers aside).
bool leavesListsAlone(std::uint32_t kind) {
    switch (kind) {
    case opf::message_kind::obj_create:
    case opf::message_kind::child_add:
    case opf::message_kind::child_pre_remove:
    case opf::message_kind::child_remove:
    case opf::message_kind::child_order:
    case opf::message_kind::owner_set:
    case opf::message_kind::observer_add:
    case opf::message_kind::observer_remove: return true;
    default: return false;
    }
}

// The answer read from the holder itself: a pass over all its values.
bool referencesByScan(const opf::object* holder, std::uint32_t property_id, const opf::object* target) {
    const std::vector<opf::object*> referencing = target->referencing_objects();
    if (std::find(referencing.begin(), referencing.end(), holder) == referencing.end()) return false;
    const std::vector<std::uint32_t> properties = holder->properties_referencing(target);
    return std::find(properties.begin(), properties.end(), property_id) != properties.end();
}

// The lists of one model's holders, kept current by the holders' change
// messages. It observes the model's root to go when the model closes, and
// every holder it has an entry for.
class model_index final : public opf::observer_impl {
public:
    explicit model_index(opf::model& m) : model_(m) {
        // False only when already attached.
        const bool attached = model_.as_object()->add_observer(this);
        (void)attached;
    }
    ~model_index() override {
        for (opf::subject* s : subjects()) {
            // False only when no longer attached.
            const bool detached = s->detach(this);
            (void)detached;
        }
    }
    model_index(const model_index&) = delete;
    model_index& operator=(const model_index&) = delete;

    bool notify(opf::subject& sender, const opf::message& msg) override;

    bool references(const opf::object* holder, std::uint32_t property_id, const opf::object* target);
    // Whether a message of the holder that this index has yet to hear may
    // change the list asked of (another list's change leaves its counts true).
    bool behindOn(const opf::object* holder, std::uint32_t property_id) const;

    void beginChange(const opf::object* holder, std::uint32_t property_id) { ++changing_[{holder, property_id}]; }
    void endChange(const opf::object* holder, std::uint32_t property_id) {
        const auto found = changing_.find({holder, property_id});
        if (found != changing_.end() && --found->second == 0) changing_.erase(found);
    }

private:
    using lists = std::unordered_map<std::uint32_t, reference_counts>;

    void heard(const opf::object* holder, const opf::message& msg);

    opf::model& model_;
    std::unordered_map<const opf::object*, lists> holders_;
    // The lists this library is changing now, with the depth of nesting.
    std::map<std::pair<const opf::object*, std::uint32_t>, std::uint32_t> changing_;
};

using registry_map = std::unordered_map<const opf::model*, std::unique_ptr<model_index>>;

registry_map& registry() {
    static registry_map indexes;
    return indexes;
}

model_index* existingIndex(const opf::model* m) {
    const auto found = registry().find(m);
    return found != registry().end() ? found->second.get() : nullptr;
}

model_index& indexOf(opf::model& m) {
    std::unique_ptr<model_index>& slot = registry()[&m];
    if (slot == nullptr) slot = std::make_unique<model_index>(m);
    return *slot;
}

bool model_index::notify(opf::subject& sender, const opf::message& msg) {
    if (msg.kind() == opf::message_kind::model_close && msg.object() == model_.as_object()) {
        // Last: this index goes with the registry's entry.
        registry().erase(&model_);
        return true;
    }
    if (const opf::object* holder = opf::object_of(&sender)) heard(holder, msg);
    return true;
}

void model_index::heard(const opf::object* holder, const opf::message& msg) {
    const auto entry = holders_.find(holder);
    if (entry == holders_.end()) return;
    // Undo, redo and rollbacks replay changes, as the reverse of what was
    // heard or of what an earlier observer refused before this one heard it.
    if (!msg.flag_a()) {
        holders_.erase(entry);
        return;
    }
    const auto* change = msg.as_property_change();
    if (change == nullptr) {
        // A change of templates, a deletion, or what else may change the
        // holder's values: its lists are read again when asked.
        if (!leavesListsAlone(msg.kind())) holders_.erase(entry);
        return;
    }
    // A template's value changed: the holder's effective lists may have.
    if (change->real_owner() != holder) {
        holders_.erase(entry);
        return;
    }
    const auto list = entry->second.find(change->property_id());
    if (list == entry->second.end()) return;
    reference_counts& counts = list->second;
    switch (msg.kind()) {
    case opf::message_kind::property_insert_vec_prop:
        if (const opf::object* target = referenced(msg.as_property_insert_vec_prop()->element_ptr())) ++counts[target];
        return;
    case opf::message_kind::property_delete_vec_prop:
        uncount(msg.as_property_delete_vec_prop()->element().get(), counts);
        return;
    case opf::message_kind::property_set_vec_prop: {
        const auto& replaced = *msg.as_property_set_vec_prop();
        uncount(replaced.old_element().get(), counts);
        if (const opf::object* target = referenced(replaced.new_element().get())) ++counts[target];
        return;
    }
    case opf::message_kind::element_position_vec_prop: return;
    default:
        // A whole new value, a deletion or a not-inheritable mark.
        entry->second.erase(list);
        return;
    }
}

bool model_index::behindOn(const opf::object* holder, std::uint32_t property_id) const {
    for (const opf::message* msg : opf::messages_on_their_way(*holder, this)) {
        // As `heard` takes it: what drops the holder's lists, or changes this one.
        if (!msg->flag_a()) return true;
        const auto* change = msg->as_property_change();
        if (change == nullptr) {
            if (leavesListsAlone(msg->kind())) continue;
            return true;
        }
        if (change->real_owner() != holder || change->property_id() == property_id) return true;
    }
    return false;
}

bool model_index::references(const opf::object* holder, std::uint32_t property_id, const opf::object* target) {
    if (changing_.count({holder, property_id}) != 0) return referencesByScan(holder, property_id, target);
    // Asked by an observer of the holder that heard a change before this
    // index did: the counts of that list are the holder's before the change.
    if (behindOn(holder, property_id)) return referencesByScan(holder, property_id, target);
    // An entry of a holder the index no longer observes is of an object
    // that has gone (another may now stand at its address).
    if (!holder->is_attached(this)) {
        holders_.erase(holder);
        if (!const_cast<opf::object*>(holder)->add_observer(this)) return referencesByScan(holder, property_id, target);
    }
    lists& held = holders_[holder];
    auto list = held.find(property_id);
    if (list == held.end()) {
        list = held.emplace(property_id, reference_counts{}).first;
        if (const opf::object* source = holder->property_source(property_id))
            countReferences(source->get_local_property(property_id).get(), list->second);
    }
    return list->second.count(target) != 0;
}

}  // namespace

bool reference_index::references(const opf::object* holder, std::uint32_t property_id, const opf::object* target) {
    if (holder == nullptr || target == nullptr) return false;
    opf::model* m = holder->model();
    if (m == nullptr || holder->state() != opf::state_normal) return referencesByScan(holder, property_id, target);
    return indexOf(*m).references(holder, property_id, target);
}

reference_index::change_scope::change_scope(const opf::object* holder, std::uint32_t property_id)
    : holder_(holder), property_id_(property_id) {
    if (holder_ == nullptr) return;
    if (opf::model* m = holder_->model()) indexOf(*m).beginChange(holder_, property_id_);
}

reference_index::change_scope::~change_scope() {
    if (holder_ == nullptr) return;
    if (model_index* index = existingIndex(holder_->model())) index->endChange(holder_, property_id_);
}

}  // namespace nbx::filters
