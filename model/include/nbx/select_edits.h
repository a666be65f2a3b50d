#pragma once
// What the select pages read and change of a view's modelled SELECT: its
// FROM items (select-from relations), its select list (expression columns)
// and their simple column references. Each change runs inside the
// transaction the caller opened; the select rules (star selects kept in step,
// texts parsed again when a FROM item goes) act in that same transaction.
// A change answers false (or null) when a rule refused it; the caller then
// rolls back.

#include <string>
#include <string_view>
#include <vector>

namespace opf {
class object;
}

namespace nbx {

class NBXSelectEdits {
public:
    NBXSelectEdits() = delete;

    // A Select or a Common Table Expression.
    static bool isSelect(const opf::object* o);
    static bool isExpressionColumn(const opf::object* o);
    // Whether the select is written as SELECT * (its effective 456).
    static bool starSelect(const opf::object* select);
    // A table or materialized view (a view is neither).
    static bool isTable(const opf::object* o);

    // A new FROM item under the select reading `table`, named by the model.
    static opf::object* addSelectFrom(opf::object* select, opf::object* table);
    // The table, view or materialized view the FROM item reads; null when unset.
    static opf::object* parentTable(const opf::object* selectFrom);

    // The columns of a table or view the select list may name, in order,
    // each structured column followed by its sub-columns.
    static std::vector<opf::object*> leafColumns(const opf::object* table);

    // A new simple select-list item naming `column` through `selectFrom`,
    // qualified by the table (or the FROM item's alias) and the schema as
    // asked; null when a step was refused.
    static opf::object* createSimpleExpressionColumn(opf::object* select, const opf::object* column,
                                                     const opf::object* selectFrom, bool qualify,
                                                     bool qualifyWithSchema);
    // Writes a simple item's text afresh in the given form.
    [[nodiscard]] static bool reEvaluateSimpleExpressionColumn(opf::object* expression, const opf::object* selectFrom,
                                                               bool qualify, bool qualifyWithSchema);
    // Whether the item's text is one column reference.
    static bool isSimpleExpressionColumn(const opf::object* expression);
    // Whether the text names one column of the select's FROM items.
    static bool namesColumnOf(const opf::object* select, std::string_view text);
    // The column a simple item names, null for none.
    static opf::object* referencedColumn(const opf::object* expression);
};

}  // namespace nbx
