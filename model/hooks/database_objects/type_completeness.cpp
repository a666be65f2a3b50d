// What a Type needs before DDL can be generated for it, and the question
// asked before an object Type takes another kind while objects depend on it.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "catalog/object_queries.h"
#include "hooks/database_objects/type.h"
#include "hooks/database_objects/type_property_ids.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/database_objects/type_user_properties.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/database_families.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace nbx::database_objects {

namespace {

constexpr std::uint32_t type_implementor = 104;

void appendTypeReason(std::string* reasons, const std::string& sentence) {
    if (reasons == nullptr) return;
    if (!reasons->empty()) *reasons += '\n';
    *reasons += sentence;
}

bool hasChildOfType(const opf::object* o, std::uint32_t type) { return o->num_children_of_type(type) > 0; }

// The enumeration's labels, when it has any; no two may be equal (letter
// case counts).
bool enumValuesComplete(const opf::object* type, const std::string& path, std::string* reasons) {
    const opf::value_ref stored = type->read_property(type_prop::enum_values);
    const opf::vector_property* list = stored.as_vector();
    if (list == nullptr) {
        appendTypeReason(reasons, "Enum Type " + path + " has no enum values.");
        return false;
    }
    std::set<std::string> labels;
    for (const opf::abstract_property* element : list->elements()) {
        std::string label;
        element->to_string(label);
        if (labels.insert(label).second) continue;
        appendTypeReason(reasons, "Enum Type " + path + " has duplicate enum values.");
        return false;
    }
    return true;
}

bool kindComplete(const opf::object* type, NBXType::TYPE kind, const std::string& path, std::string* reasons) {
    switch (kind) {
    case NBXType::Unset:
        appendTypeReason(reasons, opf::object_type_as_string(type) + " " + path + " has not been assigned a type.");
        return false;
    case NBXType::Object: {
        std::string name;
        type->get_property_as_string(type_prop::name, name);
        if (NBXType::extends(type) != nullptr || name == "XMLTYPE" || hasChildOfType(type, meta_type::type_attribute))
            return true;
        appendTypeReason(reasons, "Object Type " + path + " does not have any attributes.");
        return false;
    }
    case NBXType::Varray:
        if (type->has_property(type_prop::varray_length) || hasChildOfType(type, meta_type::type_attribute))
            return true;
        appendTypeReason(reasons, "Varray Type " + path + " has not been assigned a length.");
        return false;
    case NBXType::Table: {
        if (!NBXDatabaseSQLServer::isSQLServerDatabase(NBXObject::databaseType(type))) return true;
        const opf::object* table = type->child_at(meta_type::type_table, 0);
        if (table == nullptr || hasChildOfType(table, meta_type::column)) return true;
        appendTypeReason(reasons, "Table Type " + path + " does not have any Columns.");
        return false;
    }
    case NBXType::Enum: return enumValuesComplete(type, path, reasons);
    case NBXType::External:
        if (NBXDatabasePSQL::is82(NBXObject::databaseType(type))) {
            if (type->has_property(type_prop::input_function) && type->has_property(type_prop::output_function))
                return true;
            appendTypeReason(reasons, path + " doesn't have an input or output function.");
            return false;
        }
        if (type->has_property(type_prop::assembly)) return true;
        appendTypeReason(reasons, path + " has not been assigned an assembly.");
        return false;
    default: return true;
    }
}

// Objects that need the Type to stay an object Type: top-level tables and
// views typed by it, and REF users pointing at it.
std::vector<opf::object*> objectTypeDependents(const opf::object* type) {
    std::vector<opf::object*> dependents;
    for (opf::object* user : type->referencing_objects()) {
        const bool implementor = catalog::isKindOf(user, type_implementor);
        const bool typed_table = implementor && tables::NBXTableOrViewDomain::isTableOrViewDomain(user) &&
                                 tables::NBXTableOrViewDomain::ofType(user) == type &&
                                 user->owner() == user->model()->as_object() &&
                                 tables::NBXTableOrViewDomain::isObjectType(user);
        const bool ref_user = NBXTypeUserProperties::isRef(user) && NBXTypeUserProperties::refType(user) == type;
        if (typed_table || ref_user) dependents.push_back(user);
    }
    // In the order the objects were made, whatever order the references are kept in.
    std::sort(dependents.begin(), dependents.end(),
              [](const opf::object* a, const opf::object* b) { return a->id() < b->id(); });
    return dependents;
}

}  // namespace

bool NBXType::isComplete(const opf::object* type, std::string* reasons) {
    if (type == nullptr) return true;
    const std::string path = opf::object_full_path_name(type);
    const TYPE kind = typeType(type);
    bool complete = kindComplete(type, kind, path, reasons);
    if (!complete && reasons == nullptr) return false;
    if (kind == Varray || kind == Table || kind == Alias) {
        complete = NBXTypeUser::isDatatypeComplete(type, reasons) && complete;
    }
    return complete;
}

std::string NBXType::kindChangeQuestion(const opf::object* type) {
    const std::vector<opf::object*> dependents = objectTypeDependents(type);
    if (dependents.empty()) return {};
    std::string text = "Changing the type of Type " + opf::object_name(type) +
                       ":\r\nThe following object(s) depend on it being of type Object:\r\n\r\n";
    for (const opf::object* dependent : dependents) {
        text += "Column : " + opf::object_full_path_name(dependent) + "\r\n";
    }
    return text + "\r\nWould you like to make the changes anyway?";
}

bool NBXType::confirmKindChange(opf::object* type) {
    const std::string question = kindChangeQuestion(type);
    if (question.empty()) return true;
    const NBXException::handler ask = NBXException::exceptionHandler(NBXException::ObjectTypeChanged);
    if (!ask) return true;
    NBXException::NBXObjectTypeChangedException data(question);
    return ask(data) != NBXException::NBXObjectTypeChangedException::no;
}

}  // namespace nbx::database_objects
