// The hooks of schema generation option sets: the options a new set starts
// with, the computed values of the options a set leaves unset, and the
// options that follow one another while the user edits a set.

#include "hooks/views/schema_gen_option_set.h"

#include <initializer_list>

#include "nbx/database.h"
#include "nbx/model.h"
#include "nbx/property_access.h"
#include "nbx/schema_gen_options.h"
#include "nbx/util.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "sqlgen/schema_gen_option_ids.h"

namespace nbx::views {
namespace {

namespace option = schema_gen_option;

// Options every new set has on.
constexpr std::uint32_t on_in_every_set[] = {
    option::create_tables, option::create_indexes,     option::generate_pk,        option::pk_constraint_name,
    option::pk_storage,    option::generate_uk,        option::uk_constraint_name, option::uk_storage,
    option::generate_fk,   option::fk_constraint_name, option::fk_index,           option::comments,
    option::headers,       option::pre_scripts,        option::post_scripts};

// Options a new set has on where the model's database kind has them.
constexpr std::uint32_t on_where_the_database_has_them[] = {298, 277, 269,  1045, 275, 279, 281,  283, 285,
                                                            287, 289, 291,  243,  458, 293, 1373, 271, 1293,
                                                            973, 913, 1019, 706,  708, 716, 762,  766};

// The drop options an alter-script set turns on.
constexpr std::uint32_t on_in_alter_sets[] = {option::drop_tables,    option::drop_pk,       option::drop_uk,
                                              option::drop_fk,        option::drop_indexes,  option::drop_views,
                                              option::drop_synonyms,  option::drop_triggers, option::drop_procedures,
                                              option::drop_functions, option::schema_names};

bool set_on(opf::object* set, std::uint32_t property) { return set->set_property(property, opf::bool_property(true)); }

bool has_local(const opf::object* set, std::uint32_t property) { return set->has_local_property(property); }

// Deletes the set's own values of the options.
bool delete_local(opf::object* set, std::initializer_list<std::uint32_t> properties) {
    for (const std::uint32_t property : properties)
        if (has_local(set, property) && !set->delete_property(property)) return false;
    return true;
}

// In an alter-script set one of a pair stays on: when neither reads true,
// `restore` is set.
bool keep_one_on(opf::object* set, std::uint32_t first, std::uint32_t second, std::uint32_t restore) {
    if (!nbx::NBXSchemaGenOptionSet::isAlterScriptSchemaGenOptionSet(set) || NBXUtil::boolProp(set, first) ||
        NBXUtil::boolProp(set, second))
        return true;
    return set_on(set, restore);
}

std::uint32_t database_kind(const opf::object* set) { return NBXModel::databaseType(set->model()); }

bool is_defined_or_marked(const opf::object* set, std::uint32_t property) {
    return opf::defines_property(set, property) || set->is_not_inheritable(property);
}

// The hooks change the set the user changed, not the sets that inherit the
// value from it: those keep inheriting.
bool is_origin(const opf::object* o, const opf::object* originator) { return originator == nullptr || originator == o; }

}  // namespace

bool NBXSchemaGenOptionSet::ns_obj_create::do_it(opf::object* o) {
    if (!o->set_property(option::is_alter_script, opf::bool_property(false))) return false;
    for (const std::uint32_t property : on_in_every_set)
        if (!set_on(o, property)) return false;
    if (o->model() == nullptr) return true;
    const std::uint32_t kind = database_kind(o);
    const opf::meta_filter_ptr filter = NBXDatabase::databaseMetaFilter(kind, true);
    const opf::meta_object* meta = o->model()->meta_model().meta_object(o->type());
    if (filter == nullptr || meta == nullptr) return true;
    for (const std::uint32_t property : on_where_the_database_has_them) {
        const opf::meta_property* meta_property = meta->property(property);
        if (meta_property != nullptr && filter->evaluate(*meta_property) && !set_on(o, property)) return false;
    }
    return true;
}

bool NBXSchemaGenOptionSet::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return property_id == option::delim || property_id == option::prog_delim ||
           (property_id >= option::first_ranged_sort_option && property_id <= option::last_ranged_sort_option) ||
           property_id == option::alter_table_new_not_null || property_id == option::create_or_alter_syntax;
}

