// Templates and scripts against objects of a model, through the whole script
// object model: the print header, the RTF texts the domain evaluates,
// transactions a script opens, and the global-namespace procedures that
// read objects and options.

#include <gtest/gtest.h>

#include <string>

#include "evaluation_support.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/meta_model.h"
#include "opf/property.h"
#include "script_test_model.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"

namespace tpx {
namespace {

using tpx_test::object_test_model;
using tpx_test::scriptRunning;

constexpr std::uint32_t templatesOnObjectsTestKCreateScript = 242;
constexpr std::uint32_t templatesOnObjectsTestKRtfDefinition = 652;

std::uint32_t propertyNamed(std::uint32_t type, const char* name) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(type);
    const opf::meta_property* property = meta != nullptr ? meta->property_by_name(name) : nullptr;
    return property != nullptr ? property->id() : 0;
}

class TemplatesOnObjects : public ::testing::Test {
protected:
    void SetUp() override {
        table = m.create(nbx::meta_type::table, nullptr, "T");
        column = m.create(nbx::meta_type::column, table, "C");
        options = m.create(nbx::meta_type::schema_gen_option_set, nullptr, "Options");
        m.commit();
    }
    // What the text writes, evaluated for `object` with the option set.
    std::string evaluate(opf::object* object, std::string text, bool translate) {
        TPXScriptEvaluator evaluator;
        TPXClientContext context(object, options);
        std::string output = evaluator.Evaluate(text, context, translate, true);
        EXPECT_TRUE(sink.errors.messages.empty()) << sink.errors.messages.front();
        return output;
    }
    void setOption(const char* name, const opf::abstract_property& value) {
        const std::uint32_t id = propertyNamed(nbx::meta_type::schema_gen_option_set, name);
        ASSERT_NE(id, 0u) << name;
        ASSERT_TRUE(m.set(options, id, value));
        m.commit();
    }

