// TPX.ScriptContext and TPX.ScriptDocument as scripts use them.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <unordered_set>

#include "document/script_context.h"
#include "evaluation_support.h"
#include "nbx/meta_type_ids.h"
#include "objects/object_wrapper.h"
#include "qm/automation/class_registry.h"
#include "qm/automation/conversions.h"
#include "script_test_model.h"
#include "tpx/client_context.h"

namespace tpx {
namespace {

using qm::automation::Variant;
using tpx_test::ask;
using tpx_test::kind_model;
using tpx_test::object_test_model;
using tpx_test::scriptRunning;

constexpr std::uint32_t scriptContextTestKOracle11g = 62;
constexpr std::uint32_t kAccess2000 = 214;

// What a script writes, run in `context`.
std::string run(TPXClientContext& context, const std::string& body) {
    TPXScriptEvaluator evaluator;
    std::string script = scriptRunning(body);
    return evaluator.Evaluate(script, context, false, true);
}

TEST(ScriptContext, AnswersTheTextsOfItsContext) {
    object_test_model m;
    opf::object* column = m.create(nbx::meta_type::column, m.create(nbx::meta_type::table, nullptr, "T"), "C");
    m.commit();
    TPXClientContext context(column, "Datatype", "VARCHAR2(20)", "Oracle 11g", "PostgreSQL 9.x");
    context.setCurrentPage(2);
    context.setTotalPages(12);
    context.setFileName("f.nbx");
    EXPECT_EQ(run(context,
                  "Document.Write Context.PropName & \"|\" & Context.CurrentProp & \"|\" & "
                  "Context.PrevDatabase & \"|\" & Context.CurrentDatabase & \"|\" & Context.CurrentPage & "
                  "\"|\" & Context.TotalPages & \"|\" & Context.FileName"),
              "Datatype|VARCHAR2(20)|Oracle 11g|PostgreSQL 9.x|2|12|f.nbx");
}

TEST(ScriptContext, TwoDocumentsWriteToOneOutputInTheOrderOfTheCalls) {
    TPXClientContext context;
    EXPECT_EQ(run(context,
                  "Set Other = Context.ScriptDocument\nDocument.Write \"1\"\nOther.Write \"2\"\n"
                  "Document.WriteLine \"\"\nOther.WriteLine \"3\""),
              "12\r\n3\r\n");
}

TEST(ScriptContext, ADocumentMadeByCreateObjectWritesNothing) {
    TPXClientContext context;
    EXPECT_EQ(run(context, "CreateObject(\"TPX.ScriptDocument\").Write \"lost\"\nDocument.Write \"kept\""), "kept");
    const auto document = qm::automation::ClassRegistry::global().create("TPX.ScriptDocument.1");
    EXPECT_EQ(ask(*document, "Write", {Variant::ofString("x")}).status, qm::automation::S_FALSE);
}

TEST(ScriptContext, ObjectAndOptionsAreWrappersOrNothing) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    opf::object* options = m.create(nbx::meta_type::schema_gen_option_set, nullptr, "Options");
    m.commit();
    TPXClientContext none;
    EXPECT_EQ(run(none,
                  "Document.Write (Context.Object Is Nothing) & (Context.Options Is Nothing) & "
                  "Context.IsAlterContext & Context.HasSelectedModelSubset & "
                  "(Context.SelectedModelSubset Is Nothing)"),
              "TrueTrueFalseFalseTrue");
    TPXClientContext about(table, options);
    TPXClientContext::currentContext = &about;
    const auto scriptContext = TPXScriptContext::CreateForCurrentRun();
    TPXClientContext::currentContext = nullptr;
    const auto object = ask(*scriptContext, "Object");
    ASSERT_NE(TPXObject::fromVariant(object.value), nullptr);
    EXPECT_EQ(TPXObject::fromVariant(object.value)->LiveObject(), table);
    EXPECT_EQ(TPXObject::fromVariant(ask(*scriptContext, "Options").value)->LiveObject(), options);
    EXPECT_EQ(ask(*scriptContext, "SelectedModelSubset").status, qm::automation::S_FALSE);
}

TEST(ScriptContext, WithoutARunItAnswersSFalseAndEmptyValues) {
    const auto scriptContext = qm::automation::ClassRegistry::global().create("TPX.ScriptContext");
    for (const char* member : {"Object", "Options", "PrevDatabase", "FileName", "CurrentPage", "IsAlterContext"}) {
        EXPECT_EQ(ask(*scriptContext, member).status, qm::automation::S_FALSE) << member;
    }
    EXPECT_TRUE(ask(*scriptContext, "Object").value.isObject());
    EXPECT_EQ(qm::automation::toString(ask(*scriptContext, "FileName").value), "");
}

TEST(ScriptContext, SelectionAndModelSubsetAnswerForLiveObjectsOnly) {
    object_test_model m;
    opf::object* chosen = m.create(nbx::meta_type::table, nullptr, "A");
    opf::object* other = m.create(nbx::meta_type::table, nullptr, "B");
    m.commit();
    TPXClientContext context(chosen, nullptr);
    TPXClientContext::currentContext = &context;
    const auto scriptContext = TPXScriptContext::CreateForCurrentRun();
    TPXClientContext::currentContext = nullptr;
    const Variant a = Variant::ofObject(TPXObject::CreateForObject(chosen));
    const Variant b = Variant::ofObject(TPXObject::CreateForObject(other));
    const Variant unbound = Variant::ofObject(TPXObject::CreateUnbound());

    // Without a model subset every object is contained; without a selection every object is selected.
    EXPECT_TRUE(qm::automation::toBoolean(ask(*scriptContext, "ContainedInSelectedModelSubset", {b}).value));
    EXPECT_TRUE(qm::automation::toBoolean(ask(*scriptContext, "IsSelectedObject", {b}).value));
    context.SetSelectedObject({chosen});
    EXPECT_TRUE(qm::automation::toBoolean(ask(*scriptContext, "IsSelectedObject", {a}).value));
    EXPECT_FALSE(qm::automation::toBoolean(ask(*scriptContext, "IsSelectedObject", {b}).value));
    for (const Variant& notLive : {unbound, Variant::ofString("A"), Variant::nothing()}) {
        EXPECT_EQ(ask(*scriptContext, "IsSelectedObject", {notLive}).status, qm::automation::S_FALSE);
    }
}

// An object the caller writes later by itself is never selected, with or
// without a selection, and a nested evaluation's copy of the context holds
// it back too.
TEST(ScriptContext, AHeldBackObjectIsNeverSelected) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "A");
    opf::object* trigger = m.create(nbx::meta_type::trigger, table, "T");
    m.commit();
    for (const bool selection : {false, true}) {
        SCOPED_TRACE(selection ? "with a selection" : "without a selection");
        TPXClientContext context(table, nullptr);
        if (selection) context.SetSelectedObject({table, trigger});
        context.ShareHeldBackObjects(std::make_shared<const std::unordered_set<const opf::object*>>(
            std::unordered_set<const opf::object*>{trigger}));
        const TPXClientContext nested(context);
        for (const TPXClientContext* asked : {static_cast<const TPXClientContext*>(&context), &nested}) {
            EXPECT_TRUE(asked->IsSelectedObject(table));
            EXPECT_FALSE(asked->IsSelectedObject(trigger));
        }
    }
}

