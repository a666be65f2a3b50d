#include "validation/validation_scans.h"

#include <algorithm>
#include <string>
#include <utility>

#include "hooks/tables/table_or_view_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "opf/filters.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace nbx::validation {

std::vector<opf::object*> everyObject(const opf::model* m) {
    std::vector<opf::object*> out;
    if (m != nullptr) m->all_objects(out);
    return out;
}

std::vector<opf::object*> topLevelObjects(opf::model* m, const std::vector<std::uint32_t>& types) {
    std::vector<opf::object*> out;
    if (m == nullptr) return out;
    const opf::obj_filter_types exactly(types, false);
    m->as_object()->children(out, exactly);
    // Each name is read once; the order is the case-sensitive name order of
    // opf::obj_sort_name, with equal names kept in child order.
    std::vector<std::pair<std::string, opf::object*>> named;
    named.reserve(out.size());
    for (opf::object* o : out) named.emplace_back(opf::object_name(o), o);
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < named.size(); ++i) out[i] = named[i].second;
    return out;
}

std::vector<opf::object*> childrenOfType(const opf::object* o, std::uint32_t type) {
    std::vector<opf::object*> out;
    if (o != nullptr && type != 0) opf::children_by_type(o, out, type);
    return out;
}

std::vector<opf::object*> relationsOf(const opf::object* table_or_view) {
    if (table_or_view == nullptr) return {};
    const std::uint32_t relation_type =
        table_or_view->type() == meta_type::view ? meta_type::view_relation : meta_type::relation;
    return childrenOfType(table_or_view, relation_type);
}

std::vector<opf::object*> columnsOf(const opf::object* table_or_view) {
    if (table_or_view == nullptr) return {};
    return childrenOfType(table_or_view, tables::NBXTableOrViewDomain::columnType(table_or_view->type()));
}

bool hasValue(const opf::object* o, std::uint32_t property_id) { return o != nullptr && o->has_property(property_id); }

opf::object* referencedObject(const opf::object* o, std::uint32_t property_id) {
    opf::object* target = nullptr;
    getObjectPropValue(o, property_id, target);
    return target;
}

}  // namespace nbx::validation
