// Properties read from the change records of an alter run: a created or
// modified object in its current state, a deleted one from its record
// (generic scripts for the script properties it kept none of), and the
// values objects had before the span.

#include <gtest/gtest.h>

#include <string>

#include "alter_run.h"
#include "objects/object_wrapper.h"
#include "values/property_value.h"

namespace tpx {
namespace {

using qm::automation::DispatchPtr;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;
using tpx_test::AlterRun;
using tpx_test::ask;

// A member's answer as text: the value's AsString, "<Nothing>" for an S_OK
// Nothing, "<1>" for S_FALSE.
std::string answerText(qm::automation::Dispatch& object, const char* member, const char* name) {
    const auto answer = ask(object, member, {Variant::ofString(name)});
    if (answer.status != S_OK) return "<" + std::to_string(answer.status) + ">";
    if (answer.value.isObject()) {
        if (answer.value.isNothing()) return "<Nothing>";
        return ask(*answer.value.object(), "AsString").value.string();
    }
    return answer.value.boolean() ? "true" : "false";
}

class AlterRunProperties : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(run.ok); }

    qm::automation::Ref<TPXObject> wrapperOf(std::uint32_t id) const {
        opf::delta_detail* record = run.recordOf(id);
        EXPECT_NE(record, nullptr) << id;
        return TPXObject::Create(record, run.m.model().model_id());
    }

    AlterRun run;
};

TEST_F(AlterRunProperties, EachKindOfRecordAnswersAsItsRowSays) {
    const auto modified = wrapperOf(run.renamed->id());
    const auto commented = wrapperOf(run.commented->id());
    const auto created = wrapperOf(run.created->id());
    const auto deleted = wrapperOf(run.droppedId);
    const auto deletedColumn = wrapperOf(run.droppedColumnId);
    const auto scripted = wrapperOf(run.scriptedId);
    const auto inheriting = wrapperOf(run.inheriting->id());
    const auto live = TPXObject::CreateForObject(run.renamed);
    struct Case {
        const char* target;
        TPXObject& object;
        const char* member;
        const char* name;
        const char* answer;
    };
    const Case cases[] = {
        // A modified or created object reads in its current state.
        {"modified", *modified, "Property", "Name", "A2"},
        {"modified", *modified, "OriginalProperty", "Name", "A"},
        {"modified", *modified, "HasOriginalProperty", "Name", "true"},
        {"modified", *modified, "HasLocalOriginalProperty", "Name", "true"},
        {"modified", *modified, "OriginalProperty", "Comment", "was"},
        {"modified", *commented, "Property", "Comment", "now"},
        {"modified", *commented, "OriginalProperty", "Comment", "<1>"},
        {"modified", *commented, "HasOriginalProperty", "Comment", "false"},
        // Before the span the value came from the domain: not the column's own.
        {"modified", *inheriting, "OriginalProperty", "Comment", "from the domain"},
        {"modified", *inheriting, "HasOriginalProperty", "Comment", "true"},
        {"modified", *inheriting, "HasLocalOriginalProperty", "Comment", "false"},
        {"modified", *inheriting, "HasLocalProperty", "Comment", "true"},
        // Without a value before the span: "Generate" true, other Booleans false.
        {"modified", *modified, "OriginalProperty", "Generate", "True"},
        {"modified", *modified, "OriginalProperty", "Hidden", "False"},
        {"modified", *modified, "OriginalProperty", "No Such Property", "<1>"},
        {"modified", *modified, "HasOriginalProperty", "No Such Property", "<1>"},
        // A created object had no earlier state.
        {"created", *created, "Property", "Name", "C"},
        {"created", *created, "OriginalProperty", "Name", "<1>"},
        {"created", *created, "HasOriginalProperty", "Name", "<1>"},
        {"created", *created, "HasLocalOriginalProperty", "Name", "<1>"},
        // A deleted object reads from its record.
        {"deleted", *deleted, "Property", "Name", "U"},
        {"deleted", *deletedColumn, "Property", "Name", "X"},
        {"deleted", *deleted, "HasProperty", "Name", "true"},
        {"deleted", *deleted, "HasLocalProperty", "Name", "true"},
        {"deleted", *deleted, "OriginalProperty", "Name", "U"},
        {"deleted", *deleted, "Property", "Generate", "True"},
        {"deleted", *deleted, "Property", "Is Nested", "False"},
        {"deleted", *deleted, "Property", "Definition", ""},
        {"deleted", *deleted, "OriginalProperty", "Definition", "<1>"},
        {"deleted", *deleted, "Property", "Partitioning Key Column", "X"},
        // Script properties the record kept no value of read as the database's generic script.
        {"deleted", *deleted, "Property", "Create Script", "CREATE generic"},
        {"deleted", *deleted, "HasProperty", "Create Script", "true"},
        {"deleted", *deleted, "OriginalProperty", "Create Script", "CREATE generic"},
        {"deleted", *deleted, "HasOriginalProperty", "Create Script", "false"},
        {"deleted", *deleted, "HasProperty", "Drop Script", "false"},
        {"deleted", *scripted, "Property", "Create Script", "CREATE recorded"},
        {"deleted", *scripted, "OriginalProperty", "Create Script", "CREATE recorded"},
        {"deleted", *scripted, "HasLocalOriginalProperty", "Create Script", "true"},
        // A live object's earlier value is its value.
        {"live", *live, "OriginalProperty", "Name", "A2"},
        {"live", *live, "HasOriginalProperty", "Comment", "true"},
        {"live", *live, "HasLocalOriginalProperty", "Generate", "false"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answerText(c.object, c.member, c.name), c.answer) << c.target << " " << c.member << " " << c.name;
    }
}

