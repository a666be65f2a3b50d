// Whether a table or materialized view has what DDL generation needs: its
// columns, its Type when typed, its cluster, primary key or distribution key
// where its organisation asks for one, and the SQL Server and DB2 rules of
// tables. Without a text the first failure answers; with one, every failure
// appends its sentence.

#include <string>
#include <vector>

#include "hooks/database_objects/oracle_partitionable_object.h"
#include "hooks/tables/table.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_domain.h"
#include "hooks/tables/table_or_mview.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/tables/table_property_ids.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"

namespace nbx::tables {

namespace type = meta_type;

namespace {

constexpr std::int16_t completeness_organization_index = 2;
constexpr std::int16_t organization_cluster = 4;
constexpr std::int16_t organization_dimension = 5;
constexpr std::int16_t organization_key_sequence = 6;
constexpr std::int16_t distribute_by_hash = 1;

// Collects the verdict of a run of checks: the first failure ends the run
// when no text is asked for.
class report {
public:
    explicit report(std::string* text) : text_(text) {}
    // False when the checks should stop.
    bool fail(const std::string& sentence) {
        complete_ = false;
        if (text_ == nullptr) return false;
        if (!text_->empty()) *text_ += '\n';
        *text_ += sentence;
        return true;
    }
    // Records the verdict of a check that appends its own sentence.
    bool take(bool passed) {
        if (passed) return true;
        complete_ = false;
        return text_ != nullptr;
    }
    std::string* text() const { return text_; }
    bool complete() const { return complete_; }

private:
    std::string* text_;
    bool complete_ = true;
};

std::int16_t organization(const opf::object* o) { return NBXObject::shortProp(o, property::organization, 0); }

bool hasChildOfType(const opf::object* o, std::uint32_t child_type) {
    std::vector<opf::object*> children;
    opf::children_by_type(o, children, child_type);
    return !children.empty();
}

bool isTimestampColumn(const opf::object* column) {
    const opf::object* datatype = NBXObject::referenceProp(column, property::datatype);
    if (datatype == nullptr) return false;
    const std::string name = NBXObject::stringProp(datatype, property::name);
    return opf::equals_no_case(name, "timestamp") || opf::equals_no_case(name, "rowversion");
}

bool sqlServerChecks(const opf::object* table, const std::string& path, report& r) {
    std::vector<opf::object*> columns;
    opf::children_by_type(table, columns, type::column);
    bool seen_one = false;
    for (const opf::object* column : columns) {
        if (!isTimestampColumn(column)) continue;
        if (seen_one) {
            if (!r.fail("Table " + path + " has more than one timestamp column.")) return false;
            break;
        }
        seen_one = true;
    }
    if (table->has_property(property::comment) && !table->has_property(property::schema)) {
        return r.fail("To generate a Comment for Table " + path + ", it needs to be assigned a Schema.");
    }
    return true;
}

bool db2Checks(const opf::object* table, const std::string& path, report& r) {
    if (NBXTableDomain::allowsPropToBeSet(table, property::oid_column_name) &&
        NBXTableOrViewDomain::oidColumnName(table).empty()) {
        if (!r.fail("Table " + path + " has not been given an OID Column Name")) return false;
    }
    if (organization(table) == organization_dimension && !hasChildOfType(table, type::dimension)) {
        if (!r.fail("Table  " + path + " is organized by Dimension, but does not have any Dimensions defined")) {
            return false;
        }
    }
    if (organization(table) == organization_key_sequence && !hasChildOfType(table, type::key_sequence)) {
        return r.fail("Table  " + path + " is organized by Key Sequence, but does not have any Key Sequences defined");
    }
    return true;
}

}  // namespace

bool NBXTableOrMView::isComplete(const opf::object* table, std::string* text) {
    if (table == nullptr) return true;
    report r(text);
    const std::string m = NBXObject::metaName(table);
    const std::string p = opf::object_full_path_name(table);
    // The datatype check of the user-type semantics comes here once it
    // exists; until then a typed table only needs its Type.
    if (NBXTableOrViewDomain::isObjectType(table) &&
        !r.take(NBXTableOrViewDomain::typedTableOrViewIsComplete(table, r.text()))) {
        return false;
    }
    if (!r.take(NBXTableBase::checkHasColumns(table, r.text()))) return false;
    if (!r.take(database_objects::NBXOraclePartitionableObject::isPartitioningComplete(table, r.text()))) return false;
    const bool oracle = NBXObject::isOracle(table);
    if (oracle && organization(table) == organization_cluster) {
        if (!table->has_property(property::cluster) &&
            !r.fail("Clustered " + m + " " + p + " has not been assigned a cluster.")) {
            return false;
        }
        if (!table->has_property(property::cluster_columns) &&
            !r.fail("Clustered " + m + " " + p + " has not been assigned any cluster columns.")) {
            return false;
        }
    }
    if (oracle && organization(table) == completeness_organization_index &&
        !table->has_property(property::primary_key) &&
        !r.fail("Index organized " + m + " " + p + " does not have a primary key.")) {
        return false;
    }
    if (NBXDatabaseDB2::isDB2Database(NBXObject::databaseType(table)) && isTableOrMView(table) &&
        NBXObject::shortProp(table, property::distribute_by, 0) == distribute_by_hash) {
        std::vector<opf::object*> key_columns;
        getObjectVectorPropValue(table, property::distribution_key_columns, key_columns);
        if (key_columns.empty()) {
            r.fail(m + " " + p + " is distributed by HASH, but does not have a distribution key defined.");
        }
    }
    return r.complete();
}

bool NBXTable::isComplete(const opf::object* table, std::string* text) {
    if (table == nullptr) return true;
    report r(text);
    if (!r.take(NBXTableOrMView::isComplete(table, r.text()))) return false;
    const std::string path = opf::object_full_path_name(table);
    const std::uint32_t kind = NBXObject::databaseType(table);
    if (NBXDatabaseSQLServer::isSQLServerDatabase(kind) && !sqlServerChecks(table, path, r)) return false;
    if (NBXDatabaseDB2::isDB2Database(kind) && !db2Checks(table, path, r)) return false;
    return r.complete();
}

}  // namespace nbx::tables
