// CreateStatement, AlterStatement, DropStatement and Evaluate of the object
// wrapper: which template each runs, the option set of a run asked outside
// any script, the evaluator each wrapper keeps, and what finds no template.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "evaluation_support.h"
#include "nbx/meta_type_ids.h"
#include "nbx/scripts.h"
#include "objects/object_wrapper.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/object_utils.h"
#include "qm/automation/conversions.h"
#include "script_test_model.h"
#include "tpx/client_context.h"

namespace tpx {
namespace {

using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;
using tpx_test::ask;
using tpx_test::object_test_model;
using tpx_test::scriptRunning;

constexpr std::uint32_t objectStatementsTestKCreateScript = 242;
constexpr std::uint32_t kDropScript = 299;
constexpr std::uint32_t kAlterScript = 320;
constexpr std::uint32_t kIsAlterScriptOptionSet = 30;
constexpr std::uint32_t kScriptText = 339;

std::string textOf(const tpx_test::MemberAnswer& answer) { return qm::automation::toString(answer.value); }

class ObjectStatements : public ::testing::Test {
protected:
    void SetUp() override {
        table = m.create(nbx::meta_type::table, nullptr, "T");
        // Option sets of both kinds, so each statement shows which it got.
        opf::object* forward = m.create(nbx::meta_type::schema_gen_option_set, nullptr, "A forward");
        opf::object* alter = m.create(nbx::meta_type::schema_gen_option_set, nullptr, "B alter");
        ASSERT_TRUE(m.set(forward, kIsAlterScriptOptionSet, opf::bool_property(false)));
        ASSERT_TRUE(m.set(alter, kIsAlterScriptOptionSet, opf::bool_property(true)));
        const std::string writesWhich = scriptRunning("Document.Write \"%s:\" & Context.IsAlterContext");
        for (const auto& [property, name] : {std::pair{objectStatementsTestKCreateScript, "create"},
                                             std::pair{kAlterScript, "alter"}, std::pair{kDropScript, "drop"}}) {
            std::string script = writesWhich;
            script.replace(script.find("%s"), 2, name);
            ASSERT_TRUE(m.set(table, property, opf::string_property(script)));
        }
        m.commit();
        wrapper = TPXObject::CreateForObject(table);
    }