TEST(ScriptContext, NameShouldBeQuotedFollowsTheDatabasesSpecialCharacters) {
    {
        kind_model k(scriptContextTestKOracle11g);
        opf::object* table = k.m.create(nbx::meta_type::table, nullptr, "T");
        k.m.commit();
        TPXClientContext context(table, nullptr);
        EXPECT_EQ(run(context,
                      "Document.Write Context.NameShouldBeQuoted(\"PLAIN_NAME\") & "
                      "Context.NameShouldBeQuoted(\"TWO WORDS\")"),
                  "FalseTrue");
    }
    {
        kind_model k(kAccess2000);
        opf::object* table = k.m.create(nbx::meta_type::table, nullptr, "T");
        k.m.commit();
        TPXClientContext context(table, nullptr);
        // Access lists no special characters, yet its server cannot read a blank in a plain name.
        EXPECT_EQ(run(context, "Document.Write Context.NameShouldBeQuoted(\"TWO WORDS\")"), "True");
    }
}

// What templates write of names and texts: literals of the model's database
// kind, comment texts, and a text holding a NUL, which the output (a C text)
// would cut short, refused with an error that says why.
TEST(ScriptContext, LiteralsCommentTextsAndNulsAreWrittenSafely) {
    struct Case {
        std::uint32_t kind;
        const char* body;
        const char* written;  // "" with an error
        const char* error;    // a part of the error's text, or ""
    };
    const Case cases[] = {
        {361, "Document.Write SqlLiteral(\"it's\")", "'it''s'", ""},
        {361, "Document.Write SqlLiteral(\"a\\'b\")", "E'a\\\\''b'", ""},
        {357, "Document.Write SqlLiteral(\"a\\'b\")", "'a\\\\''b'", ""},
        {scriptContextTestKOracle11g, "Document.Write SqlLiteral(\"a\\'b\")", "'a\\''b'", ""},
        {361, "Document.Write SqlLiteral(\"a\" & Chr(0))", "", "holds a NUL character"},
        {361, "Document.Write CommentText(\"a\" & vbCrLf & \"DROP */\")", "a  DROP * /", ""},
        {361, "Document.Write \"a\" & Chr(0) & \"b\"", "", "the text written holds a NUL character"},
        {361, "Document.Write \"before\" : Document.Write \"a\" & Chr(0)", "before", "holds a NUL character"},
        {361, "Document.Write Context.NameShouldBeQuoted(\"a\" & Chr(0))", "", "a name holding a NUL character"},
    };
    for (const Case& c : cases) {
        kind_model k(c.kind);
        opf::object* table = k.m.create(nbx::meta_type::table, nullptr, "T");
        k.m.commit();
        tpx_test::SinkScope sink;
        TPXClientContext context(table, nullptr);
        EXPECT_EQ(run(context, c.body), c.written) << c.body;
        if (*c.error == '\0') {
            EXPECT_TRUE(sink.errors.messages.empty()) << c.body;
        } else {
            ASSERT_EQ(sink.errors.messages.size(), 1u) << c.body;
            EXPECT_NE(sink.errors.messages[0].find(c.error), std::string::npos) << sink.errors.messages[0];
        }
    }
}

