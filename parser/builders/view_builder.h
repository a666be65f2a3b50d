// A view's CREATE VIEW statement into the view's SELECT structure: one Select
// per SELECT of a compound statement, each with its Expression Columns,
// Select Froms, Where, Group By, Having and Order By. Names are not resolved:
// the tables read and the SQL texts of the objects made go back to the caller.

#ifndef QMPARSER_BUILDERS_VIEW_BUILDER_H
#define QMPARSER_BUILDERS_VIEW_BUILDER_H

#include <string>
#include <vector>

#include "parse_driver.h"
#include "qmparser/qmparser.h"
#include "statement_tree.h"

namespace opf {
class object;
}

namespace qmparser {

struct view_build {
    std::vector<table_reference> tables;
    std::vector<sql_expression_text_info> expressions;
};

// Builds inside the caller's transaction. False, with the reason as an error
// text, when the statement holds what the model cannot (a FROM clause with
// joins, sub-selects or nested lists, a table without a name), when the view
// owns no Select, or when the model refuses an object or "Select Is Star";
// the caller then rolls the build back. Other refused values are passed over.
bool build_view(opf::object* view, const parse_outcome<create_view_stmt>& parsed, view_build& built, std::string& why);

}  // namespace qmparser

#endif  // QMPARSER_BUILDERS_VIEW_BUILDER_H
