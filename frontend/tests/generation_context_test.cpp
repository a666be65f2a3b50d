// The plain generation context and the error output a generator gives the
// script engine.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dbf/dbf_error_output.h"
#include "dbf/sg_context_impl.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/delta.h"
#include "opf/object.h"
#include "stub_generation_fixture.h"

namespace dbf_test {
namespace {

class GenerationContext : public GenerationModel {};

TEST_F(GenerationContext, AContextMadeForAModelTakesItsCurrentOptionSetOfTheKind) {
    for (const bool alter : {false, true}) {
        const dbf::sg_context_impl made(&m().model(), nullptr, alter);
        EXPECT_EQ(made.model(), &m().model());
        EXPECT_EQ(made.option_set(), nbx::NBXModel::currentSchemaGenOptionSet(&m().model(), !alter)) << alter;
        EXPECT_EQ(made.is_alter_script_context(), alter);
        EXPECT_EQ(made.model_subset(), nullptr);
        EXPECT_TRUE(made.objects().empty());
    }
}

TEST_F(GenerationContext, ASummaryMakesAnAlterContextAndFillingTheSelectionAForwardOneKeepingTheSummary) {
    opf::object* orders = table("Orders");
    begin_span();
    ASSERT_TRUE(m().set(orders, 1, opf::string_property("Sales")));
    const std::shared_ptr<opf::delta> summary = end_span();
    ASSERT_NE(summary, nullptr);
    dbf::sg_context_impl made(false);
    made.set_transaction_summary(summary);
    EXPECT_TRUE(made.is_alter_script_context());
    made.objects().insert(orders);
    EXPECT_FALSE(made.is_alter_script_context());
    EXPECT_EQ(made.transaction_summary(), summary);
    EXPECT_TRUE(made.set_is_alter_script_context(true));
    EXPECT_TRUE(made.is_alter_script_context());
}

TEST_F(GenerationContext, AnEmptySummaryStillMakesAnAlterRunThatSelectsNothing) {
    table("Orders");
    ASSERT_TRUE(run_alter(nullptr));
    EXPECT_TRUE(context.is_alter_script_context());
    EXPECT_TRUE(generator->generated_scripts().empty());
}

TEST_F(GenerationContext, CopiesShareTheSummaryAndCopyTheSelection) {
    opf::object* orders = table("Orders");
    opf::object* lines_table = table("Lines");
    begin_span();
    ASSERT_TRUE(m().set(orders, 1, opf::string_property("Sales")));
    const std::shared_ptr<opf::delta> summary = end_span();
    dbf::sg_context_impl original(&m().model(), summary, false);
    original.set_model_subset(orders);
    original.objects().insert(orders);
    dbf::sg_context_impl copy(original);
    dbf::sg_context_impl assigned(true);
    assigned = original;
    for (dbf::sg_context_impl* made : {&copy, &assigned}) {
        EXPECT_EQ(made->model(), &m().model());
        EXPECT_EQ(made->option_set(), original.option_set());
        EXPECT_EQ(made->model_subset(), orders);
        EXPECT_EQ(made->transaction_summary(), summary);
        EXPECT_FALSE(made->is_alter_script_context());
        made->objects().insert(lines_table);
    }
    EXPECT_EQ(original.objects().size(), 1u);
}

TEST_F(GenerationContext, APlainContextReportsNothingAndNeverCancels) {
    dbf::sg_context_impl plain(false);
    plain.write_message("m");
    plain.write_error("e");
    plain.write_warning("w");
    plain.set_new_progress_range(10, 1);
    plain.advance_progress(3);
    EXPECT_FALSE(plain.is_cancelled());
    EXPECT_EQ(plain.model(), nullptr);
}

TEST_F(GenerationContext, TheErrorOutputNamesTheObjectUnderEvaluation) {
    opf::object* orders = table("Orders");
    opf::object* id = m().create(type::column, orders, "Id");
    m().commit();
    dbf::dbf_error_output output(&context, nullptr);
    output.Output("Error: no object");
    output.current_object = id;
    output.Output("Error: in a column");
    output.current_object = orders;
    output.Output("Error: in a table");
    EXPECT_EQ(context.errors, (std::vector<std::string>{"Error: no object", "Column Orders.Id: Error: in a column",
                                                        "Table Orders: Error: in a table"}));
}

}  // namespace
}  // namespace dbf_test
