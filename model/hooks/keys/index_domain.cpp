// The per-database rules of indexes and index templates: which options may
// be set, the values they read when nothing is stored, and the dependency
// rules between the options.

#include "hooks/keys/index_domain.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "hooks/database_objects/db2_zos_using_free_gbp_cache.h"
#include "hooks/database_objects/mysql_engine_user.h"
#include "hooks/database_objects/sqs_dataspace_user.h"
#include "hooks/keys/index.h"
#include "hooks/keys/index_domain_base.h"
#include "hooks/keys/key_property_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::keys {

namespace {

std::string upperCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool isColumnstore(const opf::object* o) { return NBXObject::boolProp(o, prop::columnstore, false); }
bool isSpatial(const opf::object* o) { return NBXObject::boolProp(o, prop::spatial, false); }
std::string tesselationScheme(const opf::object* o) {
    return upperCased(NBXObject::stringProp(o, prop::tesselation_scheme));
}

// The SQL Server options that a columnstore index of SQL Server 2012 and
// later does not take.
bool isRowstoreOption(std::uint32_t property_id) {
    switch (property_id) {
    case prop::fillfactor:
    case prop::sort_in_tempdb:
    case prop::statistics_norecompute:
    case prop::online:
    case prop::allow_row_locks:
    case prop::allow_page_locks:
    case prop::drop_existing:
    case prop::data_compression: return true;
    default: return false;
    }
}

bool optionAllowed(const opf::object* o, std::uint32_t property_id) {
    switch (property_id) {
    case prop::unique:
    case prop::clustered:
    case prop::where_filter_expression: return !isColumnstore(o) && !isSpatial(o);
    case prop::columnstore: return !isSpatial(o);
    case prop::spatial: return !isColumnstore(o);
    case prop::tablespace: return !NBXObject::isDB2(o) || o->type() == meta_type::index;
    case prop::nosort:
    case prop::reverse:
    case prop::compress: return !NBXIndexDomain::isBitmap(o);
    case prop::pad_index: return NBXObject::shortProp(o, prop::fillfactor, 0) > 0 && !isColumnstore(o);
    case prop::ignore_dup_key: return NBXIndexDomain::isUnique(o) && !isColumnstore(o);
    case prop::where_not_null: return NBXIndexDomain::isUnique(o);
    case prop::tesselation_scheme:
    case prop::cells_per_object: return isSpatial(o);
    case prop::bounding_box: {
        if (!isSpatial(o)) return false;
        if (o->type() != meta_type::index) return true;
        const std::string scheme = tesselationScheme(o);
        return scheme == "GEOMETRY_AUTO_GRID" || scheme == "GEOMETRY_GRID";
    }
    case prop::grids: {
        if (!isSpatial(o)) return false;
        const std::string scheme = tesselationScheme(o);
        return scheme != "GEOMETRY_AUTO_GRID" && scheme != "GEOGRAPHY_AUTO_GRID";
    }
    default:
        if (isRowstoreOption(property_id) && NBXObject::isSQLServer2012(o)) return !isColumnstore(o);
        return true;
    }
}

// PCTFREE and LEVEL2 PCTFREE as DB2 reads them when nothing is stored.
bool db2FreeSpace(const opf::object* o, std::unique_ptr<opf::abstract_property>& value) {
    if (NBXObject::isDB2(o)) {
        value = std::make_unique<opf::long_property>(10);
    } else if (NBXObject::isDB2zOS(o)) {
        value = std::make_unique<opf::long_property>(0);
    }
    return true;
}

bool storageTypeByDatabase(const opf::object* o, std::unique_ptr<opf::abstract_property>& value) {
    if (NBXObject::isPSQL(o)) {
        value = std::make_unique<opf::int_property>(NBXIndexDomain::BTree);
    } else if (NBXObject::isMySQL(o)) {
        switch (static_cast<std::int32_t>(database_objects::NBXMySQLEngineUser::engine(o->owner()))) {
        case 0:
        case 2:
        case 12: value = std::make_unique<opf::int_property>(NBXIndexDomain::BTree); break;
        case 1:
        case 9: value = std::make_unique<opf::int_property>(NBXIndexDomain::Hash); break;
        default: break;
        }
    }
    return true;
}

bool paddedByModel(const opf::object* o, std::unique_ptr<opf::abstract_property>& value) {
    const opf::object* root = o->model() != nullptr ? o->model()->as_object() : nullptr;
    const bool padded = root != nullptr && NBXObject::boolProp(root, prop::pad_indexes, false);
    value = std::make_unique<opf::bool_property>(padded);
    return true;
}

// A spatial index on one geography or geometry column reads the automatic
// grid of its kind.
bool tesselationByColumn(const opf::object* o, std::unique_ptr<opf::abstract_property>& value) {
    if (o->type() != meta_type::index) return true;
    const std::string datatype = upperCased(NBXIndex::soleIndexMemberDatatype(o));
    if (datatype == "GEOGRAPHY") value = std::make_unique<opf::string_property>("GEOGRAPHY_AUTO_GRID");
    if (datatype == "GEOMETRY") value = std::make_unique<opf::string_property>("GEOMETRY_AUTO_GRID");
    return true;
}

bool cellsByTesselation(const opf::object* o, std::unique_ptr<opf::abstract_property>& value) {
    const std::string scheme = tesselationScheme(o);
    std::int32_t cells = 0;
    if (scheme == "GEOMETRY_GRID" || scheme == "GEOGRAPHY_GRID") cells = 16;
    if (scheme == "GEOMETRY_AUTO_GRID") cells = 8;
    if (scheme == "GEOGRAPHY_AUTO_GRID") cells = 12;
    if (cells != 0) value = std::make_unique<opf::int_property>(cells);
    return true;
}

template <bool flag>
bool flagDefault(const opf::object*, std::unique_ptr<opf::abstract_property>& value) {
    value = std::make_unique<opf::bool_property>(flag);
    return true;
}

template <std::int16_t number>
bool shortDefault(const opf::object*, std::unique_ptr<opf::abstract_property>& value) {
    value = std::make_unique<opf::short_property>(number);
    return true;
}

bool noMinimumPctUsed(const opf::object*, std::unique_ptr<opf::abstract_property>& value) {
    value = std::make_unique<opf::long_property>(0);
    return true;
}

// The index's own default of a property, as the database reads it when
// nothing is stored; false leaves the property without a value.
using default_reading = bool (*)(const opf::object*, std::unique_ptr<opf::abstract_property>&);

struct index_default {
    std::uint32_t property_id;
    default_reading read;
};

constexpr index_default index_defaults[] = {
    {prop::unique, &flagDefault<false>},
    {prop::compress, &flagDefault<false>},
    {prop::pad_index, &flagDefault<false>},
    {prop::sort_in_tempdb, &flagDefault<false>},
    {prop::ignore_dup_key, &flagDefault<false>},
    {prop::statistics_norecompute, &flagDefault<false>},
    {prop::online, &flagDefault<false>},
    {prop::drop_existing, &flagDefault<false>},
    {prop::unusable, &flagDefault<false>},
    {prop::disallow_reverse_scan, &flagDefault<false>},
    {prop::allow_row_locks, &flagDefault<true>},
    {prop::allow_page_locks, &flagDefault<true>},
    {prop::define, &flagDefault<true>},
    {prop::pctthreshold, &shortDefault<50>},
    {prop::fillfactor, &shortDefault<100>},
    {prop::maxdop, &shortDefault<0>},
    {prop::page_split, &shortDefault<0>},
    {prop::collect_statistics, &shortDefault<0>},
    {prop::data_compression, &shortDefault<0>},
    {prop::minpctused, &noMinimumPctUsed},
    {prop::pctfree, &db2FreeSpace},
    {prop::level2_pctfree, &db2FreeSpace},
    {prop::storage_type, &storageTypeByDatabase},
    {prop::padded, &paddedByModel},
    {prop::tesselation_scheme, &tesselationByColumn},
    {prop::cells_per_object, &cellsByTesselation},
};

// Null for a property without an index default: its value is left to the
// other hooks of the index, and its reads never reach the default hook.
const index_default* indexDefaultOf(std::uint32_t property_id) {
    for (const index_default& each : index_defaults)
        if (each.property_id == property_id) return &each;
    return nullptr;
}

bool defaultValue(const opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) {
    const index_default* found = indexDefaultOf(property_id);
    return found != nullptr && found->read(o, value);
}

bool allowedOnTemplateOrIndex(opf::object* o, std::uint32_t property_id) {
    return NBXIndexDomain::allowsPropToBeSet(o, property_id);
}

NBXPropertyDependency::rule_table buildIndexTemplateRuleTable() {
    using namespace NBXPropertyDependency;
    rule_table rules;
    const auto exclusive = [&rules](std::uint32_t trigger, std::uint32_t dependent) {
        rules.add_rule(trigger, std::make_unique<mutually_exclusive_bool_dependency_rule>(dependent));
    };
    const auto simple = [&rules](std::uint32_t trigger, std::initializer_list<std::uint32_t> dependents) {
        for (const std::uint32_t dependent : dependents) {
            rules.add_rule(trigger, std::make_unique<simple_dependency_rule>(dependent, &allowedOnTemplateOrIndex));
        }
    };
    exclusive(prop::unique, prop::bitmap);
    exclusive(prop::bitmap, prop::unique);
    exclusive(prop::unique, prop::fulltext);
    exclusive(prop::fulltext, prop::unique);
    simple(prop::bitmap, {prop::reverse, prop::nosort, prop::compress});
    rules.add_rule(prop::locality, std::make_unique<delete_when_change_dependency_rule>(prop::partitioning_type));
    simple(prop::fillfactor, {prop::pad_index});
    simple(prop::unique, {prop::ignore_dup_key, prop::where_not_null});
    simple(prop::columnstore, {prop::unique, prop::clustered, prop::pad_index, prop::fillfactor, prop::sort_in_tempdb,
                               prop::ignore_dup_key, prop::statistics_norecompute, prop::drop_existing, prop::online,
                               prop::allow_row_locks, prop::allow_page_locks, prop::data_compression});
    simple(prop::spatial, {prop::tesselation_scheme, prop::bounding_box, prop::grids, prop::cells_per_object});
    simple(prop::tesselation_scheme, {prop::grids});
    simple(prop::spatial, {prop::unique, prop::clustered, prop::columnstore, prop::where_filter_expression});
    return rules;
}

}  // namespace

