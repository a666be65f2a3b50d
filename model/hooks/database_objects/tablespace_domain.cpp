#include "hooks/database_objects/tablespace_domain.h"

#include <memory>
#include <vector>

#include "catalog/oracle_storage_ids.h"
#include "hooks/database_objects/common_oracle_storage.h"
#include "hooks/database_objects/db2_zos_using_free_gbp_cache.h"
#include "hooks/database_objects/oracle_segment_attributes.h"
#include "hooks/database_objects/storage_object_ids.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/property_dependency.h"

namespace nbx::database_objects {

using NBXPropertyDependency::mutually_exclusive_dependency_rule;
using NBXPropertyDependency::rule;
using NBXPropertyDependency::rule_table;
using NBXPropertyDependency::simple_dependency_rule;

namespace {

constexpr std::int16_t managed_by_automatic_storage = 1;
constexpr std::int16_t managed_by_system = 2;
constexpr std::int16_t managed_by_database = 3;
constexpr std::int16_t db2_large = 1;
constexpr std::int16_t db2_regular = 2;  // LOB on DB2 for z/OS
constexpr std::int16_t tablespace_domain_db2_system_temporary = 3;
constexpr std::int16_t db2_user_temporary = 4;
constexpr std::int16_t using_stogroup = 2;
constexpr std::int32_t status_online = 1;

std::int16_t db2TablespaceType(const opf::object* o) {
    return NBXObject::shortProp(o, storage_prop::db2_tablespace_type, 0);
}
std::int16_t managedBy(const opf::object* o) { return NBXObject::shortProp(o, storage_prop::managed_by, 0); }

opf::object* rootOf(const opf::object* o) { return o->model() != nullptr ? o->model()->as_object() : nullptr; }

// Whether automatic resizing is out of the question: system-managed, or an
// automatic-storage temporary tablespace. An undetermined answer is no.
bool resizeRefused(const opf::object* o) {
    switch (managedBy(o)) {
    case managed_by_system: return true;
    case managed_by_automatic_storage: {
        const std::int16_t type = db2TablespaceType(o);
        return type == tablespace_domain_db2_system_temporary || type == db2_user_temporary;
    }
    default: return false;
    }
}

bool tablespaceDecides(opf::object* o, std::uint32_t property_id) {
    return NBXTablespaceDomain::allowsPropToBeSet(o, property_id);
}

bool tablespaceUsesStorageClause(NBXTablespaceDomain::EXTENT_MGMT extents, NBXTablespaceDomain::TYPE type) {
    return extents == NBXTablespaceDomain::Dictionary && type != NBXTablespaceDomain::Temporary;
}

// The STORAGE clause exists only for dictionary-managed tablespaces that are
// not temporary.
class tablespace_storage_dependency_rule final : public rule {
public:
    bool apply(opf::object* o, std::uint32_t) const override {
        return NBXCommonOracleStorage::allowAllProps(o,
                                                     NBXTablespaceDomain::allowsPropToBeSet(o, storage_prop::compress));
    }
    bool check(opf::object* o, std::uint32_t, opf::object* new_template) const override {
        if (o->has_local_property(storage_prop::extent_management) &&
            o->has_local_property(storage_prop::tablespace_type)) {
            return true;
        }
        const opf::object* extents_from = o->has_local_property(storage_prop::extent_management) ? o : new_template;
        const opf::object* type_from = o->has_local_property(storage_prop::tablespace_type) ? o : new_template;
        if (extents_from == nullptr || type_from == nullptr) return true;
        const auto extents = static_cast<NBXTablespaceDomain::EXTENT_MGMT>(
            NBXObject::intProp(extents_from, storage_prop::extent_management));
        const auto type =
            static_cast<NBXTablespaceDomain::TYPE>(NBXObject::intProp(type_from, storage_prop::tablespace_type));
        if (!tablespaceUsesStorageClause(extents, type)) return true;
        return NBXCommonOracleStorage::allowAllProps(o, true);
    }
};

// BIGFILE and DICTIONARY never hold together; the one changed last wins.
class file_size_and_extent_management_rule final : public rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override {
        const bool bigfile = NBXTablespaceDomain::fileSize(o) == NBXTablespaceDomain::Bigfile;
        const bool dictionary = NBXTablespaceDomain::extentManagement(o) == NBXTablespaceDomain::Dictionary;
        if (!(bigfile && dictionary)) {
            if (!o->set_not_inheritable(storage_prop::file_size, dictionary)) return false;
            // The mark that keeps a template's DICTIONARY from a bigfile
            // tablespace stays while the tablespace is bigfile: lifting it
            // would bring the conflict back, and with it this rule.
            return bigfile || o->set_not_inheritable(storage_prop::extent_management, false);
        }
        const std::uint32_t changed =
            trigger == storage_prop::file_size ? storage_prop::file_size : storage_prop::extent_management;
        const std::uint32_t other =
            changed == storage_prop::file_size ? storage_prop::extent_management : storage_prop::file_size;
        if (o->has_local_property(changed)) {
            if (o->has_local_property(other) && !o->delete_property(other)) return false;
            const bool other_still_conflicts =
                other == storage_prop::extent_management
                    ? NBXTablespaceDomain::extentManagement(o) == NBXTablespaceDomain::Dictionary
                    : NBXTablespaceDomain::fileSize(o) == NBXTablespaceDomain::Bigfile;
            return !other_still_conflicts || o->set_not_inheritable(other, true);
        }
        if (o->has_local_property(other)) return o->set_not_inheritable(changed, true);
        return true;
    }
};

// DB2 LUW: automatic storage has no containers; a system-managed
// tablespace is a regular one.
class db2_tablespace_managed_by_changed_rule final : public rule {
public:
    bool apply(opf::object* o, std::uint32_t) const override {
        if (!NBXDatabaseDB2::isDB2Database(NBXObject::databaseType(o))) return true;
        const std::int16_t managed = managedBy(o);
        if (managed == managed_by_automatic_storage && o->type() == meta_type::tablespace) {
            std::vector<opf::object*> containers;
            opf::children_by_type(o, containers, meta_type::containers);
            for (opf::object* c : containers) {
                if (!opf::framework::instance().delete_object(c)) return false;
            }
            return true;
        }
        if (managed == managed_by_system && db2TablespaceType(o) != db2_regular) {
            return o->set_property(storage_prop::db2_tablespace_type, opf::short_property(db2_regular));
        }
        return true;
    }
};

// DB2 LUW: a large tablespace cannot be system-managed.
class db2_tablespace_type_changed_rule final : public rule {
public:
    bool apply(opf::object* o, std::uint32_t) const override {
        if (!NBXDatabaseDB2::isDB2Database(NBXObject::databaseType(o))) return true;
        if (db2TablespaceType(o) == db2_large && managedBy(o) == managed_by_system) {
            return o->set_property(storage_prop::managed_by, opf::short_property(managed_by_database));
        }
        return true;
    }
};

rule_table buildTablespaceTemplateRules() {
    rule_table rules;
    const auto simple = [&](std::uint32_t trigger, std::initializer_list<std::uint32_t> dependents) {
        for (const std::uint32_t dependent : dependents) {
            rules.add_rule(trigger, std::make_unique<simple_dependency_rule>(dependent, &tablespaceDecides));
        }
    };
    const auto exclusive = [&](std::uint32_t trigger, std::uint32_t dependent) {
        rules.add_rule(trigger, std::make_unique<mutually_exclusive_dependency_rule>(dependent));
    };
    simple(storage_prop::tablespace_type,
           {storage_prop::logging, storage_prop::force_logging, storage_prop::blocksize, storage_prop::offline,
            storage_prop::undo_retention, storage_prop::group, storage_prop::flashback, storage_prop::minimum_extent,
            storage_prop::segment_space_management, storage_prop::compress});
    rules.add_rule(storage_prop::tablespace_type, std::make_unique<tablespace_storage_dependency_rule>());
    simple(storage_prop::extent_management, {storage_prop::allocation_type, storage_prop::segment_space_management,
                                             storage_prop::minimum_extent, storage_prop::compress});
    rules.add_rule(storage_prop::extent_management, std::make_unique<tablespace_storage_dependency_rule>());
    rules.add_rule(storage_prop::extent_management, std::make_unique<file_size_and_extent_management_rule>());
    rules.add_rule(storage_prop::file_size, std::make_unique<file_size_and_extent_management_rule>());
    simple(storage_prop::allocation_type, {storage_prop::uniform_size});
    simple(storage_prop::name, {storage_prop::segment_space_management});
    rules.add_rule(storage_prop::managed_by, std::make_unique<db2_tablespace_managed_by_changed_rule>());
    simple(storage_prop::managed_by, {storage_prop::auto_resize, storage_prop::initial_size,
                                      storage_prop::increase_size, storage_prop::db2_max_size});
    rules.add_rule(storage_prop::db2_tablespace_type, std::make_unique<db2_tablespace_type_changed_rule>());
    simple(storage_prop::db2_tablespace_type,
           {storage_prop::dropped_table_recovery, storage_prop::freepage, storage_prop::pctfree,
            storage_prop::track_mod, storage_prop::encoding_scheme, storage_prop::max_rows, storage_prop::segment_size,
            storage_prop::member_cluster, storage_prop::data_set_size});
    simple(storage_prop::max_partitions, {storage_prop::member_cluster});
    exclusive(storage_prop::max_partitions, storage_prop::num_partitions);
    simple(storage_prop::max_partitions, {storage_prop::data_set_size});
    exclusive(storage_prop::num_partitions, storage_prop::max_partitions);
    simple(storage_prop::num_partitions, {storage_prop::data_set_size});
    exclusive(storage_prop::segment_size, storage_prop::member_cluster);
    exclusive(storage_prop::member_cluster, storage_prop::segment_size);
    return rules;
}

const rule_table& tablespaceTemplateRules() {
    static const rule_table rules = buildTablespaceTemplateRules();
    return rules;
}

// --- computed defaults ---------------------------------------------------------------

using value_ptr = std::unique_ptr<opf::abstract_property>;

value_ptr copyOf(const opf::object* source, std::uint32_t property_id) {
    if (source == nullptr) return nullptr;
    const std::shared_ptr<opf::abstract_property> value = source->get_property(property_id);
    return value ? value_ptr(value->clone()) : nullptr;
}

value_ptr referenceTo(opf::object* target) {
    return target != nullptr ? std::make_unique<opf::reference_property>(target) : nullptr;
}

value_ptr rootChildNamed(const opf::object* o, std::uint32_t type, const char* name) {
    const opf::object* root = rootOf(o);
    return root != nullptr ? referenceTo(opf::child_by_name(root, name, type, true)) : nullptr;
}

value_ptr bufferpoolDefault(const opf::object* o, std::uint32_t kind) {
    if (NBXDatabaseDB2::isDB2Database(kind)) return rootChildNamed(o, meta_type::bufferpool, "IBMDEFAULTBP");
    if (!NBXDatabaseDB2zOS::isDB2zOSDatabase(kind)) return nullptr;
    const opf::object* root = rootOf(o);
    if (db2TablespaceType(o) == db2_regular) return copyOf(root, storage_prop::default_lob_bufferpool);
    if (value_ptr from_database =
            copyOf(NBXObject::referenceProp(o, storage_prop::database), storage_prop::bufferpool)) {
        return from_database;
    }
    return copyOf(root, storage_prop::bufferpool);
}

value_ptr boolValue(bool value) { return std::make_unique<opf::bool_property>(value); }
value_ptr shortValue(std::int16_t value) { return std::make_unique<opf::short_property>(value); }
value_ptr intValue(std::int32_t value) { return std::make_unique<opf::int_property>(value); }
value_ptr longValue(std::int32_t value) { return std::make_unique<opf::long_property>(opf::long_int(value)); }

// The value a tablespace shows for a property it holds no value of; null
// when there is none.
value_ptr tablespaceDefault(const opf::object* o, std::uint32_t property_id) {
    const std::uint32_t kind = NBXObject::databaseType(o);
    switch (property_id) {
    case storage_prop::blocksize: return copyOf(rootOf(o), storage_prop::blocksize);
    case storage_prop::logging:
    case storage_prop::segment_space_management:
    case storage_prop::define:
    case storage_prop::close:
    case storage_prop::logged:
    case storage_prop::track_mod: return boolValue(true);
    case storage_prop::extent_management:
        return NBXTablespaceDomain::type(o) != NBXTablespaceDomain::Undo ? intValue(NBXTablespaceDomain::Local)
                                                                         : nullptr;
    case storage_prop::allocation_type:
        return NBXTablespaceDomain::extentManagement(o) == NBXTablespaceDomain::Local
                   ? intValue(NBXTablespaceDomain::Autoallocate)
                   : nullptr;
    case storage_prop::pctfree: return longValue(5);
    case storage_prop::compress:
    case storage_prop::force_logging:
    case storage_prop::erase: return boolValue(false);
    case storage_prop::file_size: return copyOf(rootOf(o), storage_prop::default_tablespace_type);
    case storage_prop::status: return intValue(status_online);
    case storage_prop::undo_retention:
        return NBXTablespaceDomain::type(o) == NBXTablespaceDomain::Undo ? boolValue(false) : nullptr;
    case storage_prop::encoding_scheme:
        return NBXDatabaseDB2zOS::isDB2zOSDatabase(kind)
                   ? copyOf(NBXObject::referenceProp(o, storage_prop::database), storage_prop::encoding_scheme)
                   : nullptr;
    case storage_prop::partition_group:
        if (!NBXDatabaseDB2::isDB2Database(kind)) return nullptr;
        return rootChildNamed(
            o, meta_type::database_partition_group,
            db2TablespaceType(o) == tablespace_domain_db2_system_temporary ? "IBMTEMPGROUP" : "IBMDEFAULTGROUP");
    case storage_prop::page_size: return copyOf(rootOf(o), storage_prop::default_page_size);
    case storage_prop::managed_by:
        return NBXObject::boolProp(rootOf(o), storage_prop::allows_automatic_storage, true)
                   ? shortValue(managed_by_automatic_storage)
                   : nullptr;
    case storage_prop::bufferpool: return bufferpoolDefault(o, kind);
    case storage_prop::file_system_caching: return boolValue(managedBy(o) == managed_by_system);
    case storage_prop::dropped_table_recovery: return boolValue(NBXDatabaseDB2::is8(kind));
    case storage_prop::db2_tablespace_type:
        if (NBXDatabaseDB2zOS::isDB2zOSDatabase(kind)) return shortValue(db2_large);
        if (!NBXDatabaseDB2::isDB2Database(kind)) return nullptr;
        switch (managedBy(o)) {
        case managed_by_automatic_storage:
        case managed_by_database: return shortValue(db2_large);
        case managed_by_system: return shortValue(db2_regular);
        default: return nullptr;
        }
    case storage_prop::database: return rootChildNamed(o, meta_type::database, "DSNDB04");
    case storage_prop::using_kind: return shortValue(using_stogroup);
    case storage_prop::storage_group:
        return NBXDatabaseDB2zOS::isDB2zOSDatabase(kind)
                   ? copyOf(NBXObject::referenceProp(o, storage_prop::database), storage_prop::storage_group)
                   : nullptr;
    case storage_prop::freepage: return shortValue(0);
    case storage_prop::data_set_size:
        return o->has_property(storage_prop::max_partitions) || db2TablespaceType(o) == db2_regular ? shortValue(4)
                                                                                                    : nullptr;
    case storage_prop::lock_max: return longValue(-1);
    case storage_prop::max_rows: return shortValue(255);
    case storage_prop::segment_size: return shortValue(4);
    default: return nullptr;
    }
}

bool hasTablespaceDefault(std::uint32_t property_id) {
    switch (property_id) {
    case storage_prop::blocksize:
    case storage_prop::logging:
    case storage_prop::segment_space_management:
    case storage_prop::define:
    case storage_prop::close:
    case storage_prop::logged:
    case storage_prop::track_mod:
    case storage_prop::extent_management:
    case storage_prop::allocation_type:
    case storage_prop::pctfree:
    case storage_prop::compress:
    case storage_prop::force_logging:
    case storage_prop::erase:
    case storage_prop::file_size:
    case storage_prop::status:
    case storage_prop::undo_retention:
    case storage_prop::encoding_scheme:
    case storage_prop::partition_group:
    case storage_prop::page_size:
    case storage_prop::managed_by:
    case storage_prop::bufferpool:
    case storage_prop::file_system_caching:
    case storage_prop::dropped_table_recovery:
    case storage_prop::db2_tablespace_type:
    case storage_prop::database:
    case storage_prop::using_kind:
    case storage_prop::storage_group:
    case storage_prop::freepage:
    case storage_prop::data_set_size:
    case storage_prop::lock_max:
    case storage_prop::max_rows:
    case storage_prop::segment_size: return true;
    default: return false;
    }
}

}  // namespace

