#include "hooks/database_objects/sqs_dataspace_user.h"

#include <memory>

#include "hooks/database_objects/oracle_partitionable_object.h"
#include "hooks/tables/table.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "tables/property_dependency.h"

namespace nbx::database_objects {
namespace {

namespace dataspace_prop {
constexpr std::uint32_t partitioning_key_column = 385;
constexpr std::uint32_t index_key = 313;
constexpr std::uint32_t clustered = 689;
constexpr std::uint32_t dataspace = 737;
constexpr std::uint32_t textimage_filegroup = 738;
constexpr std::uint32_t filestream_dataspace = 757;
constexpr std::uint32_t use_default_filegroup = 758;
constexpr std::uint32_t use_default_textimage_filegroup = 759;
constexpr std::uint32_t use_default_filestream_filegroup = 760;
constexpr std::uint32_t default_filegroup = 734;
constexpr std::uint32_t default_filestream_filegroup = 1234;
}  // namespace dataspace_prop

namespace dp = dataspace_prop;

constexpr std::uint32_t generic_database_kind = 34;

bool isTableLike(std::uint32_t type) {
    return type == meta_type::table || type == meta_type::materialized_view || type == meta_type::internal_table ||
           type == meta_type::type_table;
}

std::uint32_t dataspaceKind(const opf::object* o) {
    const std::uint32_t kind = NBXObject::databaseType(o);
    return kind != 0 ? kind : generic_database_kind;
}

bool namesPartitionScheme(const opf::object* o) {
    const opf::object* target = NBXSQSDataspaceUser::dataspace(o);
    return target != nullptr && target->type() == meta_type::partition_scheme;
}

bool textImageAllowed(const opf::object* o) {
    if (namesPartitionScheme(o)) return false;
    if (isTableLike(o->type())) return tables::NBXTable::hasLargeValueColumns(o);
    return o->type() != meta_type::index;
}

bool filestreamAllowed(const opf::object* o) {
    if (!NBXDatabaseSQLServer::isSQLServer2008(dataspaceKind(o))) return false;
    switch (o->type()) {
    case meta_type::index:
        if (o->has_property(dp::index_key)) return false;
        return NBXObject::boolProp(o, dp::clustered, false);
    case meta_type::index_template: return NBXObject::boolProp(o, dp::clustered, false);
    default: return isTableLike(o->type()) && tables::NBXTable::hasFilestreamColumns(o);
    }
}

bool dataspaceDecides(opf::object* o, std::uint32_t property_id) {
    return NBXSQSDataspaceUser::allowsPropToBeSet(o, property_id);
}

bool partitionableObjectOnly(opf::object* o, std::uint32_t) {
    return NBXOraclePartitionableObject::isOraclePartitionableObject(o);
}

const NBXPropertyDependency::rule_table& dataspaceRules() {
    using NBXPropertyDependency::mutually_exclusive_dependency_rule;
    using NBXPropertyDependency::simple_dependency_rule;
    static const NBXPropertyDependency::rule_table rules = [] {
        NBXPropertyDependency::rule_table table;
        table.add_rule(dp::dataspace,
                       std::make_unique<simple_dependency_rule>(dp::textimage_filegroup, &dataspaceDecides));
        table.add_rule(dp::dataspace, std::make_unique<simple_dependency_rule>(
                                          dp::partitioning_key_column, &dataspaceDecides, &partitionableObjectOnly));
        const auto exclusive = [&table](std::uint32_t trigger, std::uint32_t dependent) {
            table.add_rule(trigger, std::make_unique<mutually_exclusive_dependency_rule>(dependent));
        };
        exclusive(dp::dataspace, dp::use_default_filegroup);
        exclusive(dp::use_default_filegroup, dp::dataspace);
        exclusive(dp::textimage_filegroup, dp::use_default_textimage_filegroup);
        exclusive(dp::use_default_textimage_filegroup, dp::textimage_filegroup);
        exclusive(dp::filestream_dataspace, dp::use_default_filestream_filegroup);
        exclusive(dp::use_default_filestream_filegroup, dp::filestream_dataspace);
        return table;
    }();
    return rules;
}

// The flag that says a dataspace property uses the model's default; 0 for others.
std::uint32_t useDefaultFlagOf(std::uint32_t property_id) {
    switch (property_id) {
    case dp::dataspace: return dp::use_default_filegroup;
    case dp::textimage_filegroup: return dp::use_default_textimage_filegroup;
    case dp::filestream_dataspace: return dp::use_default_filestream_filegroup;
    default: return 0;
    }
}

// The model-wide default a dataspace property shows; 0 for the flags.
std::uint32_t modelDefaultOf(std::uint32_t property_id) {
    switch (property_id) {
    case dp::dataspace:
    case dp::textimage_filegroup: return dp::default_filegroup;
    case dp::filestream_dataspace: return dp::default_filestream_filegroup;
    default: return 0;
    }
}

// The dataspace property a flag stands for; 0 for others.
std::uint32_t dataspaceOfFlag(std::uint32_t property_id) {
    switch (property_id) {
    case dp::use_default_filegroup: return dp::dataspace;
    case dp::use_default_textimage_filegroup: return dp::textimage_filegroup;
    case dp::use_default_filestream_filegroup: return dp::filestream_dataspace;
    default: return 0;
    }
}

bool holdsReference(const opf::abstract_property* value) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(value);
    return reference != nullptr && reference->value() != nullptr;
}

}  // namespace