bool NBXIndexDomain::isIndexDomain(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::index || o->type() == meta_type::index_template);
}

bool NBXIndexDomain::isUnique(const opf::object* o) { return NBXObject::boolProp(o, prop::unique, false); }
bool NBXIndexDomain::isFulltext(const opf::object* o) { return NBXObject::boolProp(o, prop::fulltext, false); }
bool NBXIndexDomain::isBitmap(const opf::object* o) { return NBXObject::boolProp(o, prop::bitmap, false); }
bool NBXIndexDomain::isClustered(const opf::object* o) { return NBXObject::boolProp(o, prop::clustered, false); }

NBXIndexDomain::HASH_CLAUSE NBXIndexDomain::specifyHashPartitionClause(const opf::object* o) {
    return static_cast<HASH_CLAUSE>(NBXObject::shortProp(o, prop::specify_hash_clause, HashClauseNone));
}

NBXIndexDomain::LOCALITY NBXIndexDomain::partitionLocality(const opf::object* o) {
    return static_cast<LOCALITY>(NBXObject::shortProp(o, prop::locality, 0));
}

NBXIndexDomain::STORAGE_TYPE NBXIndexDomain::storageType(const opf::object* o) {
    return static_cast<STORAGE_TYPE>(NBXObject::intProp(o, prop::storage_type));
}