bool NBXTablespaceDomain::isTablespaceDomain(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::tablespace_template || o->type() == meta_type::tablespace);
}

NBXTablespaceDomain::TYPE NBXTablespaceDomain::type(const opf::object* o) {
    return static_cast<TYPE>(NBXObject::intProp(o, storage_prop::tablespace_type));
}

NBXTablespaceDomain::FILE_SIZE NBXTablespaceDomain::fileSize(const opf::object* o) {
    return static_cast<FILE_SIZE>(NBXObject::intProp(o, storage_prop::file_size));
}

NBXTablespaceDomain::EXTENT_MGMT NBXTablespaceDomain::extentManagement(const opf::object* o) {
    return static_cast<EXTENT_MGMT>(NBXObject::intProp(o, storage_prop::extent_management));
}

NBXTablespaceDomain::ALLOC_TYPE NBXTablespaceDomain::allocationType(const opf::object* o) {
    return static_cast<ALLOC_TYPE>(NBXObject::intProp(o, storage_prop::allocation_type));
}

bool NBXTablespaceDomain::inWorkfileDatabase(const opf::object* o) {
    const opf::object* database = NBXObject::referenceProp(o, storage_prop::database);
    return database != nullptr && NBXObject::boolProp(database, storage_prop::workfile, false);
}

