// The alter views of changes on the delta fixture: the properties a change
// changed, the children that moved, the earlier children of a type and the
// earlier owner.

#include <gtest/gtest.h>

#include "answer_text.h"
#include "delta_fixture.h"
#include "nbx/meta_type_ids.h"
#include "objects/object_wrapper.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "script_test_model.h"

namespace tpx {
namespace {

namespace type = nbx::meta_type;
using qm::automation::S_OK;
using qm::automation::Variant;
using tpx_test::answerText;
using tpx_test::ask;

class AlterViews : public ::testing::Test {
protected:
    tpx_test::delta_fixture f;

    qm::automation::Ref<TPXObject> wrapperOf(opf::delta_detail* change) const {
        EXPECT_NE(change, nullptr);
        return TPXObject::Create(change, f.m.model().model_id());
    }
};

TEST_F(AlterViews, ModifiedPropertiesAnswerHasPropertyIgnoringCase) {
    auto total = wrapperOf(f.modified(type::column, "Total"));
    const auto changed = ask(*total, "ModifiedProperties");
    ASSERT_EQ(changed.status, S_OK);
    EXPECT_NE(tpx_test::valueText(changed.value).find("Name"), std::string::npos);
    auto& collection = *changed.value.object();
    for (const char* asked : {"Name", "name", "NAME"}) {
        const auto has = ask(collection, "HasProperty", {Variant::ofString(asked)});
        EXPECT_EQ(has.status, S_OK);
        EXPECT_EQ(has.value, Variant::ofBoolean(true)) << asked;
    }
    for (const char* asked : {"Nam", "Names", ""}) {
        EXPECT_EQ(ask(collection, "HasProperty", {Variant::ofString(asked)}).value, Variant::ofBoolean(false)) << asked;
    }
    EXPECT_EQ(answerText(ask(*TPXObject::CreateForObject(f.amount), "ModifiedProperties")), "~Nothing");
}

TEST_F(AlterViews, ModifiedChildrenPositionTellsTheRecordedMove) {
    auto orders = wrapperOf(f.modified(type::table, "Orders"));
    const auto moved = ask(*orders, "ModifiedChildrenPosition");
    ASSERT_EQ(moved.status, S_OK);
    auto& items = *moved.value.object();
    ASSERT_EQ(ask(items, "Count").value, Variant::ofLong(1));
    const auto first = ask(items, "Item", {Variant::ofLong(1)});
    auto& item = *first.value.object();
    EXPECT_EQ(ask(item, "OldPosition").value, Variant::ofLong(1));
    EXPECT_EQ(ask(item, "NewPosition").value, Variant::ofLong(2));
    const auto child = ask(item, "Child");
    ASSERT_EQ(child.status, S_OK);
    EXPECT_EQ(TPXObject::fromVariant(child.value)->LiveObject(), f.amount);

    // A change that moved no child of its own.
    EXPECT_EQ(answerText(ask(*wrapperOf(f.modified(type::column, "Total")), "ModifiedChildrenPosition")), "[]");
}

TEST_F(AlterViews, OldOwnerIsTheOwnerBeforeTheSpan) {
    // Moved to another table in the span.
    EXPECT_EQ(answerText(ask(*wrapperOf(f.modified(type::column, "Roamer")), "OldOwner")), "Archive");
    // Changed but not moved: its owner now.
    EXPECT_EQ(answerText(ask(*wrapperOf(f.modified(type::column, "Total")), "OldOwner")), "Orders");
    // Deleted under a table that still exists, and under one deleted with it.
    EXPECT_EQ(answerText(ask(*wrapperOf(f.deleted(type::column, "Stale")), "OldOwner")), "Orders");
    EXPECT_EQ(answerText(ask(*wrapperOf(f.deleted(type::column, "L1")), "OldOwner")), "d:Legacy");
    // Created, or live: none.
    EXPECT_EQ(answerText(ask(*wrapperOf(f.created(type::column, "F1")), "OldOwner")), "~Nothing");
    EXPECT_EQ(answerText(ask(*TPXObject::CreateForObject(f.roamer), "OldOwner")), "~Nothing");
}

TEST_F(AlterViews, OriginalChildrenRebuildTheEarlierOrderInAnAlterRun) {
    TPXClientContext alter(f.modified(type::table, "Orders"), f.m.model().model_id(), nullptr);
    alter.SetTransactionSummary(f.summary);
    tpx_test::running_script running(alter);
    const Variant column = Variant::ofString("Column");

    // Before the span: Id, Amount, Note, Stale. Amount is its modification
    // record (its earlier name is still to be read), Stale its deletion
    // record; the column added in the span is left out.
    EXPECT_EQ(answerText(ask(*wrapperOf(f.modified(type::table, "Orders")), "OriginalChildren", {column})),
              "[Id,m:Total,Note,d:Stale]");
    // A deleted table: its deleted columns, in recorded order.
    EXPECT_EQ(answerText(ask(*wrapperOf(f.deleted(type::table, "Legacy")), "OriginalChildren", {column})),
              "[d:L2,d:L1]");
    EXPECT_EQ(answerText(ask(*wrapperOf(f.created(type::table, "Fresh")), "OriginalChildren", {column})), "~Nothing");
    // The type name is exact, case included.
    EXPECT_EQ(answerText(ask(*wrapperOf(f.modified(type::table, "Orders")), "OriginalChildren",
                             {Variant::ofString("column")})),
              "~Nothing");
}

TEST_F(AlterViews, EachSummaryAnswersForItsOwnSpan) {
    const Variant column = Variant::ofString("Column");
    auto orders = TPXObject::CreateForObject(f.orders);
    {
        TPXClientContext first(orders->target(), f.m.model().model_id(), nullptr);
        first.SetTransactionSummary(f.summary);
        tpx_test::running_script running(first);
        EXPECT_EQ(answerText(ask(*orders, "OriginalChildren", {column})), "[Id,Note,m:Total,d:Stale]");
    }
    opf::model& model = f.m.model();
    const opf::tran_begin_message* span = model.begin_transaction("Second");
    ASSERT_TRUE(opf::framework::instance().delete_object(f.note));
    model.end_transaction();
    const std::shared_ptr<opf::delta> second = model.transaction_delta(span);
    ASSERT_NE(second, nullptr);

    TPXClientContext next(orders->target(), model.model_id(), nullptr);
    next.SetTransactionSummary(second);
    tpx_test::running_script running(next);
    EXPECT_EQ(answerText(ask(*orders, "OriginalChildren", {column})), "[Id,d:Note,Total,Added]");
}

TEST_F(AlterViews, TheRunsSummaryTellsNothingAboutAnotherModel) {
    tpx_test::object_test_model other;
    opf::object* table = other.create(type::table, nullptr, "Orders");
    other.create(type::column, table, "Id");
    other.commit();
    TPXClientContext alter(f.modified(type::table, "Orders"), f.m.model().model_id(), nullptr);
    alter.SetTransactionSummary(f.summary);
    tpx_test::running_script running(alter);
    EXPECT_EQ(answerText(ask(*TPXObject::CreateForObject(table), "OriginalChildren", {Variant::ofString("Column")})),
              "[Id]");
}

TEST_F(AlterViews, OriginalChildrenOutsideARunAreEmptyButADeletedOwnersStillListed) {
    ASSERT_EQ(TPXClientContext::currentContext, nullptr);
    const Variant column = Variant::ofString("Column");
    for (auto target : {wrapperOf(f.modified(type::table, "Orders")), TPXObject::CreateForObject(f.orders)}) {
        EXPECT_EQ(answerText(ask(*target, "OriginalChildren", {column})), "[]");
    }
    EXPECT_EQ(answerText(ask(*wrapperOf(f.deleted(type::table, "Legacy")), "OriginalChildren", {column})),
              "[d:L2,d:L1]");
}

TEST_F(AlterViews, TheChildrenOfADeletedTableAreItsDeletedColumnsAndTheirOwnerIsItsRecord) {
    auto legacy = wrapperOf(f.deleted(type::table, "Legacy"));
    const auto columns = ask(*legacy, "Children", {Variant::ofString("Column")});
    ASSERT_EQ(columns.status, S_OK);
    auto& items = *columns.value.object();
    ASSERT_EQ(ask(items, "Count").value, Variant::ofLong(2));
    auto* first = TPXObject::fromVariant(ask(items, "Item", {Variant::ofLong(1)}).value);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(referencedChange(first->target()), f.deleted(type::column, "L2"));
    EXPECT_EQ(answerText(ask(*first, "OldOwner")), "d:Legacy");
    EXPECT_EQ(answerText(ask(*first, "AllChildren")), "[]");
}

}  // namespace
}  // namespace tpx
