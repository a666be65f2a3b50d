#include "hooks/columns/attribute.h"
#include "hooks/database_objects/type_user.h"

#include <unordered_set>

#include "hooks/columns/column_datatype_lookups.h"
#include "hooks/columns/column_property_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"

namespace nbx::columns {
namespace {

using namespace column_property;

}  // namespace

bool NBXAttribute::isAttribute(std::uint32_t t) { return t == meta_type::type_attribute; }

bool NBXAttribute::isAttribute(const opf::object* o) { return o != nullptr && isAttribute(o->type()); }

opf::object* NBXAttribute::findInExtendedTypes(const std::string& name, const opf::object* type) {
    // A chain that loops back (a damaged model) is walked once.
    std::unordered_set<const opf::object*> seen;
    for (; type != nullptr && seen.insert(type).second; type = NBXObject::referenceProp(type, extends_type)) {
        const std::size_t count = type->num_children_of_type(meta_type::type_attribute);
        for (std::size_t i = 0; i < count; ++i) {
            opf::object* attribute = type->child_at(meta_type::type_attribute, static_cast<std::uint32_t>(i));
            if (opf::equals_no_case(opf::object_name(attribute), name)) return attribute;
        }
    }
    return nullptr;
}

bool NBXAttribute::isComplete(const opf::object* attribute, std::string* reasons) {
    bool complete = database_objects::NBXTypeUser::isDatatypeComplete(attribute, reasons);
    if (!complete && reasons == nullptr) return false;
    const opf::object* owner = attribute->owner();
    const opf::object* extended = owner != nullptr ? NBXObject::referenceProp(owner, extends_type) : nullptr;
    const opf::object* found =
        extended != nullptr ? findInExtendedTypes(opf::object_name(attribute), extended) : nullptr;
    if (found == nullptr) return complete;
    if (reasons != nullptr) {
        if (!reasons->empty()) *reasons += '\n';
        *reasons += NBXObject::metaName(attribute) + " " + opf::object_full_path_name(attribute) +
                    " has the same name as attribute " + opf::object_full_path_name(found) +
                    " that the attribute's type extends.";
    }
    return false;
}

}  // namespace nbx::columns