bool NBXIndexDomain::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return false;
    if (!NBXIndexDomainBase::indexTemplateBaseAllowsPropToBeSet(o, property_id) ||
        !database_objects::NBXSQSDataspaceUser::allowsPropToBeSet(o, property_id) ||
        !database_objects::NBXDB2zOSUsingFreeGBPCache::allowsPropToBeSet(o, property_id)) {
        return false;
    }
    return optionAllowed(o, property_id);
}

bool NBXIndexDomain::indexTemplateComplete(const opf::object* o, std::string* reasons) {
    if (o == nullptr || partitionLocality(o) != Global) return true;
    if (NBXObject::shortProp(o, prop::partitioning_type, 0) != 0) return true;
    if (reasons != nullptr) {
        if (!reasons->empty()) *reasons += '\n';
        *reasons += NBXObject::metaName(o) + " " + opf::object_full_path_name(o) +
                    " has not been assigned a partitioning type.";
    }
    return false;
}

const NBXPropertyDependency::rule_table& NBXIndexDomain::indexTemplateRuleTable() {
    static const NBXPropertyDependency::rule_table rules = buildIndexTemplateRuleTable();
    return rules;
}

bool NBXIndexDomain::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                             const opf::shared_value&, opf::object*, opf::object*) {
    return indexTemplateRuleTable().apply_rules(o, property_id);
}

bool NBXIndexDomain::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                                opf::object*) {
    return indexTemplateRuleTable().apply_rules(o, property_id);
}

bool NBXIndexDomain::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    return indexTemplateRuleTable().check_rules(o, new_parent);
}

bool NBXIndexDomain::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                             const opf::shared_value&, bool, opf::object*) {
    return indexTemplateRuleTable().apply_rules(o, property_id);
}

// The properties of the database's defaults, found or not (a value the
// index only inherits still yields to the default).
bool NBXIndexDomain::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return indexDefaultOf(property_id) != nullptr;
}

bool NBXIndexDomain::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                             std::unique_ptr<opf::abstract_property>& value) {
    // Only a read that found no stored value takes the database's value: a
    // value the template computed for itself (its owner is the model, not
    // this index's table) is no value of this index.
    if (o->is_not_inheritable(property_id) || !NBXObject::needsComputedDefault(o, property_id, value.get())) {
        return true;
    }
    // Values that hooks of the index's other types supply for properties
    // without an index default stay.
    std::unique_ptr<opf::abstract_property> computed;
    if (defaultValue(o, property_id, computed)) value = std::move(computed);
    return true;
}

}  // namespace nbx::keys