    object_test_model m;
    opf::object* table = nullptr;
    qm::automation::Ref<TPXObject> wrapper;
};

TEST_F(ObjectStatements, OutsideAScriptEachUsesTheOptionSetsOfItsKind) {
    EXPECT_EQ(textOf(ask(*wrapper, "CreateStatement")), "create:True");
    EXPECT_EQ(textOf(ask(*wrapper, "AlterStatement")), "alter:False");
    EXPECT_EQ(textOf(ask(*wrapper, "DropStatement")), "drop:True");
    EXPECT_EQ(textOf(ask(*wrapper, "Evaluate", {Variant::ofString("Alter Script")})), "alter:True");
}

TEST_F(ObjectStatements, InsideAScriptTheySeeTheRunningContext) {
    TPXScriptEvaluator evaluator;
    TPXClientContext context(table, nullptr);
    std::string text = "<%=CurrentObject.CreateStatement%>|<%=CurrentObject.AlterStatement%>";
    EXPECT_EQ(evaluator.Evaluate(text, context, true, true), "create:False|alter:False");
}

TEST_F(ObjectStatements, TwoStatementsOfAWrapperShareItsEvaluator) {
    ask(*wrapper, "CreateStatement");
    TPXScriptEvaluator* first = &wrapper->evaluator();
    ask(*wrapper, "DropStatement");
    EXPECT_EQ(&wrapper->evaluator(), first);
    EXPECT_EQ(first->globalNamespaceDefinitions(), 1u);
    const auto other = TPXObject::CreateForObject(table);
    ask(*other, "CreateStatement");
    EXPECT_NE(&other->evaluator(), first);
}

TEST_F(ObjectStatements, APlainTextTemplateIsItsOwnStatement) {
    ASSERT_TRUE(m.set(table, objectStatementsTestKCreateScript, opf::string_property("CREATE TABLE T;")));
    m.commit();
    const auto answer = ask(*wrapper, "CreateStatement");
    EXPECT_EQ(answer.status, S_OK);
    EXPECT_EQ(textOf(answer), "CREATE TABLE T;");
}

TEST_F(ObjectStatements, EvaluateRunsADatabaseScriptWhenNoPropertyHasTheName) {
    opf::object* category = nbx::NBXScriptCat::findDbScriptCategory(&m.model(), nbx::meta_type::table);
    ASSERT_NE(category, nullptr);
    opf::object* script = m.create(nbx::meta_type::script, category, "Comment Lines");
    ASSERT_TRUE(m.set(script, kScriptText, opf::string_property(scriptRunning("Document.Write \"-- T\""))));
    m.commit();
    EXPECT_EQ(textOf(ask(*wrapper, "Evaluate", {Variant::ofString("Comment Lines")})), "-- T");
    EXPECT_EQ(textOf(ask(*wrapper, "Evaluate", {Variant::ofString("comment lines")})), "-- T");
}

TEST_F(ObjectStatements, WhatFindsNoTemplateAnswersSFalseAndNothingElse) {
    for (const char* name : {"No Such Script", "../../etc/passwd", "..\\..\\GlobalNamespace", ""}) {
        const auto answer = ask(*wrapper, "Evaluate", {Variant::ofString(name)});
        EXPECT_EQ(answer.status, S_FALSE) << name;
        EXPECT_EQ(textOf(answer), "") << name;
        EXPECT_EQ(answer.scriptError, 0) << name;
    }
    opf::object* column = m.create(nbx::meta_type::column, table, "C");
    m.commit();
    EXPECT_EQ(ask(*TPXObject::CreateForObject(column), "AlterStatement").status, S_FALSE);
    EXPECT_EQ(ask(*TPXObject::CreateUnbound(), "CreateStatement").status, S_FALSE);
}

TEST_F(ObjectStatements, AVanishedObjectHasNoStatement) {
    const auto stale = TPXObject::Create(std::uint32_t{987654}, m.model().model_id());
    EXPECT_EQ(ask(*stale, "CreateStatement").status, S_FALSE);
    EXPECT_EQ(ask(*stale, "Evaluate", {Variant::ofString("Create Script")}).status, S_FALSE);
}

}  // namespace
}  // namespace tpx

