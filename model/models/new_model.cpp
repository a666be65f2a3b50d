// The set-up of a new model, run by the create hook of its root inside the
// framework's "New Model" transaction. The steps run in a fixed order:
// later steps read what earlier ones made (the theme reads the diagram
// template, the database defaults read the theme).

#include "models/new_model.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "hooks/columns/column_check_constraint_domain.h"
#include "hooks/columns/column_domain.h"
#include "hooks/columns/domain.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/diagrams/displayed_contents_domain.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/diagrams/model_view_domain.h"
#include "models/explorer_lists.h"
#include "models/model_ids.h"
#include "nbx/completeness_manager.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/domain_values.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_filters.h"
#include "nbx/scripts.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/value_read.h"

namespace nbx {

std::uint32_t NBXModel::m_defaultDatabaseType = 306;

namespace new_model {
namespace {

namespace property = model_ops::property;

// Root properties that hold the default templates.
constexpr std::uint32_t default_column_template = 91;
constexpr std::uint32_t default_view_column_template = 95;
constexpr std::uint32_t default_index_template = 164;
constexpr std::uint32_t default_table_template = 104;
constexpr std::uint32_t default_view_template = 177;
constexpr std::uint32_t default_diagram_template = 188;
constexpr std::uint32_t default_relation_template = 222;
constexpr std::uint32_t default_type_attribute_template = 163;
constexpr std::uint32_t default_graphics_theme = 611;
constexpr std::uint32_t default_column_check_template = 720;
constexpr std::uint32_t default_table_check_template = 721;
constexpr std::uint32_t default_default_template = 812;
constexpr std::uint32_t default_displayed_contents_template = 1181;
constexpr std::uint32_t default_explorer_list_template = 1214;
// Properties of the templates and themes set here.
constexpr std::uint32_t theme_of_diagram_template = 610;
constexpr std::uint32_t diagram_template_of_theme = 612;
constexpr std::uint32_t table_organization = 371;
constexpr std::uint32_t not_null = 38;
constexpr std::uint32_t column_datatype = 236;

// Properties the outcome of whose set does not matter: set-up goes on, as
// the model is usable without any one of them (only the notation may fail).
void set(opf::object* o, std::uint32_t id, const opf::abstract_property& value) {
    if (o != nullptr) (void)o->set_property(id, value);
}

void set_reference(opf::object* owner, std::uint32_t id, opf::object* target) {
    set(owner, id, opf::reference_property(target));
}

opf::object* create(std::uint32_t type, opf::object* owner) {
    return opf::framework::instance().create_object(type, owner);
}

opf::object* create_named(std::uint32_t type, opf::object* owner, const std::string& name) {
    opf::object* o = create(type, owner);
    set(o, property::name, opf::string_property(name));
    return o;
}

// The shared initialiser of the templates a model always has.
void make_built_in(opf::object* template_object) {
    set(template_object, property::built_in, opf::bool_property(true));
    set(template_object, property::name, opf::string_property("<default>"));
    set(template_object, property::can_not_be_deleted, opf::bool_property(true));
}

opf::object* create_built_in(std::uint32_t type, opf::object* root, std::uint32_t default_property) {
    opf::object* o = create(type, root);
    make_built_in(o);
    set_reference(root, default_property, o);
    return o;
}

void set_unique_name_options(opf::object* root, std::uint32_t kind) {
    std::vector<NBXUniqueNameOption> records;
    NBXDatabase::defaultUniqueNameOptions(kind, records);
    opf::vector_property options;
    for (const NBXUniqueNameOption& record : records) options.push_back(new unique_name_option_property(record));
    set(root, property::unique_name_options, options);
}

opf::object* create_theme(opf::object* root, opf::object* diagram_template) {
    opf::object* theme = create(meta_type::graphics_theme, root);
    set_reference(theme, diagram_template_of_theme, diagram_template);
    set_reference(diagram_template, theme_of_diagram_template, theme);
    return theme;
}

void create_script_tree(opf::object* root) {
    opf::object* scripts = create_named(meta_type::script_category, root, "Scripts");
    set(scripts, property::built_in, opf::bool_property(true));
    if (scripts != nullptr && opf::child_by_name(scripts, "User Defined", meta_type::script_category, true) == nullptr)
        create_named(meta_type::script_category, scripts, "User Defined");
    opf::object* global = create_named(meta_type::script, scripts, "GlobalNamespace");
    set(global, property::database_script, opf::bool_property(false));
    set(global, property::external_script, opf::bool_property(true));
    set(global, property::built_in, opf::bool_property(true));
    // A folder the user has not made yet is no fault of the new model.
    std::string error;
    if (scripts != nullptr) (void)NBXScriptCat::loadUserDefinedScripts(scripts, error);
}

void create_default_templates(opf::object* root) {
    create_built_in(meta_type::column_template, root, default_column_template);
    opf::object* table_template = create_built_in(meta_type::table_template, root, default_table_template);
    set(table_template, table_organization, opf::short_property(1));  // shown as "HEAP"
    create_built_in(meta_type::default_template, root, default_default_template);
    opf::object* relation_template = create(meta_type::relation_template, root);
    for (const std::uint32_t id : {1254u, 539u, 542u, 545u})
        set(relation_template, id, opf::short_property(id == 1254 || id == 539 ? 1 : 0));
    make_built_in(relation_template);
    set_reference(root, default_relation_template, relation_template);
    create_built_in(meta_type::column_check_constraint_template, root, default_column_check_template);
    create_built_in(meta_type::table_check_constraint_template, root, default_table_check_template);
    create_built_in(meta_type::explorer_list_template, root, default_explorer_list_template);
    opf::object* attribute_template =
        create_built_in(meta_type::type_attribute_template, root, default_type_attribute_template);
    set(attribute_template, not_null, opf::bool_property(false));
    // The built-in column and check constraint templates take their initial values.
    opf::object* column_template = opf::value_of<opf::object*>(*root, default_column_template, nullptr);
    (void)columns::NBXColumnDomain::initializeAsDefault(column_template);
    for (const std::uint32_t check_template : {default_column_check_template, default_table_check_template})
        (void)columns::initializeDefaultCheckConstraint(opf::value_of<opf::object*>(*root, check_template, nullptr));
    // The type-attribute template takes the column template's datatype (a
    // set only where it does not read that datatype already).
    std::string datatype;
    if (attribute_template != nullptr && column_template != nullptr &&
        column_template->get_property_as_string(column_datatype, datatype) && !datatype.empty())
        (void)database_objects::NBXTypeUser::setDatatypeFromString(attribute_template, datatype,
                                                                   NBXModel::databaseType(root->model()));
}

}  // namespace

opf::object* createBuiltinType(opf::model* m, const NBXMetaDatatype& datatype) {
    opf::object* root = m->as_object();
    opf::object* type = create(meta_type::type, root);
    if (type == nullptr) return nullptr;
    set(type, property::meta_datatype, meta_datatype_property(datatype));
    set(type, property::type_kind, opf::int_property(1));
    set(type, property::built_in, opf::bool_property(true));
    if (datatype.internal()) set(type, property::internal, opf::bool_property(true));
    set(type, property::name, opf::string_property(datatype.name()));
    set(type, property::not_displayed, opf::bool_property(true));
    set(type, property::can_not_be_deleted, opf::bool_property(true));
    set(type, property::allow_special_chars, opf::bool_property(true));
    if (!datatype.owner().empty()) {
        opf::object* schema = NBXModel::schema(m, datatype.owner());
        if (schema == nullptr) {
            schema = create_named(meta_type::schema, root, datatype.owner());
            if (NBXDatabase::isSystemSchema(NBXModel::databaseType(m), datatype.owner().c_str()))
                set(schema, 76, opf::bool_property(false));  // 76 Generate
        }
        set_reference(type, property::schema, schema);
    }
    return type;
}

namespace {

// The model's Types by name ignoring case, the first of each name: one walk
// over the root's Types however long the catalog.
class types_by_name {
public:
    explicit types_by_name(opf::object* root) {
        std::vector<opf::object*> types;
        opf::children_by_type(root, types, meta_type::type);
        for (opf::object* type : types) {
            std::string name;
            if (!type->get_property_as_string(property::name, name)) continue;
            opf::lower_case(name);
            by_name_.emplace(std::move(name), type);
        }
    }
    opf::object* find(std::string name) const {
        opf::lower_case(name);
        const auto found = by_name_.find(name);
        return found != by_name_.end() ? found->second : nullptr;
    }

private:
    std::unordered_map<std::string, opf::object*> by_name_;
};

// A Type the previous catalog made too: only its schema follows the new owner.
void keepBuiltinType(opf::model* m, opf::object* type, const NBXMetaDatatype& datatype) {
    if (datatype.owner().empty()) {
        if (type->has_local_property(property::schema)) (void)type->delete_property(property::schema);
        return;
    }
    opf::object* schema = NBXModel::schema(m, datatype.owner());
    if (schema == nullptr) schema = create_named(meta_type::schema, m->as_object(), datatype.owner());
    if (opf::value_of<opf::object*>(*type, property::schema, nullptr) != schema)
        set_reference(type, property::schema, schema);
}

// The catalog is taken out of the read (a copy only when the database holds
// its own), as Types are made while it is walked.
std::unique_ptr<opf::abstract_property> catalogOf(const opf::object* database) {
    return database != nullptr ? database->read_property(property::database_datatype).take_copy() : nullptr;
}

}  // namespace

void syncBuiltinTypes(opf::model* m, const opf::object* database, const opf::object* previous) {
    const std::unique_ptr<opf::abstract_property> catalog = catalogOf(database);
    const auto* list = dynamic_cast<const opf::vector_property*>(catalog.get());
    if (list == nullptr) return;
    const std::unique_ptr<opf::abstract_property> previous_catalog = catalogOf(previous);
    const auto* previous_list = dynamic_cast<const opf::vector_property*>(previous_catalog.get());
    std::unique_ptr<types_by_name> existing;
    for (const opf::abstract_property* element : list->elements()) {
        const auto* datatype = dynamic_cast<const meta_datatype_property*>(element);
        if (datatype == nullptr) continue;
        if (previous_list != nullptr) {
            if (existing == nullptr) existing = std::make_unique<types_by_name>(m->as_object());
            opf::object* type = existing->find(datatype->value().name());
            NBXMetaDatatype previous_datatype;
            // A built-in Type an earlier version of the family left behind
            // is the same datatype again, never a second Type of that name.
            const bool kept = findDatatype(previous_list, datatype->value().name(), previous_datatype, true) ||
                              (type != nullptr && opf::value_of<bool>(*type, property::built_in, false));
            if (kept) {
                if (type != nullptr) keepBuiltinType(m, type, datatype->value());
                continue;
            }
        }
        createBuiltinType(m, datatype->value());
    }
}

namespace {

// The templates only some database kinds have, each with the root property
// that names it; the kind has one when the root's property exists in it.
struct kind_template {
    std::uint32_t type;
    std::uint32_t default_property;
};
constexpr kind_template kind_templates[] = {
    {meta_type::mview_column_template, 96},
    {meta_type::tablespace_template, 103},
    {meta_type::materialized_view_template, 101},
    {meta_type::materialized_view_log_template, 379},
    {meta_type::sequence_template, 654},
    {meta_type::lob_storage_template, 832},
    {meta_type::pgsql_sequence_template, 1027},
    {meta_type::role_template, 1296},
    {meta_type::user_template, 1298},
    {meta_type::synonym_template, 1354},
    {meta_type::profile_template, 1372},
};

// Makes the model's templates of the kind-dependent types match what the
// kind has: a missing one is made, one the kind lacks is deleted (objects
// inheriting from it lose that link with it). The kind has the template
// when it has both the root's property that names it and its type: the
// users' and roles' templates are named by a property every kind has, yet
// a model holds only what its kind may hold (a change of database deletes
// everything else).
void ensureKindTemplates(opf::model* m, const opf::meta_filter& in_kind) {
    opf::object* root = m->as_object();
    const opf::meta_model& meta = opf::framework::instance().meta_model();
    const opf::meta_object* root_meta = meta.meta_object(root->type());
    if (root_meta == nullptr) return;
    for (const kind_template& wanted : kind_templates) {
        const opf::meta_property* holder = root_meta->property(wanted.default_property);
        const opf::meta_object* template_meta = meta.meta_object(wanted.type);
        opf::object* existing = NBXModel::defaultDomain(m, wanted.type);
        if (holder == nullptr || template_meta == nullptr || !in_kind.evaluate(*holder) ||
            !in_kind.evaluate(*template_meta)) {
            // A template that stays (its deletion refused) does no harm: the
            // kind's objects that could take it do not exist.
            if (existing != nullptr) (void)opf::framework::instance().delete_object(existing);
            continue;
        }
        if (existing != nullptr) continue;
        opf::object* made = create(wanted.type, root);
        if (made == nullptr) continue;
        (void)columns::initializeBuiltinTemplateOfType(made, wanted.type);
        set_reference(root, wanted.default_property, made);
    }
}

}  // namespace

// The templates of the kind: view, view-column and index templates unless
// the model is logical or conceptual, and the templates of the types only
// some kinds have.
void ensureDefaultTemplates(opf::model* m, std::uint32_t kind) {
    opf::object* root = m->as_object();
    const opf::meta_filter_ptr in_kind = NBXModel::shouldBeInModelFilter(kind);
    // The graphics templates of the kind, in the default and the "Printer
    // Friendly" theme.
    diagrams::NBXDrawableDomain::ensureDatabaseDomains(
        m, opf::value_of<opf::object*>(*root, default_graphics_theme, nullptr), in_kind.get());
    if (kind != meta_type::logical && kind != meta_type::conceptual) {
        const auto ensure = [&](std::uint32_t type, std::uint32_t default_property) {
            if (opf::value_of<opf::object*>(*root, default_property, nullptr) == nullptr)
                create_built_in(type, root, default_property);
        };
        ensure(meta_type::view_template, default_view_template);
        ensure(meta_type::view_column_template, default_view_column_template);
        ensure(meta_type::index_template, default_index_template);
    }
    if (in_kind != nullptr) ensureKindTemplates(m, *in_kind);
    // A refusal leaves the template as it was read.
    (void)columns::NBXColumnDomain::restoreDefaultDatatype(
        opf::value_of<opf::object*>(*root, default_column_template, nullptr));
}

bool applyDatabaseDefaults(opf::model* m, std::uint32_t kind, const opf::meta_filter* filter) {
    if (!explorer_lists::ensureExplorerLists(m, filter)) return false;
    ensureDefaultTemplates(m, kind);
    // The per-kind extras of the database catalog: the MySQL key-name macro
    // and the built-in objects of MySQL, SQL Server and DB2.
    if (!NBXDatabase::applyDatabaseKindDefaults(kind, m)) return false;
    opf::object* root = m->as_object();
    const opf::meta_object* option_set_type = m->meta_model().meta_object(meta_type::schema_gen_option_set);
    if (option_set_type == nullptr || !NBXModelFilters::instance().metaFilter(kind)->evaluate(*option_set_type) ||
        root->num_children_of_type(meta_type::schema_gen_option_set) != 0)
        return true;
    const bool quote_names = NBXDatabaseAccess::isAccessDatabase(kind) || kind == meta_type::odbc;
    opf::object* forward = create(meta_type::schema_gen_option_set, root);
    set(forward, property::can_not_be_deleted, opf::bool_property(true));
    set_reference(root, property::current_forward_option_set, forward);
    set(forward, property::name, opf::string_property("Default Schema Gen Options"));
    opf::object* alter = create(meta_type::schema_gen_option_set, root);
    set(alter, property::can_not_be_deleted, opf::bool_property(true));
    set(alter, property::name, opf::string_property("Alter Script Schema Gen Options"));
    set(alter, property::is_alter_script_option_set, opf::bool_property(true));
    set_reference(root, property::current_alter_option_set, alter);
    if (quote_names) {
        set(forward, property::quote_names, opf::bool_property(true));
        set(alter, property::quote_names, opf::bool_property(true));
    }
    return true;
}

opf::object* createPrinterFriendlyTheme(opf::model* m) {
    opf::object* root = m->as_object();
    opf::object* printer_template = create(meta_type::diagram_template, root);
    (void)diagrams::NBXModelViewDomain::initializePrinterFriendly(printer_template);
    opf::object* printer_friendly = create_theme(root, printer_template);
    set(printer_friendly, property::name, opf::string_property("Printer Friendly"));
    diagrams::NBXDrawableDomain::createPrinterFriendlyDomains(m, printer_friendly);
    return printer_friendly;
}

bool setUpNewModel(opf::object* root) {
    opf::model* m = root->model();
    std::uint32_t kind = NBXModel::m_defaultDatabaseType;
    if (!NBXDatabase::isDatabaseObject(kind)) kind = NBXDatabase::defaultType;

    set(root, property::notation, opf::short_property(0));
    set_unique_name_options(root, kind);
    set(root, property::name_case, opf::int_property(0));
    registerWithScriptCaches(m);
    create_script_tree(root);
    if (opf::object* database = NBXModel::createAndSetDatabase(m, kind)) {
        // Setting the database has set up its script category (the root's hook).
        syncBuiltinTypes(m, database, nullptr);
    }

    opf::object* perspectives = create(meta_type::perspective_template, root);
    diagrams::NBXDisplayedContentsDomain::initializeDefaultDisplayedTypes(perspectives);
    set_reference(root, default_displayed_contents_template, perspectives);
    diagrams::NBXDisplayedContentsDomain::createStandardPerspectives(root);
    opf::object* diagram_template = create(meta_type::diagram_template, root);
    (void)diagrams::NBXModelViewDomain::initializeDefaultTemplate(diagram_template);
    set_reference(root, default_diagram_template, diagram_template);
    opf::object* theme = create_theme(root, diagram_template);
    make_built_in(theme);
    set_reference(root, default_graphics_theme, theme);
    diagrams::NBXModelSubset::initializeAsMain(create(meta_type::model_subset, root));
    diagrams::NBXDrawableDomain::createDefaultDomains(m, theme);
    (void)createPrinterFriendlyTheme(m);

    create_default_templates(root);
    // Its answer does not stop the set-up: a model without some list still opens.
    (void)applyDatabaseDefaults(m, kind, nullptr);
    set(root, property::sync_column_physical_order, opf::bool_property(true));
    NBXCompletenessManager::instance().registerModel(m);

    const std::int32_t notation = NBXModel::getIntPref("Settings", "Notation", 0);
    if (notation != NBXModel::notation(root) && !NBXModel::setNotation(root, static_cast<NBXModel::NOTATION>(notation)))
        return false;
    // Macro kind 8 names the foreign-key column.
    (void)root->append_vecprop_element(property::auto_naming_macros,
                                       long_string_pair_property(NBXLongStringPair{8, "%ParentTable_%ParentColumn"}));
    createThemePreviewSubset(root);
    return true;
}

}  // namespace new_model

opf::object* NBXModel::createAndSetDatabase(opf::model* m, std::uint32_t kind) {
    if (m == nullptr) return nullptr;
    opf::object* current = database(m);
    if (databaseType(m) == kind) return current;
    opf::object* root = m->as_object();
    opf::object* created = opf::framework::instance().create_object(kind, root);
    if (created == nullptr) return nullptr;
    return root->set_property(model_ops::property::current_database, opf::reference_property(created)) ? created
                                                                                                       : nullptr;
}

}  // namespace nbx
