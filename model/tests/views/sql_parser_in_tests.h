#pragma once
// The program's SQL parser installed as the domain library's text parser for
// the length of a test: clauses that are lists (GROUP BY, ORDER BY,
// CONNECT BY) through its list entry point, every other text as one
// expression. Built with QM_VIEWS_PROGRAM_PLUGIN_FOLDER, a test installs
// nothing: the models it makes install the parser of their database kind
// from the front-end plug-ins of that folder, as every program's models do.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "nbx/sql_text_parser.h"
#include "qmparser/qmparser.h"

namespace nbx_test {

#ifdef QM_VIEWS_PROGRAM_PLUGIN_FOLDER

class sql_parser_in_tests {
public:
    sql_parser_in_tests() {
        EXPECT_TRUE(nbx::NBXDBFInterfaces::setPluginFolder(QM_VIEWS_PROGRAM_PLUGIN_FOLDER));
        // No test's own parser is left over: what parses is what the models install.
        nbx::setSQLTextParser(nullptr);
    }
};

#else

class sql_parser_in_tests final : public nbx::NBXSQLTextParser {
public:
    sql_parser_in_tests() { nbx::setSQLTextParser(this); }
    ~sql_parser_in_tests() override { nbx::setSQLTextParser(nullptr); }
    sql_parser_in_tests(const sql_parser_in_tests&) = delete;
    sql_parser_in_tests& operator=(const sql_parser_in_tests&) = delete;

    int calls = 0;

    bool parseExpression(std::uint32_t, std::uint32_t expression_type, std::string_view text,
                         std::vector<nbx::NBXParsedReference>& references, std::string& error) override {
        ++calls;
        std::vector<qmparser::embedded_obj_info> names;
        const bool list = expression_type == nbx::meta_type::group_by || expression_type == nbx::meta_type::order_by ||
                          expression_type == nbx::meta_type::connect_by;
        const std::string whole(text);
        const bool parsed =
            list ? qmparser_parse_expression_list(whole, names) : qmparser_parse_expression(whole, names);
        if (!parsed) {
            error = qmparser_last_message();
            return false;
        }
        references.clear();
        for (const auto& name : names) references.push_back({name.schema, name.table, name.column});
        return true;
    }

    bool parseViewStatement(std::uint32_t, opf::object* view, std::string_view text,
                            std::vector<std::pair<std::uint32_t, std::string>>& tables,
                            std::vector<view_expression>& expressions, std::string& error) override {
        std::vector<qmparser::table_reference> read;
        std::vector<qmparser::sql_expression_text_info> made;
        // The parser reads CREATE VIEW statements; a view's own text is its SELECT.
        std::string statement(text);
        if (statement.rfind("CREATE", 0) != 0) statement = "CREATE VIEW V AS " + statement;
        if (!qmparser_parse_view_stmt(view, statement, read, made, nullptr)) {
            error = qmparser_last_message();
            return false;
        }
        tables.assign(read.begin(), read.end());
        for (const auto& record : made) expressions.push_back({record.object_id, record.alias, record.sql_text});
        return true;
    }
};

#endif

}  // namespace nbx_test
