#include "nbx/select_edits.h"

#include "hooks/relations/relation_base.h"
#include "hooks/tables/table.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/views/expression_column.h"
#include "hooks/views/select.h"

namespace nbx {

bool NBXSelectEdits::isSelect(const opf::object* o) { return o != nullptr && views::NBXSelect::isSelect(o); }

bool NBXSelectEdits::isExpressionColumn(const opf::object* o) {
    return o != nullptr && views::NBXExpressionColumn::isExpressionColumn(o);
}

bool NBXSelectEdits::starSelect(const opf::object* select) {
    return select != nullptr && views::NBXSelect::starSelect(select);
}

bool NBXSelectEdits::isTable(const opf::object* o) { return o != nullptr && tables::NBXTable::isTable(o); }

opf::object* NBXSelectEdits::addSelectFrom(opf::object* select, opf::object* table) {
    if (select == nullptr || table == nullptr) return nullptr;
    return views::NBXSelect::addSelectFrom(select, table);
}

opf::object* NBXSelectEdits::parentTable(const opf::object* selectFrom) {
    return selectFrom != nullptr ? relations::NBXRelationBase::parentTable(selectFrom) : nullptr;
}

std::vector<opf::object*> NBXSelectEdits::leafColumns(const opf::object* table) {
    std::vector<opf::object*> out;
    if (table != nullptr) tables::NBXTableOrViewDomain::leafColumns(table, out, true);
    return out;
}

opf::object* NBXSelectEdits::createSimpleExpressionColumn(opf::object* select, const opf::object* column,
                                                          const opf::object* selectFrom, bool qualify,
                                                          bool qualifyWithSchema) {
    if (select == nullptr || column == nullptr) return nullptr;
    return views::NBXExpressionColumn::createSimpleExpressionColumn(select, column, selectFrom, qualify,
                                                                    qualifyWithSchema);
}

bool NBXSelectEdits::reEvaluateSimpleExpressionColumn(opf::object* expression, const opf::object* selectFrom,
                                                      bool qualify, bool qualifyWithSchema) {
    return expression != nullptr && views::NBXExpressionColumn::reEvaluateSimpleExpressionColumn(
                                        expression, selectFrom, qualify, qualifyWithSchema);
}

bool NBXSelectEdits::isSimpleExpressionColumn(const opf::object* expression) {
    return expression != nullptr && views::NBXExpressionColumn::isSimpleExpressionColumn(expression);
}

bool NBXSelectEdits::namesColumnOf(const opf::object* select, std::string_view text) {
    return select != nullptr && views::NBXExpressionColumn::isSimpleExpressionColumn(select, text);
}

opf::object* NBXSelectEdits::referencedColumn(const opf::object* expression) {
    return expression != nullptr ? views::NBXExpressionColumn::simpleExpressionReferencedColumn(expression) : nullptr;
}

}  // namespace nbx