bool NBXTablespaceDomain::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return false;
    if (property_id == storage_prop::tablespace_type) return true;
    if (!NBXDB2zOSUsingFreeGBPCache::allowsPropToBeSet(o, property_id)) return false;
    const auto permanent = [o] { return type(o) == Permanent; };
    const auto not_lob_nor_workfile = [o] { return db2TablespaceType(o) != db2_regular && !inWorkfileDatabase(o); };
    switch (property_id) {
    case storage_prop::blocksize:
    case storage_prop::offline: return type(o) != Temporary;
    case storage_prop::minimum_extent: return permanent() && extentManagement(o) == Dictionary;
    case storage_prop::logging:
    case storage_prop::force_logging:
    case storage_prop::flashback: return permanent();
    case storage_prop::allocation_type: return extentManagement(o) == Local;
    case storage_prop::segment_space_management:
        return permanent() && extentManagement(o) == Local && NBXObject::stringProp(o, storage_prop::name) != "SYSTEM";
    case storage_prop::pctfree: return !NBXObject::isDB2zOS(o) || not_lob_nor_workfile();
    case storage_prop::compress:
        return !NBXObject::isOracle(o) || tablespaceUsesStorageClause(extentManagement(o), type(o));
    case storage_prop::undo_retention: return type(o) == Undo;
    case storage_prop::uniform_size: return allocationType(o) == Uniform;
    case storage_prop::group: return type(o) == Temporary;
    case storage_prop::encoding_scheme:
    case storage_prop::freepage:
    case storage_prop::track_mod:
    case storage_prop::max_rows: return not_lob_nor_workfile();
    case storage_prop::dropped_table_recovery:
        return NBXDatabaseDB2::isDB2Database(NBXObject::databaseType(o)) && db2TablespaceType(o) == db2_regular;
    case storage_prop::auto_resize:
    case storage_prop::initial_size:
    case storage_prop::increase_size:
    case storage_prop::db2_max_size: return !resizeRefused(o);
    case storage_prop::db2_tablespace_type: return !(NBXObject::isDB2zOS(o) && inWorkfileDatabase(o));
    case storage_prop::define:
    case storage_prop::gbpcache:
    case storage_prop::logged: return !inWorkfileDatabase(o);
    case storage_prop::data_set_size:
        return o->has_property(storage_prop::max_partitions) || o->has_property(storage_prop::num_partitions) ||
               db2TablespaceType(o) == db2_regular;
    case storage_prop::max_partitions:
        return !o->has_property(storage_prop::num_partitions) && !o->has_property(storage_prop::catalog);
    case storage_prop::num_partitions: return !o->has_property(storage_prop::max_partitions);
    case storage_prop::member_cluster:
        return db2TablespaceType(o) != db2_regular && !o->has_property(storage_prop::max_partitions) &&
               !inWorkfileDatabase(o) && !opf::defines_property(o, storage_prop::segment_size);
    case storage_prop::lock_size:
        return db2TablespaceType(o) != tablespace_domain_db2_system_temporary && !inWorkfileDatabase(o);
    case storage_prop::segment_size: {
        const std::int16_t db2_type = db2TablespaceType(o);
        return db2_type != db2_regular && db2_type != tablespace_domain_db2_system_temporary &&
               !opf::defines_property(o, storage_prop::member_cluster);
    }
    default:
        if (catalog::isOracleStorageProp(property_id)) {
            return tablespaceUsesStorageClause(extentManagement(o), type(o));
        }
        return true;
    }
}