TEST_F(AlterRunProperties, ById) {
    const auto deleted = wrapperOf(run.droppedId);
    EXPECT_EQ(ask(*ask(*deleted, "PropertyById", {Variant::ofLong(1)}).value.object(), "AsString").value.string(), "U");
    EXPECT_TRUE(ask(*deleted, "HasPropertyById", {Variant::ofLong(AlterRun::kCreateScript)}).value.boolean());
    // No default by id: Nothing for a Boolean the record holds no value of.
    EXPECT_EQ(ask(*deleted, "PropertyById", {Variant::ofLong(166)}).status, S_FALSE);
}

TEST_F(AlterRunProperties, AReferenceToAnObjectTheRunDeletedNamesItsRecord) {
    const auto deleted = wrapperOf(run.droppedId);
    const auto key = ask(*deleted, "Property", {Variant::ofString("Partitioning Key Column")});
    ASSERT_EQ(key.status, S_OK);
    const auto referenced = ask(*key.value.object(), "AsObject");
    ASSERT_EQ(referenced.status, S_OK);
    const TPXObject* column = TPXObject::fromVariant(referenced.value);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(referencedChange(column->target()), run.recordOf(run.droppedColumnId));
    EXPECT_EQ(answerText(*referenced.value.object(), "Property", "Name"), "X");

    // The same value made without the change it came from finds nothing.
    const auto unowned = TPXPropertyValue::Create(std::uint32_t{0}, run.m.model().model_id(),
                                                  TPXPropertyValue::fromVariant(key.value)->value());
    EXPECT_EQ(ask(*unowned, "AsObject").status, S_FALSE);
}

TEST_F(AlterRunProperties, ListsWhatADeletedObjectsRecordHolds) {
    const auto deleted = wrapperOf(run.droppedId);
    const auto answer = ask(*deleted, "Properties");
    ASSERT_EQ(answer.status, S_OK);
    const DispatchPtr properties = answer.value.object();
    bool sawName = false;
    bool sawCreateScript = false;
    const std::int32_t count = ask(*properties, "Count").value.longValue();
    for (std::int32_t i = 1; i <= count; ++i) {
        const DispatchPtr property = ask(*properties, "Item", {Variant::ofLong(i)}).value.object();
        const std::int32_t id = ask(*property, "Type").value.longValue();
        const std::string text = ask(*ask(*property, "Value").value.object(), "AsString").value.string();
        if (id == 1) sawName = text == "U";
        if (id == static_cast<std::int32_t>(AlterRun::kCreateScript)) sawCreateScript = text == "CREATE generic";
    }
    EXPECT_TRUE(sawName);
    EXPECT_TRUE(sawCreateScript);
}

TEST_F(AlterRunProperties, ARecordIsNeverWritten) {
    run.m.begin();
    const auto modified = wrapperOf(run.renamed->id());
    const auto deleted = wrapperOf(run.droppedId);
    const DispatchPtr name = ask(*modified, "Property", {Variant::ofString("Name")}).value.object();
    for (TPXObject* record : {modified.get(), deleted.get()}) {
        const auto set = ask(*record, "SetProperty", {Variant::ofString("Name"), Variant::ofObject(name)});
        EXPECT_EQ(set.status, S_FALSE);
        EXPECT_FALSE(set.value.boolean());
        EXPECT_EQ(ask(*record, "DeleteProperty", {Variant::ofString("Comment")}).status, S_FALSE);
    }
    EXPECT_EQ(opf::value_of<std::string>(*run.renamed, AlterRun::kComment), "was");
    run.m.commit();
}

}  // namespace
}  // namespace tpx