    tpx_test::SinkScope sink;
    object_test_model m;
    opf::object* table = nullptr;
    opf::object* column = nullptr;
    opf::object* options = nullptr;
};

TEST_F(TemplatesOnObjects, ThePrintHeaderNamesTheObjectAndItsOwner) {
    EXPECT_EQ(evaluate(column, "<%Object.Owner.Name%>.<%Object.Name%>", true), "T.C");
}

TEST_F(TemplatesOnObjects, TheDomainEvaluatesTheRtfTextsAsTemplatesOnly) {
    ASSERT_TRUE(m.set(table, templatesOnObjectsTestKRtfDefinition, opf::string_property("<%Object.Name%>")));
    ASSERT_TRUE(m.set(table, templatesOnObjectsTestKCreateScript, opf::string_property("<%Object.Name%>")));
    m.commit();
    std::string out;
    EXPECT_TRUE(EvaluateScript(table, templatesOnObjectsTestKRtfDefinition, out));
    EXPECT_EQ(out, "T");
    EXPECT_TRUE(EvaluateScript(table, templatesOnObjectsTestKCreateScript, out));
    EXPECT_EQ(out, "<%Object.Name%>");
}

TEST_F(TemplatesOnObjects, ATransactionTheScriptLeavesOpenIsUndoneWithItsOutput) {
    const std::string opens =
        "Set M = CurrentObject.Model\nM.BeginTransaction \"Rename\"\n"
        "CurrentObject.SetProperty \"Name\", Nothing\nDocument.Write \"renamed\"";
    // The model wrapper lives on in a global variable, with its transaction
    // (a wrapper that goes rolls back what it opened itself).
    EXPECT_EQ(evaluate(table, "Dim M\n" + scriptRunning("Set CurrentObject = Context.Object\n" + opens), false), "");
    EXPECT_FALSE(m.model().in_transaction());
    const std::string closes =
        "Set M = CurrentObject.Model\nM.BeginTransaction \"Nothing\"\nM.EndTransaction\n"
        "Document.Write \"done\"";
    EXPECT_EQ(evaluate(table, scriptRunning("Set CurrentObject = Context.Object\n" + closes), false), "done");
    EXPECT_FALSE(m.model().in_transaction());
}

TEST_F(TemplatesOnObjects, QualifiedNamesJoinTheOwnersUpToTheGivenOne) {
    EXPECT_EQ(evaluate(column, "<%=QualifiedName(CurrentObject, CurrentObject.Model.AsObject, False)%>", true), "T.C");
    EXPECT_EQ(evaluate(column, "<%=QualifiedName(CurrentObject, CurrentObject.Model.AsObject, True)%>", true),
              "\"T\".\"C\"");
    EXPECT_EQ(
        evaluate(column, "<%=QualifiedNameEx(CurrentObject, CurrentObject.Model.AsObject, True, \"[\", \"]\")%>", true),
        "[T].[C]");
    const std::uint32_t generate = propertyNamed(nbx::meta_type::table, "Generate");
    ASSERT_NE(generate, 0u);
    ASSERT_TRUE(m.set(table, generate, opf::bool_property(false)));
    m.commit();
    // An owner directly under the given one that is not generated leaves its name out.
    EXPECT_EQ(evaluate(column, "<%=QualifiedName(CurrentObject, CurrentObject.Model.AsObject, False)%>", true), "C");
}

TEST_F(TemplatesOnObjects, NamesAreQuotedAsTheOptionsSay) {
    EXPECT_EQ(evaluate(table, "<%=ObjectName(CurrentObject, Options)%>", true), "T");
    setOption("Quote Names", opf::bool_property(true));
    EXPECT_EQ(evaluate(table, "<%=ObjectName(CurrentObject, Options)%>|<%=QuoteStrE(\"X\", Context)%>", true),
              "\"T\"|\"X\"");
}

TEST_F(TemplatesOnObjects, DelimitersTakeLineEndsAndTabsFromTheOption) {
    setOption("Delim", opf::string_property(";\\n\\t"));
    EXPECT_EQ(evaluate(table, "<%=Delim(Options)%>|<%-AddDelim Options, Document%>", true), ";\r\n\t|;\r\n\t");
}

TEST_F(TemplatesOnObjects, OptionsTheSetOnlySuppliesAreRead) {
    // A set holds no delimiters of its own: it shows its database's.
    const std::uint32_t kind = nbx::NBXModel::databaseType(options->model());
    const auto asWritten = [](std::string text) {
        for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 2))
            text.replace(at, 2, "\r\n");
        return text;
    };
    ASSERT_FALSE(nbx::NBXDatabase::statementDelim(kind).empty());
    EXPECT_EQ(evaluate(table, "<%=Delim(Options)%>|<%=ProgDelim(Options)%>|", true),
              asWritten(nbx::NBXDatabase::statementDelim(kind)) + "|" +
                  asWritten(nbx::NBXDatabase::statementProgLangDelim(kind)) + "|");
    EXPECT_EQ(evaluate(table, "<%=GlobalNamespaceOptionText(Options, \"No Such Option\")%>|", true), "|");
}

TEST_F(TemplatesOnObjects, AlteredTextsNeedAModifiedProperty) {
    EXPECT_EQ(evaluate(table,
                       "[<%=AlteredProp(CurrentObject, CurrentObject.ModifiedProperties, \"Name\", \"a\", \"b\", "
                       "\"c\")%>]",
                       true),
              "[]");
}

TEST_F(TemplatesOnObjects, HeadersAndOwnersOfTables) {
    setOption("Generate Headers", opf::bool_property(true));
    EXPECT_EQ(evaluate(table, "<%=ObjectHeader(CurrentObject, Options)%>", true), "--\r\n-- CREATE TABLE: T\r\n--\r\n");
    EXPECT_EQ(evaluate(column,
                       "<%=TableOwner(CurrentObject).Name%>|<%=ChildByName(TableOwner(CurrentObject), "
                       "\"Column\", \"C\").Name%>|<%=GenerateName(CurrentObject)%>",
                       true),
              "T|C|True");
    // Without a model subset every relation's key is generated; outside an
    // alter run the original children are the current ones, so an object
    // that exists is not new.
    EXPECT_EQ(
        evaluate(column, "<%=ProcessFKConstraintInModelSubset(CurrentObject)%>|<%=IsNewObject(CurrentObject)%>", true),
        "True|False");
}

}  // namespace
}  // namespace tpx
