// Resolving the ids that object and message records left behind, once the
// objects they name exist. Links are made with the raw primitives: no hook
// runs, nothing is recorded, nobody is notified.

#include "objects/object_impl.h"
#include "opf/io_reference_manager.h"
#include "opf/model.h"

namespace opf {
namespace {

constexpr std::uint32_t no_object_id = 0xFFFFFFFFu;

object_impl* find(model& m, std::uint32_t id) { return dynamic_cast<object_impl*>(m.find_object(id)); }

}  // namespace

void io_reference_manager::add_inherits(std::uint32_t object_id, std::vector<std::uint32_t> parent_ids) {
    auto& list = inherits_[object_id];
    list.insert(list.end(), parent_ids.begin(), parent_ids.end());
}

void io_reference_manager::add_observers(std::uint32_t subject_id, std::vector<std::uint32_t> observer_ids) {
    auto& list = observers_[subject_id];
    list.insert(list.end(), observer_ids.begin(), observer_ids.end());
}

void io_reference_manager::clear() {
    fixups_.clear();
    inherits_.clear();
    observers_.clear();
}

bool io_reference_manager::resolve(model& m) {
    bool complete = true;

    for (const reference_fixup& fixup : fixups_) {
        if (fixup.target_id == no_object_id) continue;  // saved as "no object"
        auto* reference = dynamic_cast<reference_property*>(fixup.value);
        object* target = m.find_object(fixup.target_id);
        if (reference == nullptr || target == nullptr) {
            complete = false;
            continue;
        }
        reference->set_value(target);
        // A value kept by a history message lives in no object: it makes no
        // back-reference.
        if (!fixup.from_message)
            if (auto* holder = dynamic_cast<object_impl*>(fixup.owner)) holder->add_back_references(reference);
    }

    // Ascending object id (the map's order); the entries of one object in
    // file order. A missing parent, the object itself, a repeated parent
    // and one that would close a cycle change nothing.
    for (const auto& [object_id, parent_ids] : inherits_) {
        object_impl* o = find(m, object_id);
        if (o == nullptr) {
            complete = false;
            continue;
        }
        for (const std::uint32_t parent_id : parent_ids) {
            object* parent = m.find_object(parent_id);
            if (parent == nullptr) {
                complete = false;
                continue;
            }
            o->do_add_inherits_from(parent);
        }
    }

    for (const auto& [subject_id, observer_ids] : observers_) {
        object_impl* subject = find(m, subject_id);
        if (subject == nullptr) {
            complete = false;
            continue;
        }
        for (const std::uint32_t observer_id : observer_ids) {
            object* watcher = m.find_object(observer_id);
            if (watcher == nullptr) {
                complete = false;
                continue;
            }
            // The subject's own list: attaching through the object would
            // record an observer message.
            subject->subject_impl::attach(static_cast<observer*>(watcher));
            subject->observer_ids().insert(observer_id);
        }
    }

    clear();
    return complete;
}

}  // namespace opf
