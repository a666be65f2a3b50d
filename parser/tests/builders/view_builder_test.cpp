// The view builder on a small model: a build that the model cannot hold
// leaves nothing behind inside the caller's transaction, undo takes a build
// back byte for byte, and hostile shapes build without deep recursion.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_objects.h"
#include "nbx/meta_type_ids.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "qmparser/qmparser.h"

namespace {

using qmparser::sql_expression_text_info;
using qmparser::table_reference;
using qmparser_test::builder_fixture;

struct view_call {
    std::vector<table_reference> tables{{7, "kept.before"}};
    std::vector<sql_expression_text_info> expressions{{9, "kept", "before"}};
    std::string select_text;
};

bool build(builder_fixture& fixture, const std::string& text, view_call& call) {
    return qmparser_parse_view_stmt(fixture.view(), text, call.tables, call.expressions, &call.select_text);
}

// A view the builder cannot translate: the FROM clause of the second select
// joins, so the first select's objects were already made when it stopped.
TEST(ViewBuilder, AnUnbuildableFromLeavesNothingInTheCallersTransactionAndSaysWhy) {
    builder_fixture fixture;
    const std::string before = fixture.model().bytes();
    fixture.model().begin();
    opf::object* marker = fixture.model().create(nbx::meta_type::table, nullptr, "made_by_the_caller");
    ASSERT_NE(marker, nullptr);
    const std::string with_marker_open = fixture.dump_view();
    const std::uint32_t history_before = fixture.model().model().history_size();

    view_call call;
    EXPECT_FALSE(build(fixture,
                       "CREATE VIEW v WITH SCHEMABINDING AS SELECT a, b FROM t, u UNION SELECT c FROM t "
                       "LEFT JOIN u ON t.k = u.k",
                       call));

    EXPECT_EQ(fixture.dump_view(), with_marker_open);
    EXPECT_EQ(fixture.model().model().history_size(), history_before) << "every change of the build is taken back";
    EXPECT_EQ(fixture.view()->num_children_of_type(nbx::meta_type::select), 1u);
    ASSERT_EQ(call.tables.size(), 1u) << "nothing is appended for objects that were taken back";
    ASSERT_EQ(call.expressions.size(), 1u);
    EXPECT_EQ(call.select_text, "SELECT a, b FROM t, u UNION SELECT c FROM t LEFT JOIN u ON t.k = u.k");
    EXPECT_EQ(qmparser_last_message(),
              "In line 1:\n"
              "Error! Only a list of tables can be built into the model; joins, sub-selects and nested lists "
              "cannot: \n"
              "CREATE VIEW v WITH SCHEMABINDING AS SELECT a, b FROM t, u UNION SELECT c FROM t LEFT JOIN u ON t.k = "
              "u.k\n"
              "_________________________________________________________________________^_\n");

    // The caller's transaction is still open and still its own.
    ASSERT_TRUE(fixture.model().model().in_transaction());
    EXPECT_TRUE(fixture.model().set(marker, 1, opf::string_property("renamed_by_the_caller")));
    fixture.model().model().rollback_transaction();
    EXPECT_EQ(qmparser_test::without_id_counter(fixture.model().bytes()), qmparser_test::without_id_counter(before));
}

// A "*" after expression columns makes the select a star select, and the
// select drops the columns it had: the caller must not be handed records of
// objects that are gone. Columns after the star, and other selects' columns,
// keep theirs.
TEST(ViewBuilder, RecordsOfColumnsAStarRemovedAreNotHandedBack) {
    struct star_case {
        const char* text;
        std::vector<std::string> texts_kept;
    };
    const std::vector<star_case> cases = {
        {"CREATE VIEW v AS SELECT a, * FROM t", {}},
        {"CREATE VIEW v AS SELECT a, b AS x, *, c FROM t", {"c"}},
        {"CREATE VIEW v AS SELECT a FROM t UNION SELECT b, * FROM u WHERE b > 1", {"a", "b > 1"}},
        {"CREATE VIEW v AS SELECT t,*, `  t,*, ` AS \"A1\", b [bAS \"A1\", b [bv AS S1] FROM t, u AS \"U2\", [w] ww",
         {"`  t,*, `", "b"}},
    };
    for (const star_case& c : cases) {
        SCOPED_TRACE(c.text);
        builder_fixture fixture;
        fixture.model().begin();
        view_call call;
        ASSERT_TRUE(build(fixture, c.text, call)) << qmparser_last_message();
        std::vector<std::string> texts;
        for (std::size_t i = 1; i < call.expressions.size(); ++i) {
            const opf::object* made = fixture.model().model().find_object(call.expressions[i].object_id);
            ASSERT_NE(made, nullptr) << "record " << i << " names an object that is gone";
            ASSERT_NE(made->owner(), nullptr);
            EXPECT_EQ(made->owner()->owner(), fixture.view());
            texts.push_back(call.expressions[i].sql_text);
        }
        EXPECT_EQ(texts, c.texts_kept);
        fixture.model().model().rollback_transaction();
    }
}

// Each build is one step of undo that restores the model file exactly.
TEST(ViewBuilder, UndoOfABuildRestoresTheModelByteForByte) {
    builder_fixture fixture;
    const std::string before = qmparser_test::without_id_counter(fixture.model().bytes());
    view_call call;
    ASSERT_TRUE(build(fixture,
                      "CREATE VIEW v WITH ENCRYPTION AS SELECT DISTINCT a, b AS x FROM s.t, u WHERE a > 1 GROUP BY a "
                      "HAVING count(*) > 1 UNION ALL SELECT * FROM w ORDER BY 1 WITH CHECK OPTION",
                      call));
    ASSERT_NE(qmparser_test::without_id_counter(fixture.model().bytes()), before);
    ASSERT_FALSE(fixture.model().model().in_transaction()) << "without a caller's transaction the build is its own";
    fixture.model().model().undo();
    EXPECT_EQ(qmparser_test::without_id_counter(fixture.model().bytes()), before);
}

// A view of many compound selects is a flat list, and a deeply nested
// condition is only a text to the builder: neither recurses per level.
TEST(ViewBuilder, BuildsLongCompoundsAndDeepConditionsWithoutRecursion) {
    builder_fixture fixture;
    std::string text = "CREATE VIEW v AS SELECT a FROM t";
    constexpr int compound_parts = 2000;
    for (int i = 1; i < compound_parts; ++i) text += " UNION ALL SELECT a FROM t" + std::to_string(i);
    std::string condition = "a = 1";
    for (int i = 0; i < 200; ++i) condition = "(" + condition + ")";
    text += " WHERE " + condition;

    view_call call;
    ASSERT_TRUE(build(fixture, text, call)) << qmparser_last_message();
    EXPECT_EQ(fixture.view()->num_children_of_type(nbx::meta_type::select), static_cast<std::size_t>(compound_parts));
    EXPECT_EQ(call.tables.size(), 1u + compound_parts);
    EXPECT_EQ(call.expressions.back().sql_text, condition);
}

// Entry points are given what the caller has; none may crash or throw on an
// object it cannot build into.
TEST(BuilderEntryPoints, RefuseAMissingObjectWithAnErrorText) {
    view_call call;
    std::string privileges = "{user1=r/owner1}";
    const std::vector<std::pair<const char*, bool>> answers = {
        {"view",
         qmparser_parse_view_stmt(nullptr, "CREATE VIEW v AS SELECT a FROM t", call.tables, call.expressions, nullptr)},
        {"trigger", qmparser_parse_trigger_stmt(nullptr, "CREATE TRIGGER trg ON t FOR INSERT AS SELECT 1")},
        {"referencing", qmparser_parse_trigger_referencing_clause(nullptr, "REFERENCING NEW AS n")},
        {"procedure", qmparser_parse_create_procedure_stmt(nullptr, "CREATE PROCEDURE p AS SELECT 1")},
        {"function", qmparser_parse_create_function_stmt(nullptr, "CREATE FUNCTION f() RETURNS INT AS RETURN 1")},
        {"privileges", qmparser_parse_psql_privs(privileges, nullptr)},
    };
    for (const auto& [entry_point, answer] : answers) {
        SCOPED_TRACE(entry_point);
        EXPECT_FALSE(answer);
    }
    EXPECT_EQ(qmparser_last_message().substr(0, 62), "In line 1:\nError! No object of a model was given to build into");
    EXPECT_EQ(call.tables.size(), 1u);
}

}  // namespace
