// The trigger, routine and privilege builders on a small model: undo of a
// build restores the model byte for byte, and a value the model refuses is
// taken back alone while the caller's transaction stays open.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "built_objects.h"
#include "nbx/meta_type_ids.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/observer.h"
#include "qmparser/qmparser.h"

namespace {

using qmparser_test::builder_fixture;

struct build_case {
    const char* name;
    std::function<bool(builder_fixture&)> build;
};

class UndoOfABuild : public testing::TestWithParam<build_case> {};

TEST_P(UndoOfABuild, RestoresTheModelByteForByte) {
    builder_fixture fixture;
    const std::string before = qmparser_test::without_id_counter(fixture.model().bytes());
    ASSERT_TRUE(GetParam().build(fixture)) << qmparser_last_message();
    ASSERT_NE(qmparser_test::without_id_counter(fixture.model().bytes()), before);
    fixture.model().model().undo();
    EXPECT_EQ(qmparser_test::without_id_counter(fixture.model().bytes()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Builders, UndoOfABuild,
    testing::Values(build_case{"trigger",
                               [](builder_fixture& f) {
                                   return qmparser_parse_trigger_stmt(
                                       f.trigger(),
                                       "CREATE TRIGGER trg ON DATABASE WITH ENCRYPTION EXECUTE AS dbo AFTER "
                                       "INSERT, UPDATE WITH APPEND NOT FOR REPLICATION AS BEGIN SELECT 1 END");
                               }},
                    build_case{"referencing",
                               [](builder_fixture& f) {
                                   return qmparser_parse_trigger_referencing_clause(f.trigger(),
                                                                                    "REFERENCING OLD AS o NEW AS n");
                               }},
                    build_case{"procedure",
                               [](builder_fixture& f) {
                                   return qmparser_parse_create_procedure_stmt(
                                       f.procedure(),
                                       "CREATE PROCEDURE p;2 @a INT WITH RECOMPILE FOR REPLICATION AS SELECT 1");
                               }},
                    build_case{"user-defined procedure",
                               [](builder_fixture& f) {
                                   return !qmparser_parse_create_procedure_stmt(f.procedure(), "CREATE PROCEDURE (");
                               }},
                    build_case{"function",
                               [](builder_fixture& f) {
                                   return qmparser_parse_create_function_stmt(
                                       f.function(),
                                       "CREATE FUNCTION f(@a INT) RETURNS INT WITH SCHEMABINDING AS RETURN @a");
                               }},
                    build_case{"privileges",
                               [](builder_fixture& f) {
                                   std::string text = "{user1=arwdDxt/owner1,Admin=r*/owner1,=r/owner1}";
                                   return qmparser_parse_psql_privs(text, f.table());
                               }}),
    [](const testing::TestParamInfo<build_case>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            if (c == ' ' || c == '-') c = '_';
        }
        return name;
    });

// Refuses every change it is told of, as a hook that vetoes would.
class refusing_observer final : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message&) override { return false; }
};

// A refused correlation name ends the clause, and the refusal takes back only
// that value, never the caller's open transaction.
TEST(TriggerReferencing, ARefusedNameEndsTheClauseAndKeepsTheCallersTransaction) {
    builder_fixture fixture;
    fixture.model().begin();
    opf::object* made_by_caller = fixture.model().create(nbx::meta_type::table, nullptr, "made_by_the_caller");
    ASSERT_NE(made_by_caller, nullptr);
    refusing_observer refuser;
    ASSERT_TRUE(fixture.trigger()->add_observer(&refuser));

    EXPECT_FALSE(qmparser_parse_trigger_referencing_clause(fixture.trigger(), "REFERENCING NEW AS n OLD AS o"));
    ASSERT_TRUE(fixture.trigger()->remove_observer(&refuser));

    EXPECT_FALSE(fixture.trigger()->has_local_property(943));
    EXPECT_FALSE(fixture.trigger()->has_local_property(942)) << "the names after a refused one are not set";
    ASSERT_TRUE(fixture.model().model().in_transaction());
    EXPECT_EQ(made_by_caller->state(), opf::state_normal);
    EXPECT_EQ(made_by_caller->model(), &fixture.model().model());
}

}  // namespace
