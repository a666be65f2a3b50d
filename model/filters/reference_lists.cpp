#include "filters/reference_lists.h"

#include <unordered_set>

#include "filters/reference_index.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::filters {
namespace {

const opf::object* reference_lists_referenced(const opf::abstract_property* element) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(element);
    return reference != nullptr ? reference->value() : nullptr;
}

}  // namespace

std::vector<opf::object*> referencedObjects(const opf::object* holder, std::uint32_t property_id) {
    std::vector<opf::object*> objects;
    const opf::value_ref value = holder->read_property(property_id);
    if (const opf::vector_property* list = value.as_vector()) {
        objects.reserve(list->size());
        for (const opf::abstract_property* element : list->elements())
            objects.push_back(const_cast<opf::object*>(reference_lists_referenced(element)));
    }
    return objects;
}

std::int32_t referencePosition(const opf::object* holder, std::uint32_t property_id, const opf::object* target) {
    const opf::value_ref value = holder->read_property(property_id);
    const opf::vector_property* list = value.as_vector();
    if (list == nullptr || target == nullptr) return -1;
    const auto& elements = list->elements();
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (reference_lists_referenced(elements[i]) == target) return static_cast<std::int32_t>(i);
    return -1;
}

bool isReferencedBy(const opf::object* holder, std::uint32_t property_id, const opf::object* target) {
    return reference_index::references(holder, property_id, target);
}

bool appendReference(opf::object* holder, std::uint32_t property_id, opf::object* target) {
    if (target == nullptr || isReferencedBy(holder, property_id, target)) return true;
    const reference_index::change_scope changing(holder, property_id);
    return holder->append_vecprop_element(property_id, opf::reference_property(target));
}

bool removeReference(opf::object* holder, std::uint32_t property_id, const opf::object* target) {
    if (!isReferencedBy(holder, property_id, target)) return true;
    const std::int32_t position = referencePosition(holder, property_id, target);
    if (position < 0) return true;
    const reference_index::change_scope changing(holder, property_id);
    return holder->delete_vecprop_element(property_id, static_cast<std::uint32_t>(position));
}

bool bringListTo(opf::object* holder, std::uint32_t property_id, const std::vector<opf::object*>& wanted) {
    const reference_index::change_scope changing(holder, property_id);
    const std::unordered_set<const opf::object*> keep(wanted.begin(), wanted.end());
    const std::vector<opf::object*> listed = referencedObjects(holder, property_id);
    // From the end, so that the positions still to be visited do not move.
    for (std::size_t i = listed.size(); i-- > 0;)
        if (keep.count(listed[i]) == 0 && !holder->delete_vecprop_element(property_id, static_cast<std::uint32_t>(i)))
            return false;
    std::unordered_set<const opf::object*> present(listed.begin(), listed.end());
    for (opf::object* o : wanted)
        if (o != nullptr && present.insert(o).second &&
            !holder->append_vecprop_element(property_id, opf::reference_property(o)))
            return false;
    return true;
}

bool observe(opf::object* watcher, opf::object* subject) {
    if (watcher == nullptr || subject == nullptr || subject->is_attached(watcher)) return true;
    return subject->add_observer(watcher);
}

bool stopObserving(opf::object* watcher, opf::object* subject) {
    if (watcher == nullptr || subject == nullptr || !subject->is_attached(watcher)) return true;
    return subject->remove_observer(watcher);
}

}  // namespace nbx::filters