namespace tpx {
namespace {

// The product's generic create template of tables, writing `text`.
void useGenericCreateScript(object_test_model& m, const std::string& text) {
    opf::object* category = nbx::NBXScriptCat::findDbScriptCategory(&m.model(), nbx::meta_type::table);
    ASSERT_NE(category, nullptr);
    opf::object* generic = opf::child_by_name(category, "Create Script", nbx::meta_type::script, true);
    if (generic == nullptr) generic = m.create(nbx::meta_type::script, category, "Create Script");
    ASSERT_TRUE(m.set(generic, kScriptText, opf::string_property(scriptRunning("Document.Write \"" + text + "\""))));
}

// The deletion record of the one table the transaction from `begin` deleted.
opf::delta_detail* deletedTableSince(object_test_model& m, const opf::tran_begin_message* begin,
                                     std::shared_ptr<opf::delta>& summary) {
    summary = m.model().transaction_delta(begin);
    if (!summary) return nullptr;
    opf::delta_detail* deleted = nullptr;
    for (opf::delta_detail* d : summary->deleted())
        if (d->object_type() == nbx::meta_type::table) deleted = d;
    return deleted;
}

// A deleted table: its statement runs the text its deletion record holds, or
// the product's generic template of the type when the record holds none.
TEST(DeletedObjectStatements, RunTheRecordedOrTheGenericTemplate) {
    object_test_model m;
    opf::object* kept = m.create(nbx::meta_type::table, nullptr, "WithScript");
    opf::object* plain = m.create(nbx::meta_type::table, nullptr, "WithoutScript");
    ASSERT_TRUE(m.set(kept, objectStatementsTestKCreateScript,
                      opf::string_property(scriptRunning("Document.Write \"recorded\""))));
    ASSERT_NO_FATAL_FAILURE(useGenericCreateScript(m, "generic"));
    m.commit();

    const opf::tran_begin_message* begin = m.model().begin_transaction("Delete");
    ASSERT_TRUE(opf::framework::instance().delete_object(kept));
    ASSERT_TRUE(opf::framework::instance().delete_object(plain));
    m.model().end_transaction();
    const std::shared_ptr<opf::delta> summary = m.model().transaction_delta(begin);
    ASSERT_TRUE(summary);
    std::map<std::string, std::string> statements;
    for (opf::delta_detail* deleted : summary->deleted()) {
        if (deleted->object_type() != nbx::meta_type::table) continue;
        const auto wrapper = TPXObject::Create(deleted, m.model().model_id());
        statements[deleted->object_name()] = textOf(ask(*wrapper, "CreateStatement"));
    }
    EXPECT_EQ(statements["WithScript"], "recorded");
    EXPECT_EQ(statements["WithoutScript"], "generic");
}

// The two readers of a deleted object's values part on an empty recorded
// text: a template reads it as no template at all (the statement answers
// nothing, and the generic template does not stand in for it), while the
// property members read it as the value it was.
TEST(DeletedObjectStatements, AnEmptyRecordedTemplateIsNoTemplate) {
    object_test_model m;
    opf::object* emptied = m.create(nbx::meta_type::table, nullptr, "Emptied");
    ASSERT_TRUE(m.set(emptied, objectStatementsTestKCreateScript, opf::string_property("")));
    ASSERT_NO_FATAL_FAILURE(useGenericCreateScript(m, "generic"));
    m.commit();

    const opf::tran_begin_message* begin = m.model().begin_transaction("Delete");
    ASSERT_TRUE(opf::framework::instance().delete_object(emptied));
    m.model().end_transaction();
    std::shared_ptr<opf::delta> summary;
    opf::delta_detail* deleted = deletedTableSince(m, begin, summary);
    ASSERT_NE(deleted, nullptr);
    const auto wrapper = TPXObject::Create(deleted, m.model().model_id());

    const auto statement = ask(*wrapper, "CreateStatement");
    EXPECT_EQ(statement.status, S_FALSE);
    EXPECT_EQ(textOf(statement), "");
    EXPECT_EQ(ask(*wrapper, "Evaluate", {Variant::ofString("Create Script")}).status, S_FALSE);

    EXPECT_TRUE(qm::automation::toBoolean(ask(*wrapper, "HasProperty", {Variant::ofString("Create Script")}).value));
    const auto value = ask(*wrapper, "Property", {Variant::ofString("Create Script")});
    ASSERT_EQ(value.status, S_OK);
    ASSERT_TRUE(value.value.isObject());
    EXPECT_EQ(qm::automation::toString(ask(*value.value.object(), "AsString").value), "");
}

// A template the deleted object only inherited is not its own: the record
// holds none, so the product's generic template runs, as for an object that
// never had one.
TEST(DeletedObjectStatements, AnInheritedTemplateGivesWayToTheGenericOne) {
    object_test_model m;
    opf::object* parent = m.create(nbx::meta_type::table, nullptr, "Parent");
    opf::object* heir = m.create(nbx::meta_type::table, nullptr, "Heir");
    ASSERT_TRUE(m.set(parent, objectStatementsTestKCreateScript,
                      opf::string_property(scriptRunning("Document.Write \"inherited\""))));
    ASSERT_TRUE(heir->add_inherits_from(parent));
    ASSERT_NO_FATAL_FAILURE(useGenericCreateScript(m, "generic"));
    m.commit();
    ASSERT_EQ(textOf(ask(*TPXObject::CreateForObject(heir), "CreateStatement")), "inherited") << "alive, it inherits";

    const opf::tran_begin_message* begin = m.model().begin_transaction("Delete");
    ASSERT_TRUE(opf::framework::instance().delete_object(heir));
    m.model().end_transaction();
    std::shared_ptr<opf::delta> summary;
    opf::delta_detail* deleted = deletedTableSince(m, begin, summary);
    ASSERT_NE(deleted, nullptr);
    EXPECT_EQ(textOf(ask(*TPXObject::Create(deleted, m.model().model_id()), "CreateStatement")), "generic");
}

}  // namespace
}  // namespace tpx
