// What a filter owner lists and how its filters combine.

#include "filters/filter_ids.h"
#include "filters/reference_lists.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object_filters.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx {
namespace {

bool isOwnerType(std::uint32_t type) {
    return type == meta_type::attached_type || type == meta_type::explorer_list_object_type;
}

}  // namespace

bool NBXObjectFilterOwner::isObjectFilterOwner(const opf::object* o) { return o != nullptr && isOwnerType(o->type()); }

std::uint32_t NBXObjectFilterOwner::objType(const opf::object* w) {
    return w != nullptr ? static_cast<std::uint32_t>(opf::value_of<std::int32_t>(*w, filters::property::object_type, 0))
                        : 0;
}

bool NBXObjectFilterOwner::addObject(opf::object* w, opf::object* o) {
    return w != nullptr && filters::appendReference(w, filters::property::filtered_objects, o);
}

bool NBXObjectFilterOwner::removeObject(opf::object* w, const opf::object* o) {
    if (w == nullptr) return false;
    if (!filters::removeReference(w, filters::property::filtered_objects, o)) return false;
    // An owner that lists nothing holds no list at all.
    if (w->has_local_property(filters::property::filtered_objects) && empty(w))
        return w->delete_property(filters::property::filtered_objects);
    return true;
}

std::int32_t NBXObjectFilterOwner::objectPosition(const opf::object* w, const opf::object* o) {
    return w != nullptr ? filters::referencePosition(w, filters::property::filtered_objects, o) : -1;
}

void NBXObjectFilterOwner::objs(const opf::object* w, std::vector<opf::object*>& out) {
    if (w == nullptr) return;
    const std::vector<opf::object*> listed = filters::referencedObjects(w, filters::property::filtered_objects);
    out.insert(out.end(), listed.begin(), listed.end());
}

bool NBXObjectFilterOwner::containsObject(const opf::object* w, const opf::object* o) {
    return o != nullptr && filters::isReferencedBy(w, filters::property::filtered_objects, o);
}

bool NBXObjectFilterOwner::empty(const opf::object* w) {
    if (w == nullptr) return true;
    const opf::value_ref value = w->read_property(filters::property::filtered_objects);
    const opf::vector_property* list = value.as_vector();
    return list == nullptr || list->empty();
}

bool NBXObjectFilterOwner::evalObject(const opf::object* w, const opf::object* x) {
    if (w == nullptr) return false;
    const std::size_t count = w->num_children_of_type(meta_type::filter);
    bool running = true;
    for (std::uint32_t i = 0; i < count; ++i) {
        const opf::object* f = w->child_at(meta_type::filter, i);
        if (i == 0) {
            running = NBXObjectFilter::filterMatches(f, x);
            continue;
        }
        // Strictly left to right, without precedence; an Or after a true
        // result does not look at its filter.
        switch (opf::value_of<std::int16_t>(*f, filters::property::combine_op, NBXObjectFilter::Or)) {
        case NBXObjectFilter::Or:
            if (!running) running = NBXObjectFilter::filterMatches(f, x);
            break;
        case NBXObjectFilter::And: running = running && NBXObjectFilter::filterMatches(f, x); break;
        default: break;
        }
    }
    return running;
}

opf::object* NBXObjectFilterOwner::filterOwnerObject(const opf::object* o) {
    for (const opf::object* at = o; at != nullptr; at = at->owner())
        if (isObjectFilterOwner(at)) return const_cast<opf::object*>(at);
    return nullptr;
}

bool NBXObjectFilterOwner::isAllObjs(const opf::object* w) {
    return w != nullptr && w->num_children_of_type(meta_type::filter) == 1 &&
           NBXObjectFilter::isAllObjsFilter(w->child_at(meta_type::filter, 0));
}

}  // namespace nbx