bool NBXTablespaceDomain::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                  const opf::abstract_property*, const opf::shared_value&, opf::object*,
                                                  opf::object*) {
    return tablespaceTemplateRules().apply_rules(o, property_id);
}

bool NBXTablespaceDomain::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                     const opf::shared_value&, opf::object*) {
    return tablespaceTemplateRules().apply_rules(o, property_id);
}

bool NBXTablespaceDomain::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return hasTablespaceDefault(property_id) || catalog::isOracleSegmentAttributesProp(property_id);
}

bool NBXTablespaceDomain::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                  std::unique_ptr<opf::abstract_property>& value) {
    if (NBXObject::isOracle(o) && NBXOracleSegmentAttributes::effectiveClauseValue(o, property_id, value)) return true;
    if (!hasTablespaceDefault(property_id)) return true;
    if (value != nullptr && (opf::defines_property(o, property_id) || o->is_not_inheritable(property_id))) return true;
    if (value_ptr computed = tablespaceDefault(o, property_id)) value = std::move(computed);
    return true;
}

bool NBXTablespaceDomain::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    return tablespaceTemplateRules().check_rules(o, new_parent);
}

bool NBXTablespaceDomain::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                                  const opf::shared_value&, bool, opf::object*) {
    return tablespaceTemplateRules().apply_rules(o, property_id);
}

bool NBXTablespaceDomain::ns_validate::do_it(opf::object* o, std::string&) {
    if (o->has_property(storage_prop::minimum_extent) && !allowsPropToBeSet(o, storage_prop::minimum_extent))
        return false;
    return !(o->has_property(storage_prop::uniform_size) && !allowsPropToBeSet(o, storage_prop::uniform_size));
}

// DB2 knows four page sizes; the user is told which when another is given.
bool NBXTablespaceDomain::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                 const opf::abstract_property* new_value, opf::object* originator) {
    if (property_id != storage_prop::page_size || originator != o) return true;
    const auto* size = dynamic_cast<const opf::long_property*>(new_value);
    return NBXDatabaseDB2::validatePageSize(size != nullptr ? static_cast<std::int32_t>(size->value()) : 0);
}

}  // namespace nbx::database_objects