bool NBXSchemaGenOptionSet::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                    std::unique_ptr<opf::abstract_property>& value) {
    if (property_id == option::delim || property_id == option::prog_delim) {
        if (value == nullptr && o->model() != nullptr) {
            const std::uint32_t kind = database_kind(o);
            value = std::make_unique<opf::string_property>(property_id == option::delim
                                                               ? NBXDatabase::statementDelim(kind)
                                                               : NBXDatabase::statementProgLangDelim(kind));
        }
    } else if (property_id >= option::first_ranged_sort_option && property_id <= option::last_ranged_sort_option) {
        if (!is_defined_or_marked(o, property_id)) value = std::make_unique<opf::short_property>(0);
    } else if (property_id == option::alter_table_new_not_null) {
        if (!is_defined_or_marked(o, property_id)) value = std::make_unique<opf::bool_property>(true);
    } else if (property_id == option::create_or_alter_syntax) {
        if ((value == nullptr || !is_defined_or_marked(o, property_id)) && o->model() != nullptr &&
            NBXDatabase::supportsObjectProperty(database_kind(o), o->type(), property_id))
            value = std::make_unique<opf::bool_property>(true);
    }
    return true;
}

bool NBXSchemaGenOptionSet::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                    const opf::abstract_property* new_value, const opf::shared_value&,
                                                    opf::object* originator, opf::object*) {
    const auto* on = dynamic_cast<const opf::bool_property*>(new_value);
    if (on == nullptr || !on->value() || !is_origin(o, originator)) return true;
    switch (property_id) {
    case option::is_alter_script:
        for (const std::uint32_t drop : on_in_alter_sets)
            if (!set_on(o, drop)) return false;
        return true;
    case option::create_tables: return has_local(o, option::table_storage) || set_on(o, option::table_storage);
    case option::alphabetical_tables:
    case option::generate_fk: return set_on(o, option::fk_with_alter);
    case option::create_indexes: return has_local(o, option::index_storage) || set_on(o, option::index_storage);
    case option::create_mview_logs:
        return has_local(o, option::mview_log_storage) || set_on(o, option::mview_log_storage);
    case option::generate_pk: return delete_local(o, {option::pk_index});
    case option::pk_index: return delete_local(o, {option::generate_pk});
    case option::generate_uk: return delete_local(o, {option::uk_index});
    case option::uk_index: return delete_local(o, {option::generate_uk});
    default: return true;
    }
}

bool NBXSchemaGenOptionSet::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                       const opf::shared_value&, opf::object* originator) {
    if (!is_origin(o, originator)) return true;
    switch (property_id) {
    case option::fk_with_alter:
        return !has_local(o, option::generate_fk) || delete_local(o, {option::alphabetical_tables});
    case option::create_tables: return delete_local(o, {option::alphabetical_tables, option::table_storage});
    case option::create_indexes: return delete_local(o, {option::index_storage});
    case option::generate_pk:
        return delete_local(o, {option::pk_constraint_name, option::pk_with_alter, option::pk_storage}) &&
               keep_one_on(o, option::generate_pk, option::pk_index, option::pk_index);
    case option::generate_uk:
        return delete_local(o, {option::uk_constraint_name, option::uk_with_alter, option::uk_storage}) &&
               keep_one_on(o, option::generate_uk, option::uk_index, option::uk_index);
    case option::generate_fk:
        return delete_local(o, {option::fk_constraint_name, option::fk_with_alter, option::fk_model_subset_only});
    case option::pk_index: return keep_one_on(o, option::generate_pk, option::pk_index, option::generate_pk);
    case option::uk_index: return keep_one_on(o, option::generate_uk, option::uk_index, option::generate_uk);
    case option::fk_index: return keep_one_on(o, option::generate_fk, option::fk_index, option::generate_fk);
    default: return true;
    }
}

}  // namespace nbx::views
