// The pages' view of the relations around a table: the navigation of the
// table rules, each object listed once.

#include <unordered_set>

#include "hooks/columns/column.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_view.h"
#include "nbx/table_relations.h"
#include "opf/object.h"

namespace nbx {
namespace {

// A table that is the child of two relations from one parent lists that
// parent once.
std::vector<opf::object*> eachOnce(std::vector<opf::object*> objects) {
    std::unordered_set<const opf::object*> seen;
    std::erase_if(objects, [&seen](const opf::object* o) { return !seen.insert(o).second; });
    return objects;
}

}  // namespace

bool NBXTableRelations::isTableOrView(const opf::object* o) { return tables::NBXTableOrView::isTableOrView(o); }

bool NBXTableRelations::hasForeignKeys(const opf::object* table) {
    return table != nullptr && tables::NBXTableOrView::hasFKs(table);
}

bool NBXTableRelations::isNested(const opf::object* table) { return tables::NBXTableOrView::isNested(table); }

std::vector<opf::object*> NBXTableRelations::childTables(const opf::object* table) {
    std::vector<opf::object*> out;
    if (table != nullptr) tables::NBXTableOrView::allChildTables(table, out, false);
    return eachOnce(std::move(out));
}

std::vector<opf::object*> NBXTableRelations::parentTables(const opf::object* table) {
    std::vector<opf::object*> out;
    if (table != nullptr) tables::NBXTableBase::allParentTables(table, out, false);
    return eachOnce(std::move(out));
}

std::vector<opf::object*> NBXTableRelations::childRelations(const opf::object* table) {
    std::vector<opf::object*> out;
    tables::NBXTableBase::childRelations(table, out);
    return out;
}

std::vector<opf::object*> NBXTableRelations::parentRelations(const opf::object* table) {
    std::vector<opf::object*> out;
    tables::NBXTableBase::allParentRelations(table, out);
    return eachOnce(std::move(out));
}

std::vector<opf::object*> NBXTableRelations::parentColumnsOfTable(const opf::object* table) {
    std::vector<opf::object*> out;
    if (table != nullptr) tables::NBXTableOrView::allParentColumns(table, out, false);
    return eachOnce(std::move(out));
}

std::vector<opf::object*> NBXTableRelations::childColumnsOfTable(const opf::object* table) {
    std::vector<opf::object*> out;
    if (table != nullptr) tables::NBXTableOrView::allChildColumns(table, out, false);
    return eachOnce(std::move(out));
}

std::vector<opf::object*> NBXTableRelations::columnChildColumns(const opf::object* column) {
    std::vector<opf::object*> out;
    if (column != nullptr) columns::NBXTableOrViewColumn::allChildColumns(column, out, false);
    return eachOnce(std::move(out));
}

std::vector<opf::object*> NBXTableRelations::columnParentColumns(const opf::object* column) {
    std::vector<opf::object*> out;
    if (column != nullptr) columns::NBXTableOrViewColumn::allParentColumns(column, out, false);
    return eachOnce(std::move(out));
}

std::vector<opf::object*> NBXTableRelations::columnChildRelations(const opf::object* column) {
    std::vector<opf::object*> out;
    if (column != nullptr) columns::NBXTableOrViewColumn::allChildRelations(column, out, false);
    return eachOnce(std::move(out));
}

std::vector<opf::object*> NBXTableRelations::columnParentRelations(const opf::object* column) {
    std::vector<opf::object*> out;
    if (column != nullptr) columns::NBXTableOrViewColumn::relations(column, out);
    return eachOnce(std::move(out));
}

std::vector<opf::object*> NBXTableRelations::columnKeys(const opf::object* column) {
    std::vector<opf::object*> out;
    if (column != nullptr) columns::NBXColumn::keys(column, out);
    return eachOnce(std::move(out));
}

std::vector<opf::object*> NBXTableRelations::columnIndexes(const opf::object* column) {
    std::vector<opf::object*> out;
    if (column != nullptr) columns::NBXColumn::indexes(column, out);
    return eachOnce(std::move(out));
}

}  // namespace nbx
