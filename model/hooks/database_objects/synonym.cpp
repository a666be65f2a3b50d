#include "hooks/database_objects/synonym.h"

#include <algorithm>
#include <initializer_list>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::database_objects {
namespace {

constexpr std::uint32_t referenced_object = 135;
constexpr std::uint32_t referenced_object_text = 555;
constexpr std::uint32_t synonym_schema = 54;
constexpr std::uint32_t synonym_public = 554;
constexpr std::uint32_t type_built_in = 471;

bool sameNameNoCase(const std::string& a, const std::string& b) {
    return opf::istring(a.c_str()) == opf::istring(b.c_str());
}

// The types a synonym may name in the model's database, in search order.
std::vector<std::uint32_t> synonymCandidateTypes(const opf::object* synonym, bool routines_in_ctree) {
    std::vector<std::uint32_t> types = {meta_type::table, meta_type::view, meta_type::materialized_view};
    const bool no_routines = NBXObject::isDB2(synonym) || NBXObject::isDB2zOS(synonym) ||
                             (!routines_in_ctree && NBXObject::isCtree(synonym));
    if (!no_routines) types.insert(types.end(), {meta_type::type, meta_type::procedure, meta_type::function});
    if (!NBXObject::isDB2zOS(synonym)) types.push_back(meta_type::synonym);
    return types;
}

std::vector<opf::object*> topLevelChildrenOfType(const opf::object* synonym, std::uint32_t type) {
    std::vector<opf::object*> out;
    if (synonym->model() == nullptr) return out;
    opf::children_by_type(synonym->model()->as_object(), out, type);
    return out;
}

bool deleteExclusive(opf::object* o, std::uint32_t property_id) {
    return !o->has_local_property(property_id) || o->delete_property(property_id);
}

void appendSynonymReason(std::string* message, const std::string& reason) {
    if (!message->empty()) *message += '\n';
    *message += reason;
}

}  // namespace

bool NBXSynonym::isSynonym(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::synonym || o->type() == meta_type::alias);
}

opf::object* NBXSynonym::refObject(const opf::object* synonym, const std::string& owner_name,
                                   const std::string& object_name) {
    if (synonym == nullptr) return nullptr;
    for (const std::uint32_t type : synonymCandidateTypes(synonym, false)) {
        opf::object* match = nullptr;
        int matches = 0;
        for (opf::object* candidate : topLevelChildrenOfType(synonym, type)) {
            if (!sameNameNoCase(opf::object_name(candidate), object_name)) continue;
            if (!owner_name.empty()) {
                std::string owner;
                if (!NBXObject::dbOwner(candidate, owner) || !sameNameNoCase(owner, owner_name)) continue;
            }
            match = candidate;
            ++matches;
        }
        if (matches == 1 && match != synonym) return match;
    }
    return nullptr;
}

std::size_t NBXSynonym::allPossibleRefObjects(const opf::object* synonym, std::vector<opf::object*>& out) {
    if (synonym == nullptr) return out.size();
    for (const std::uint32_t type : synonymCandidateTypes(synonym, true)) {
        for (opf::object* candidate : topLevelChildrenOfType(synonym, type)) {
            if (candidate == synonym) continue;
            if (type == meta_type::type && NBXObject::boolProp(candidate, type_built_in, false)) continue;
            out.push_back(candidate);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const opf::object* a, const opf::object* b) {
        const std::string type_a = opf::object_type_as_string(a);
        const std::string type_b = opf::object_type_as_string(b);
        if (type_a != type_b) return type_a < type_b;
        return opf::object_name(a) < opf::object_name(b);
    });
    return out.size();
}

bool NBXSynonym::isComplete(const opf::object* synonym, std::string* message) {
    if (synonym == nullptr) return true;
    bool complete = true;
    if (!synonym->has_property(referenced_object) && !synonym->has_property(referenced_object_text)) {
        complete = false;
        if (message == nullptr) return false;
        appendSynonymReason(message, NBXObject::metaName(synonym) + " " + opf::object_full_path_name(synonym) +
                                         " has no reference object defined.");
    }
    if (synonym->type() == meta_type::synonym && NBXObject::isDB2zOS(synonym)) {
        const opf::object* target = NBXObject::referenceProp(synonym, referenced_object);
        if (target != nullptr && !target->has_property(synonym_schema)) {
            if (message == nullptr) return false;
            complete = false;
            appendSynonymReason(
                message, "Referenced Table/View " + opf::object_name(target) + " has not been assigned a Schema.");
        }
    }
    return complete;
}

bool NBXSynonym::ns_obj_create::do_it(opf::object*) { return true; }

bool NBXSynonym::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                        const opf::abstract_property* new_value, opf::object*) {
    switch (property_id) {
    case referenced_object: return deleteExclusive(o, referenced_object_text);
    case referenced_object_text: return deleteExclusive(o, referenced_object);
    case synonym_public: {
        const auto* flag = dynamic_cast<const opf::bool_property*>(new_value);
        if (flag == nullptr || !flag->value()) return true;
        return deleteExclusive(o, synonym_schema);
    }
    case synonym_schema: return !NBXObject::isOracle(o) || deleteExclusive(o, synonym_public);
    default: return true;
    }
}

bool NBXSynonym::ns_post_prop_get_as_string_semantic::do_it(opf::object* o, std::uint32_t property_id,
                                                            std::string& text, opf::shared_value&) {
    if (property_id != referenced_object) return true;
    const opf::object* target = NBXObject::referenceProp(o, referenced_object);
    if (target != nullptr) text = NBXObject::metaName(target) + ": " + NBXObject::qualifiedDbName(target);
    return true;
}

}  // namespace nbx::database_objects
