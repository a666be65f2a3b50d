// The template an object runs for Evaluate and its statements, kept per
// object type while the model stays as it was: every way the text an object
// reads can change reaches the next read.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "evaluation_support.h"
#include "nbx/meta_type_ids.h"
#include "nbx/scripts.h"
#include "objects/object_wrapper.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/property.h"
#include "qm/automation/conversions.h"
#include "script_test_model.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"
#include "values/template_text.h"

namespace tpx {
namespace {

using qm::automation::Variant;
using tpx_test::scriptRunning;

constexpr std::uint32_t templateTextTestScriptText = 339;

opf::string_property detailsSaying(const std::string& word) {
    return opf::string_property(scriptRunning("Document.Write \"" + word + " \" & Context.Object.Name"));
}

// A table of two columns whose details come from the database's script for
// columns, as a generation reads them.
class TemplateTexts : public ::testing::Test {
protected:
    void SetUp() override {
        table = m.create(nbx::meta_type::table, nullptr, "T");
        a = m.create(nbx::meta_type::column, table, "A");
        b = m.create(nbx::meta_type::column, table, "B");
        // The database's own script, which the test plug-ins give no text.
        script = nbx::NBXScript::findDbScriptByProperty(&m.model(), nbx::meta_type::column, detailsScriptId());
        ASSERT_NE(script, nullptr);
        ASSERT_TRUE(m.set(script, templateTextTestScriptText, detailsSaying("one")));
        m.commit();
    }

    // The details of every column, each read by a run nested in the table's.
    std::string columnDetails() {
        TPXScriptEvaluator evaluator;
        TPXClientContext context(table, nullptr);
        std::string text = scriptRunning(
            "For Each C In Context.Object.Children(\"Column\")\n"
            "    Document.Write C.Evaluate(\"Details Script\") & \";\"\n"
            "Next");
        return evaluator.Evaluate(text, context, false, true);
    }

    std::uint32_t detailsScriptId() const {
        const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(nbx::meta_type::column);
        const opf::meta_property* property = meta != nullptr ? meta->property_by_name("Details Script") : nullptr;
        return property != nullptr ? property->id() : 0;
    }

    tpx_test::object_test_model m;
    opf::object* table = nullptr;
    opf::object* a = nullptr;
    opf::object* b = nullptr;
    opf::object* script = nullptr;
};

TEST_F(TemplateTexts, TheColumnsShareOneKeptText) {
    EXPECT_EQ(columnDetails(), "one A;one B;");
    EXPECT_EQ(keptTemplateTexts(), 1u);
}

TEST_F(TemplateTexts, EveryChangeOfWhatAColumnReadsReachesTheNextRead) {
    const std::uint32_t details = detailsScriptId();
    ASSERT_NE(details, 0u);
    struct step {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    const step steps[] = {
        {"first run", [] {}, "one A;one B;"},
        {"nothing changed", [] {}, "one A;one B;"},
        {"the database's template edited",
         [&] {
             ASSERT_TRUE(m.set(script, templateTextTestScriptText, detailsSaying("two")));
             m.commit();
         },
         "two A;two B;"},
        {"that edit undone", [&] { m.model().undo(); }, "one A;one B;"},
        {"a column given a template of its own in an open transaction",
         [&] { ASSERT_TRUE(m.set(b, details, detailsSaying("own"))); },
         "one A;own B;"},
        {"that transaction rolled back", [&] { m.model().rollback_all_transactions(); }, "one A;one B;"},
        {"the text the domain keeps for a template that stores none",
         [&] {
             m.begin();
             ASSERT_TRUE(script->delete_property(templateTextTestScriptText));
             m.commit();
             ASSERT_TRUE(nbx::NBXScriptInfo::setScriptText(script, detailsSaying("kept").value()));
         },
         "kept A;kept B;"},
        {"a column deleted",
         [&] {
             m.begin();
             ASSERT_TRUE(opf::framework::instance().delete_object(a));
             m.commit();
         },
         "kept B;"},
        {"the database's template deleted",
         [&] {
             m.begin();
             ASSERT_TRUE(opf::framework::instance().delete_object(script));
             m.commit();
         },
         ";"},
    };
    for (const step& s : steps) {
        s.change();
        EXPECT_EQ(columnDetails(), s.expected) << s.what;
    }
}

TEST_F(TemplateTexts, ADeletedColumnRunsNoTemplate) {
    const auto wrapper = TPXObject::CreateForObject(a);
    EXPECT_EQ(qm::automation::toString(tpx_test::ask(*wrapper, "Evaluate", {Variant::ofString("Details Script")}).value),
              "one A");
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(a));
    m.commit();
    EXPECT_EQ(tpx_test::ask(*wrapper, "Evaluate", {Variant::ofString("Details Script")}).status,
              qm::automation::S_FALSE);
}

}  // namespace
}  // namespace tpx
