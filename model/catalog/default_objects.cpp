// The built-in objects a model of a family must hold, and the set-up a model
// gets when it takes a database kind. Each set-up runs in the caller's
// transaction and leaves objects that already exist (by class and name,
// ignoring case) exactly as they are.

#include <string_view>

#include "catalog/catalog_ids.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "nbx/script_values.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx {
namespace {

opf::object* root_of(opf::model* m) { return m ? m->as_object() : nullptr; }

opf::object* find_child(opf::object* root, std::uint32_t type, std::string_view name) {
    return opf::child_by_name(root, std::string(name), type, true);
}

// Creates a named object under the root; null when the creation or naming is refused.
opf::object* create_named(opf::object* root, std::uint32_t type, std::string_view name) {
    opf::object* o = opf::framework::instance().create_object(type, root);
    if (o == nullptr) return nullptr;
    if (!o->set_property(catalog_property::name, opf::string_property(std::string(name)))) return nullptr;
    return o;
}

// A new built-in object of that name, unless the root already has one of the class and name.
opf::object* ensure_built_in(opf::object* root, std::uint32_t type, std::string_view name, bool& created) {
    created = false;
    if (opf::object* existing = find_child(root, type, name)) return existing;
    opf::object* o = create_named(root, type, name);
    if (o == nullptr || !o->set_property(catalog_property::built_in, opf::bool_property(true))) return nullptr;
    created = true;
    return o;
}

// The MySQL kinds name their primary keys themselves: the model's name macro
// of the primary key constraint (macro kind 0) is removed.
bool remove_primary_key_name_macro(opf::model* m) {
    opf::object* root = root_of(m);
    if (root == nullptr) return false;
    constexpr std::int32_t primary_key_macro = 0;
    const opf::value_ref macros = root->read_property(catalog_property::auto_naming_macros);
    const opf::vector_property* list = macros.as_vector();
    if (list == nullptr) return true;
    const auto& elements = list->elements();
    for (std::size_t i = elements.size(); i-- > 0;) {
        const auto* pair = dynamic_cast<const long_string_pair_property*>(elements[i]);
        if (pair != nullptr && pair->value().number == primary_key_macro &&
            !root->delete_vecprop_element(catalog_property::auto_naming_macros, static_cast<std::uint32_t>(i)))
            return false;
    }
    return true;
}

}  // namespace

bool NBXDatabaseMySQL::createDefaultObjects(opf::model* m) {
    opf::object* root = root_of(m);
    if (root == nullptr) return true;
    const auto& character_sets = characterSetNames();
    // A model that has the first character set has had its set-up.
    if (find_child(root, meta_type::character_set, character_sets.front()) != nullptr) return true;
    constexpr std::int32_t innodb = 2;
    if (!root->set_property(catalog_property::engine, opf::int_property(innodb))) return true;
    for (std::string_view name : character_sets) {
        opf::object* set = create_named(root, meta_type::character_set, name);
        if (set == nullptr) return true;  // refused: the caller's transaction decides what stays
        if (name == "latin1" &&
            !root->set_property(catalog_property::mysql_character_set, opf::reference_property(set)))
            return true;
    }
    return true;
}

bool NBXDatabaseSQLServer::createDefaultObjects(opf::model* m) {
    opf::object* root = root_of(m);
    if (root == nullptr || find_child(root, meta_type::filegroup, "PRIMARY") != nullptr) return true;
    opf::object* primary = create_named(root, meta_type::filegroup, "PRIMARY");
    if (primary != nullptr) {
        // The set-up answers true by contract; a refused flag leaves the filegroup as it is.
        [[maybe_unused]] const bool set = primary->set_property(catalog_property::is_default, opf::bool_property(true));
    }
    return true;
}

bool NBXDatabaseDB2::createDefaultObjects(opf::model* m) {
    opf::object* root = root_of(m);
    if (root == nullptr) return true;
    struct built_in {
        std::uint32_t type;
        std::string_view name;
    };
    constexpr built_in defaults[] = {
        {meta_type::database_partition_group, "IBMTEMPGROUP"},
        {meta_type::database_partition_group, "IBMDEFAULTGROUP"},
        {meta_type::bufferpool, "IBMDEFAULTBP"},
    };
    for (const built_in& d : defaults) {
        bool created = false;
        ensure_built_in(root, d.type, d.name, created);
    }
    return true;
}

bool NBXDatabaseDB2zOS::createDefaultObjects(opf::model* m) {
    opf::object* root = root_of(m);
    if (root == nullptr) return true;
    bool created = false;
    ensure_built_in(root, meta_type::database, "DSNDB04", created);
    opf::object* bufferpool = ensure_built_in(root, meta_type::bufferpool, "BP0", created);
    if (created) {
        for (std::uint32_t p : {catalog_property::default_bufferpool, catalog_property::default_index_bufferpool,
                                catalog_property::default_lob_bufferpool})
            if (!root->set_property(p, opf::reference_property(bufferpool))) break;
    }
    opf::object* storage_group = ensure_built_in(root, meta_type::storage_group, "SYSDEFLT", created);
    if (created) {
        [[maybe_unused]] const bool set =
            root->set_property(catalog_property::default_storage_group, opf::reference_property(storage_group));
    }
    constexpr std::int32_t unicode = 3;
    // The set-up answers true by contract, whatever a pre-set hook decides.
    [[maybe_unused]] const bool set = root->set_property(catalog_property::encoding_scheme, opf::int_property(unicode));
    return true;
}

bool NBXDatabase::applyDatabaseKindDefaults(std::uint32_t kind, opf::model* m) {
    if (NBXDatabaseMySQL::isMySQLDatabase(kind)) {
        if (!remove_primary_key_name_macro(m)) return false;
        return NBXDatabaseMySQL::createDefaultObjects(m);
    }
    if (NBXDatabaseSQLServer::isSQLServerDatabase(kind)) return NBXDatabaseSQLServer::createDefaultObjects(m);
    if (NBXDatabaseDB2::isDB2Database(kind)) return NBXDatabaseDB2::createDefaultObjects(m);
    if (NBXDatabaseDB2zOS::isDB2zOSDatabase(kind)) return NBXDatabaseDB2zOS::createDefaultObjects(m);
    return true;  // the other families have no set-up
}

}  // namespace nbx