// The answer is kept per model while it is unchanged: asking two models of
// different kinds in turn must give each its own kind's answer. A name is
// plain only when it is ASCII letters, digits and "_" (no leading digit, no
// reserved word); a name the kind cannot hold is a script error, which
// leaves the document empty.
TEST(ScriptContext, NameShouldBeQuotedAnswersEachModelByItsOwnKindWhenAskedInTurn) {
    struct Case {
        const char* nameExpression;  // VBScript
        const char* inOracle;
        const char* inAccess;
    };
    const Case cases[] = {
        {"\"\"", "", ""},
        {"\"PLAIN_NAME\"", "False", "False"},
        {"\"TWO WORDS\"", "True", "True"},
        {"\"[first\"", "True", ""},
        {"\"last]\"", "True", ""},
        {"\"a.b\"", "True", ""},
        {"\"say\"\"hi\"", "True", "True"},
        {"\"tab\" & Chr(9) & \"x\"", "True", ""},
        {"\"~\"", "True", "True"},
        {"\"$sum#1\"", "True", "True"},
        {"\"a,b|c\"", "True", "True"},
        {"\"1st\"", "True", "True"},
        {"\"Level\"", "True", "False"},
        {"\"Gr\" & Chr(195) & Chr(182) & \"sse\"", "True", "True"},
        {"\"del\" & Chr(127)", "True", "True"},
    };
    kind_model oracle(scriptContextTestKOracle11g);
    opf::object* oracleTable = oracle.m.create(nbx::meta_type::table, nullptr, "T");
    oracle.m.commit();
    kind_model access(kAccess2000);
    opf::object* accessTable = access.m.create(nbx::meta_type::table, nullptr, "T");
    access.m.commit();
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            const std::string ask = std::string("Document.Write Context.NameShouldBeQuoted(") + c.nameExpression + ")";
            TPXClientContext inOracle(oracleTable, nullptr);
            EXPECT_EQ(run(inOracle, ask), c.inOracle) << c.nameExpression;
            TPXClientContext inAccess(accessTable, nullptr);
            EXPECT_EQ(run(inAccess, ask), c.inAccess) << c.nameExpression;
        }
    }
}

TEST(ScriptContext, CurrentDateAndTimeHaveTheirFixedForms) {
    TPXClientContext context;
    const std::string written = run(context, "Document.Write Context.CurrentDate & \" \" & Context.CurrentTime");
    EXPECT_TRUE(std::regex_match(written, std::regex(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)"))) << written;
}

}  // namespace
}  // namespace tpx
