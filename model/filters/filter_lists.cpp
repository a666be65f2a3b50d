#include "filters/filter_lists.h"

#include "filters/filter_ids.h"
#include "filters/reference_lists.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object_filters.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::filters {

opf::object* parentOwner(const opf::object* w) {
    opf::object* owner = w != nullptr ? w->owner() : nullptr;
    return NBXObjectFilterOwner::isObjectFilterOwner(owner) ? owner : nullptr;
}

opf::object* observedSource(const opf::object* w) {
    if (opf::object* parent = parentOwner(w)) return parent;
    opf::model* m = w != nullptr ? w->model() : nullptr;
    return m != nullptr ? m->as_object() : nullptr;
}

std::vector<opf::object*> objectsOfType(const opf::object* w, std::uint32_t type) {
    std::vector<opf::object*> sources;
    if (const opf::object* parent = parentOwner(w))
        NBXObjectFilterOwner::objs(parent, sources);
    else if (opf::object* root = observedSource(w))
        sources.push_back(root);
    std::vector<opf::object*> found;
    for (const opf::object* source : sources) {
        if (source == nullptr) continue;
        const std::size_t count = source->num_children_of_type(type);
        for (std::uint32_t i = 0; i < count; ++i) found.push_back(source->child_at(type, i));
    }
    return found;
}

opf::object* childLevel(const opf::object* w, std::uint32_t type) {
    const std::size_t count = w->num_children_of_type(meta_type::explorer_list_object_type);
    for (std::uint32_t i = 0; i < count; ++i) {
        opf::object* level = w->child_at(meta_type::explorer_list_object_type, i);
        if (type == 0 || NBXObjectFilterOwner::objType(level) == type) return level;
    }
    return nullptr;
}

bool refreshFilterMembers(opf::object* f) {
    if (NBXObjectFilter::propType(f) != 0 && !f->has_property(property::property_value) &&
        !f->has_property(property::value_type))
        return true;
    const opf::object* w = f->owner();
    std::vector<opf::object*> wanted;
    if (w != nullptr && NBXObjectFilterOwner::objType(w) != 0) {
        const bool everyObject = NBXObjectFilter::isAllObjsFilter(f);
        for (opf::object* x : referencedObjects(w, property::candidate_objects))
            if (x != nullptr && (everyObject || NBXObjectFilter::filterMatches(f, x))) wanted.push_back(x);
    }
    return bringListTo(f, property::members, wanted);
}

bool refreshFilterName(opf::object* f) {
    const opf::string_property name(NBXObjectFilter::defaultName(f));
    return f->refresh_property(property::name, &name, nullptr);
}

bool addFilterCandidate(opf::object* f, opf::object* x) {
    if (!observe(f, x)) return false;
    if (!NBXObjectFilter::filterMatches(f, x)) return true;
    return appendReference(f, property::members, x);
}

bool refreshFilteredObjects(opf::object* w) {
    const std::uint32_t type = NBXObjectFilterOwner::objType(w);
    if (type == 0) return false;
    std::vector<opf::object*> wanted = objectsOfType(w, type);
    if (!NBXObjectFilterOwner::isAllObjs(w))
        std::erase_if(wanted, [w](const opf::object* x) { return !NBXObjectFilterOwner::evalObject(w, x); });
    return bringListTo(w, property::filtered_objects, wanted);
}

bool followFilteredObjects(opf::object* attachedType) {
    if (!opf::value_of<bool>(*attachedType, property::content_defined_by_filter, false)) return true;
    return bringListTo(attachedType, property::attached_objects,
                       referencedObjects(attachedType, property::filtered_objects));
}

}  // namespace nbx::filters
