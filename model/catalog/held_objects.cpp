// What a kind's database cannot hold as the model has it, so that validation
// lists it and generation stops before it writes a script the server refuses
// half-way: a table without columns (PostgreSQL alone makes one), and in
// MySQL a foreign key to or from a partitioned table and a partition without
// its bound.

#include <string>

#include "catalog/catalog_ids.h"
#include "catalog/kind_table.h"
#include "catalog/object_queries.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx {
namespace {

using catalog::family;

constexpr std::uint32_t held_parent_table = 57;
constexpr std::uint32_t held_partitioning_type = 381;
constexpr std::uint32_t held_list_values = 386;
constexpr std::uint32_t held_range_value = 472;

constexpr std::int16_t held_range_partitioning = 1;
constexpr std::int16_t held_list_partitioning = 2;

std::int16_t heldPartitioning(const opf::object* table) {
    std::int16_t kind = 0;
    getShortPropValue(table, held_partitioning_type, kind);
    return kind;
}

// Asked of every table a generation writes: most have a generated first column.
bool hasGeneratedColumn(const opf::object* table) {
    for (std::uint32_t i = 0;; ++i) {
        const opf::object* column = table->child_at(meta_type::column, i);
        if (column == nullptr) return false;
        if (catalog::generateToDb(column)) return true;
    }
}

std::string heldTableWithoutColumns(std::uint32_t kind, const opf::object* table) {
    const std::optional<family> f = catalog::familyOf(kind);
    // PostgreSQL makes a table of no columns; the families without DDL make none.
    if (!f || *f == family::postgresql || *f == family::logical || *f == family::conceptual) return {};
    if (hasGeneratedColumn(table)) return {};
    return "a table without columns, which " + NBXDatabase::databaseName(kind) + " cannot hold";
}

// InnoDB keeps no foreign key of a partitioned table, nor one that refers to
// it ("Partitioned tables do not support FOREIGN KEY").
std::string heldMysqlRelation(const opf::object* relation) {
    const opf::object* child = relation->owner(meta_type::table);
    opf::object* parent = nullptr;
    getObjectPropValue(relation, held_parent_table, parent);
    // No foreign key is written of or to a table that is not generated.
    if ((child != nullptr && !catalog::generateToDb(child)) || (parent != nullptr && !catalog::generateToDb(parent)))
        return {};
    for (const opf::object* table : {child, static_cast<const opf::object*>(parent)}) {
        if (table == nullptr || heldPartitioning(table) == 0) continue;
        return "a foreign key " + std::string(table == child ? "of" : "referring to") + " the partitioned table " +
               catalog::nameOf(table) + ", which MySQL cannot hold: its partitioned tables take part in no foreign key";
    }
    return {};
}

// A RANGE partition is written with its bound, a LIST partition with its
// values: without them the server reads "VALUES LESS THAN ()".
std::string heldMysqlPartition(const opf::object* partition) {
    const std::int16_t kind = heldPartitioning(partition->owner());
    if (kind == held_range_partitioning && catalog::propertyText(partition, held_range_value).empty())
        return "a partition of a RANGE partitioned table without its bound (\"Range Value\"), which MySQL cannot "
               "hold";
    if (kind == held_list_partitioning && opf::vector_prop_size(partition, held_list_values) == 0)
        return "a partition of a LIST partitioned table without its values (\"List Values\"), which MySQL cannot "
               "hold";
    return {};
}

}  // namespace

std::string NBXDatabase::objectCannotBeHeld(std::uint32_t kind, const opf::object* o) {
    if (o == nullptr || !catalog::generateToDb(o)) return {};
    switch (o->type()) {
    case meta_type::table: return heldTableWithoutColumns(kind, o);
    case meta_type::relation: return catalog::familyOf(kind) == family::mysql ? heldMysqlRelation(o) : std::string();
    case meta_type::partition:
        return catalog::familyOf(kind) == family::mysql ? heldMysqlPartition(o) : std::string();
    default: return {};
    }
}

}  // namespace nbx
