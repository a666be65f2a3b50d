// The question asked before an object is deleted that others still depend
// on, and the rule by which read hooks supply computed values.

#include <string>
#include <vector>

#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "objects/object_property_ids.h"
#include "objects/object_rules.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx {

namespace type = meta_type;

namespace {

constexpr std::uint32_t datatype_property = 236;  // "Datatype"
constexpr std::uint32_t ref_scope_table = 303;    // "REF Scope Table"
constexpr std::uint32_t type_kind = 227;          // of a Type: 1 built in, 2 object, 5 alias
constexpr std::int16_t built_in_kind = 1;
constexpr std::int16_t object_kind = 2;
constexpr std::int16_t alias_kind = 5;
constexpr int longest_alias_chain = 64;  // a circle of aliases ends here

bool isColumnOrColumnTemplate(std::uint32_t t) {
    return t == type::column || t == type::column_template || t == type::view_column || t == type::mview_column;
}

// The built-in type at the end of a chain of alias types; null when the
// chain ends elsewhere.
const opf::object* builtinTypeOf(const opf::object* o) {
    const opf::object* t = NBXObject::referenceProp(o, datatype_property);
    for (int step = 0; t != nullptr && step < longest_alias_chain; ++step) {
        const std::int16_t kind = NBXObject::shortProp(t, type_kind, built_in_kind);
        if (kind == built_in_kind) return t;
        if (kind != alias_kind) return nullptr;
        t = NBXObject::referenceProp(t, datatype_property);
    }
    return nullptr;
}

bool isRefColumn(const opf::object* c) {
    const opf::object* builtin = builtinTypeOf(c);
    return builtin != nullptr && opf::equals_no_case(NBXObject::stringProp(builtin, object_property::name), "REF");
}

// Whether the referencing object cannot stand without the object deleted.
bool dependsOn(const opf::object* user, const opf::object* deleted) {
    const bool isType = deleted->type() == type::type;
    if (isType && object_rules::isTableOrViewDomain(user->type())) {
        // A typed table or view: based on the object type it names.
        return NBXObject::referenceProp(user, datatype_property) == deleted &&
               NBXObject::shortProp(deleted, type_kind, built_in_kind) == object_kind;
    }
    if (!isColumnOrColumnTemplate(user->type())) return false;
    if (deleted->type() == type::table)
        return isRefColumn(user) && NBXObject::referenceProp(user, ref_scope_table) == deleted;
    return isType && NBXObject::referenceProp(user, datatype_property) == deleted;
}

std::string typeNameOf(const opf::object* o) {
    const opf::meta_object* meta = opf::meta_type_of(o);
    return meta != nullptr ? meta->name() : std::string();
}

}  // namespace

bool NBXObject::confirmReferencedObjectDeletion(opf::object* o) {
    if (o == nullptr) return true;
    std::vector<opf::object*> dependents;
    for (opf::object* user : o->referencing_objects())
        if (dependsOn(user, o)) dependents.push_back(user);
    if (dependents.empty()) return true;
    std::string text = "Deleting " + metaName(o) + " " + opf::object_full_path_name(o) +
                       ":\r\n\r\nThe following object" + (dependents.size() >= 2 ? "s" : "") + " still depend" +
                       (dependents.size() == 1 ? "s" : "") + " on it:\r\n\r\n";
    for (const opf::object* user : dependents)
        text += typeNameOf(user) + ": " + opf::object_full_path_name(user) + "\r\n";
    text += "\r\nWould you like to delete it anyway?\r\n";
    const NBXException::handler ask = NBXException::exceptionHandler(NBXException::ReferencedObjectBeingDeleted);
    if (!ask) return true;
    NBXException::NBXReferencedObjectBeingDeletedException question(std::move(text));
    return ask(question) != NBXException::NBXReferencedObjectBeingDeletedException::no;
}

bool NBXObject::needsComputedDefault(const opf::object* o, std::uint32_t property_id,
                                     const opf::abstract_property* value) {
    if (value == nullptr) return true;
    return !opf::defines_property(o, property_id) && !o->is_not_inheritable(property_id);
}

}  // namespace nbx