bool NBXSQSDataspaceUser::isSQSDataspaceUser(std::uint32_t type) {
    switch (type) {
    case meta_type::table:
    case meta_type::materialized_view:
    case meta_type::table_template:
    case meta_type::materialized_view_template:
    case meta_type::internal_table:
    case meta_type::type_table:
    case meta_type::index:
    case meta_type::view:
    case meta_type::index_template:
    case meta_type::view_template:
    case meta_type::internal_view: return true;
    default: return false;
    }
}

bool NBXSQSDataspaceUser::isSQSDataspaceUser(const opf::object* o) {
    return o != nullptr && isSQSDataspaceUser(o->type());
}

opf::object* NBXSQSDataspaceUser::dataspace(const opf::object* o) { return NBXObject::referenceProp(o, dp::dataspace); }

bool NBXSQSDataspaceUser::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return false;
    switch (property_id) {
    case dp::partitioning_key_column:
        return !NBXDatabaseSQLServer::isSQLServerDatabase(dataspaceKind(o)) || namesPartitionScheme(o);
    case dp::textimage_filegroup: return textImageAllowed(o);
    case dp::filestream_dataspace: return filestreamAllowed(o);
    default: return true;
    }
}

std::string NBXSQSDataspaceUser::displayText(const opf::object* o, std::uint32_t property_id, const std::string& text,
                                             const opf::abstract_property* value) {
    const std::uint32_t flag = useDefaultFlagOf(property_id);
    if (o == nullptr || flag == 0 || holdsReference(value)) return text;
    return NBXObject::boolProp(o, flag, false) ? std::string("\"default\"") : text;
}

bool NBXSQSDataspaceUser::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                  const opf::abstract_property*, const opf::shared_value&, opf::object*,
                                                  opf::object*) {
    return dataspaceRules().apply_rules(o, property_id);
}

bool NBXSQSDataspaceUser::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                     const opf::shared_value&, opf::object*) {
    return dataspaceRules().apply_rules(o, property_id);
}

bool NBXSQSDataspaceUser::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    return dataspaceRules().check_rules(o, new_parent);
}

// Every placement is valid; the rules keep it consistent as it changes.
bool NBXSQSDataspaceUser::ns_validate::do_it(opf::object*, std::string&) { return true; }

bool NBXSQSDataspaceUser::ns_post_prop_get_as_string_semantic::do_it(opf::object* o, std::uint32_t property_id,
                                                                     std::string& text, opf::shared_value& value) {
    if (useDefaultFlagOf(property_id) != 0) text = displayText(o, property_id, text, value.get());
    return true;
}

bool NBXSQSDataspaceUser::ns_post_prop_get_as_string_semantic::shows_missing_value(std::uint32_t property_id) const {
    return useDefaultFlagOf(property_id) != 0;
}

bool NBXSQSDataspaceUser::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                                  const opf::shared_value&, bool, opf::object*) {
    return dataspaceRules().apply_rules(o, property_id);
}

bool NBXSQSDataspaceUser::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return !value_found && (modelDefaultOf(property_id) != 0 || dataspaceOfFlag(property_id) != 0);
}

// Unset placements show the model's default filegroups, and an object that
// names no dataspace of its own uses the default one.
bool NBXSQSDataspaceUser::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                  std::unique_ptr<opf::abstract_property>& value) {
    if (value != nullptr || o->is_not_inheritable(property_id)) return true;
    if (const std::uint32_t model_default = modelDefaultOf(property_id); model_default != 0) {
        const opf::object* root = o->model() != nullptr ? o->model()->as_object() : nullptr;
        if (opf::object* filegroup = NBXObject::referenceProp(root, model_default))
            value = std::make_unique<opf::reference_property>(filegroup);
        return true;
    }
    if (const std::uint32_t own = dataspaceOfFlag(property_id); own != 0 && !o->has_local_property(own))
        value = std::make_unique<opf::bool_property>(true);
    return true;
}

}  // namespace nbx::database_objects
