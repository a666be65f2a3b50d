// The refresh page of an Oracle materialized view and the page of a
// materialized view log, in the real window: each option chosen as the
// user chooses it, the model checked after it, undo followed by the page,
// and what the page shows for a view or log that defines nothing, inherits
// from its template or is a template itself.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "frame/command_ids.h"
#include "mview_log_page.h"
#include "mview_refresh_page.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "page_driving.h"
#include "selection/selection_request.h"
#include "support/property_veto.h"
#include "views_window_fixture.h"

namespace qm::pages {
namespace {

namespace mr = mview_refresh;
namespace ml = mview_log;
constexpr std::uint32_t kMviewTemplate = 117;

class MviewRefreshTest : public testing::ViewsWindowTest {
protected:
    opf::object* make(std::uint32_t type, const char* name, opf::object* owner = nullptr) {
        return testing::makeNamed(*currentModel(), type, name, owner);
    }
    template <class Change>
    void change(opf::object* o, Change&& edit) {
        opf::transaction_object made(currentModel(), "Set Up");
        ASSERT_TRUE(edit(*o));
        ASSERT_TRUE(made.commit());
    }
    // A new materialized view that says REFRESH: the one the refresh
    // options apply to.
    opf::object* makeRefreshed(const char* name) {
        opf::object* mview = make(nbx::meta_type::materialized_view, name);
        if (mview != nullptr)
            change(mview, [](opf::object& o) { return o.set_property(mr::refreshProperty, opf::bool_property(true)); });
        return mview;
    }
    // Selects the object and shows its Refresh page.
    CPPMViewRefresh* refreshPageOf(opf::object* mview) {
        select(mview);
        return tab<CPPMViewRefresh>("Refresh");
    }
    void select(opf::object* o) {
        frame().SelectObjects(shell::singleObjectRequest({o}));
        QApplication::processEvents();
    }
    bool hasTab(const QString& caption) {
        for (int i = 0; i < sheet().count(); ++i)
            if (sheet().tabText(i) == caption) return true;
        return false;
    }
    static bool radioOn(CnubixPropPage& page, int id) {
        auto* radio = qobject_cast<QRadioButton*>(page.control(id));
        return radio != nullptr && radio->isChecked();
    }
    static bool enabled(CnubixPropPage& page, int id) {
        QWidget* widget = page.control(id);
        return widget != nullptr && widget->isEnabled();
    }
    // The page's window must not change the model: no transaction is left
    // open and the last change is still the one before.
    void expectNoWrite(const std::string& lastChange) {
        EXPECT_FALSE(currentModel()->in_transaction());
        EXPECT_EQ(lastUndoName(), lastChange) << "showing the page changed the model";
    }
};

std::int32_t valueOf(const opf::object* o, std::uint32_t property) {
    if (!o->has_property(property)) return -1;
    if (property == mr::methodProperty) return nbx::NBXObject::shortProp(o, property, -1);
    return nbx::NBXObject::boolProp(o, property, false) ? 1 : 0;
}

struct OptionCase {
    const char* name;
    int box;
    std::uint32_t property;
    std::vector<int> radios;
    int defaultRadio;  // the radio the undefined option shows (its default)
    std::int32_t byBox;  // what checking the box stores
    int radio;  // the radio then clicked
    std::int32_t byRadio;
    const char* boxEdit;
    const char* radioEdit;
};

class RefreshOptionTest : public MviewRefreshTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(RefreshOptionTest, TheBoxDefinesTheOptionItsRadiosChooseAndUndoComesBackToThePage) {
    const OptionCase& c = GetParam();
    start({examplePath("orders-oracle.nbx")});
    opf::object* mview = makeRefreshed("MV_REFRESHED");
    ASSERT_NE(mview, nullptr);
    const std::string before = lastUndoName();
    CPPMViewRefresh* page = refreshPageOf(mview);
    ASSERT_NE(page, nullptr);
    expectNoWrite(before);
    // REFRESH holds, the option is not defined: its radios show the default
    // but cannot be chosen.
    EXPECT_TRUE(enabled(*page, c.box));
    EXPECT_FALSE(checked(*page, c.box));
    EXPECT_TRUE(radioOn(*page, c.defaultRadio));
    for (const int radio : c.radios) EXPECT_FALSE(enabled(*page, radio)) << radio;

    clickBox(*page, c.box);
    EXPECT_TRUE(mview->has_local_property(c.property));
    EXPECT_EQ(valueOf(mview, c.property), c.byBox);
    EXPECT_EQ(lastUndoName(), c.boxEdit);
    EXPECT_TRUE(checked(*page, c.box));
    for (const int radio : c.radios) EXPECT_TRUE(enabled(*page, radio)) << radio;

    clickRadio(*page, c.radio);
    EXPECT_EQ(valueOf(mview, c.property), c.byRadio);
    EXPECT_EQ(lastUndoName(), c.radioEdit);
    EXPECT_TRUE(radioOn(*page, c.radio));
    screenshot(QString("mview-refresh-") + c.name);

    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(valueOf(mview, c.property), c.byBox);
    EXPECT_FALSE(radioOn(*page, c.radio)) << "the page follows the undo";

    clickBox(*page, c.box);
    EXPECT_FALSE(mview->has_local_property(c.property)) << "cleared: the view's own value goes";
    EXPECT_FALSE(checked(*page, c.box));
    for (const int radio : c.radios) EXPECT_FALSE(enabled(*page, radio)) << radio;
    EXPECT_FALSE(currentModel()->in_transaction());
}

INSTANTIATE_TEST_SUITE_P(
    Options, RefreshOptionTest,
    ::testing::Values(OptionCase{"method", mr::method, mr::methodProperty, {mr::fast, mr::complete, mr::force},
                                 mr::force, 2, mr::fast, 0, "Change Refresh Method Property", "Change Refresh Method"},
                      OptionCase{"when", mr::when, mr::onCommitProperty, {mr::onDemand, mr::onCommit}, mr::onDemand, 0,
                                 mr::onCommit, 1, "Change Refresh When", "Change Refresh When"},
                      OptionCase{"with", mr::with, mr::withRowIdProperty, {mr::primaryKey, mr::rowId}, mr::primaryKey,
                                 0, mr::rowId, 1, "Change Refresh With", "Change Refresh With"},
                      OptionCase{"constraints", mr::usingConstraints, mr::trustedProperty, {mr::enforced, mr::trusted},
                                 mr::enforced, 0, mr::trusted, 1, "Change Refresh Using Constraints",
                                 "Change Refresh Using Constraints"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MviewRefreshTest, AViewWithoutRefreshShowsNoClauseAndNeverRefreshTurnsTheOptionsOff) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* mview = make(nbx::meta_type::materialized_view, "MV_PLAIN");
    ASSERT_NE(mview, nullptr);
    ASSERT_FALSE(mview->has_property(mr::refreshProperty)) << "the sample's template says nothing of REFRESH";
    const std::string before = lastUndoName();
    CPPMViewRefresh* page = refreshPageOf(mview);
    ASSERT_NE(page, nullptr);
    expectNoWrite(before);
    EXPECT_FALSE(checked(*page, mr::refreshClause));
    for (const int id : {mr::refresh, mr::neverRefresh, mr::method, mr::when, mr::startWith, mr::next, mr::with,
                         mr::usingConstraints, mr::rollbackSegment, mr::master})
        EXPECT_FALSE(enabled(*page, id)) << id;
    EXPECT_FALSE(radioOn(*page, mr::refresh));
    EXPECT_FALSE(radioOn(*page, mr::neverRefresh));

    clickBox(*page, mr::refreshClause);
    EXPECT_TRUE(nbx::NBXObject::boolProp(mview, mr::refreshProperty, false));
    EXPECT_EQ(lastUndoName(), "Change Refresh Property");
    EXPECT_TRUE(radioOn(*page, mr::refresh));
    for (const int id : {mr::neverRefresh, mr::method, mr::when, mr::startWith, mr::next, mr::rollbackSegment})
        EXPECT_TRUE(enabled(*page, id)) << id;
    screenshot("mview-refresh-clause");

    clickRadio(*page, mr::neverRefresh);
    EXPECT_TRUE(mview->has_local_property(mr::refreshProperty));
    EXPECT_FALSE(nbx::NBXObject::boolProp(mview, mr::refreshProperty, true));
    EXPECT_TRUE(checked(*page, mr::refreshClause)) << "NEVER REFRESH is a clause too";
    EXPECT_TRUE(radioOn(*page, mr::neverRefresh));
    EXPECT_FALSE(enabled(*page, mr::method));
    EXPECT_FALSE(enabled(*page, mr::startWith));

    runFrameCommand(shell::command::editUndo);
    EXPECT_TRUE(nbx::NBXObject::boolProp(mview, mr::refreshProperty, false));
    EXPECT_TRUE(radioOn(*page, mr::refresh));
    EXPECT_TRUE(enabled(*page, mr::method));
}

// REFRESH (true) or NEVER REFRESH (false) in the view's template.
class InheritedClauseTest : public MviewRefreshTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InheritedClauseTest, ClearingTheClauseAViewInheritsStopsItAndDisablesTheRest) {
    const bool inherited = GetParam();
    start({examplePath("orders-oracle.nbx")});
    opf::object* clause = make(kMviewTemplate, "MVT_CLAUSE");
    opf::object* mview = make(nbx::meta_type::materialized_view, "MV_INHERITS");
    ASSERT_NE(clause, nullptr);
    ASSERT_NE(mview, nullptr);
    change(clause, [&](opf::object& o) { return o.set_property(mr::refreshProperty, opf::bool_property(inherited)); });
    ASSERT_TRUE(nbx::NBXObjects::setInheritsFrom({mview}, clause, false));
    ASSERT_TRUE(mview->has_property(mr::refreshProperty));
    CPPMViewRefresh* page = refreshPageOf(mview);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(checked(*page, mr::refreshClause));
    EXPECT_TRUE(radioOn(*page, inherited ? mr::refresh : mr::neverRefresh));
    EXPECT_EQ(enabled(*page, mr::method), inherited);

    clickBox(*page, mr::refreshClause);
    // The box the user cleared stays cleared: the view has no clause of
    // its own nor its template's, whichever the template says.
    EXPECT_FALSE(mview->has_property(mr::refreshProperty)) << "the template's clause stops";
    EXPECT_FALSE(nbx::NBXObject::boolProp(mview, mr::refreshProperty, false));
    EXPECT_TRUE(mview->is_not_inheritable(mr::refreshProperty));
    EXPECT_EQ(nbx::NBXObject::boolProp(clause, mr::refreshProperty, !inherited), inherited) << "the template keeps it";
    EXPECT_FALSE(checked(*page, mr::refreshClause));
    for (const int id : {mr::refresh, mr::neverRefresh, mr::method, mr::when, mr::startWith, mr::rollbackSegment})
        EXPECT_FALSE(enabled(*page, id)) << id;

    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(nbx::NBXObject::boolProp(mview, mr::refreshProperty, !inherited), inherited);
    EXPECT_TRUE(checked(*page, mr::refreshClause));
    EXPECT_EQ(enabled(*page, mr::method), inherited);
}

INSTANTIATE_TEST_SUITE_P(Template, InheritedClauseTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "refresh" : "never"); });

TEST_F(MviewRefreshTest, TheRollbackSegmentIsChosenByNameOrAsDefaultAndTheSiteFollowsIt) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* second = make(nbx::meta_type::rollback_segment, "rbs_b");
    opf::object* first = make(nbx::meta_type::rollback_segment, "RBS_A");
    opf::object* mview = makeRefreshed("MV_SEGMENTED");
    ASSERT_NE(mview, nullptr);
    CPPMViewRefresh* page = refreshPageOf(mview);
    ASSERT_NE(page, nullptr);
    auto* segments = qobject_cast<QComboBox*>(page->control(mr::rollbackSegment));
    ASSERT_NE(segments, nullptr);
    EXPECT_EQ(testing::itemsOf(segments), (QStringList{"<None>", "DEFAULT", "RBS_A", "rbs_b"}));
    EXPECT_EQ(segments->currentIndex(), -1);
    EXPECT_FALSE(enabled(*page, mr::master)) << "no segment: no site";

    testing::chooseItem(segments, "rbs_b");
    EXPECT_EQ(nbx::NBXObject::referenceProp(mview, mr::rollbackSegmentProperty), second);
    EXPECT_EQ(lastUndoName(), "Change Using Rollback Segment");
    EXPECT_TRUE(enabled(*page, mr::master));
    EXPECT_TRUE(radioOn(*page, mr::local));
    clickRadio(*page, mr::master);
    EXPECT_TRUE(nbx::NBXObject::boolProp(mview, mr::masterSiteProperty, false));
    EXPECT_EQ(lastUndoName(), "Change Using Master Site");
    screenshot("mview-refresh-rollback-segment");

    testing::chooseItem(segments, "DEFAULT");
    EXPECT_TRUE(nbx::NBXObject::boolProp(mview, mr::defaultRollbackSegmentProperty, false));
    EXPECT_EQ(segments->currentText(), "DEFAULT");
    testing::chooseItem(segments, "RBS_A");
    EXPECT_EQ(nbx::NBXObject::referenceProp(mview, mr::rollbackSegmentProperty), first);
    EXPECT_EQ(segments->currentText(), "RBS_A");

    testing::chooseItem(segments, "<None>");
    EXPECT_FALSE(mview->has_local_property(mr::rollbackSegmentProperty));
    EXPECT_FALSE(mview->has_local_property(mr::defaultRollbackSegmentProperty));
    EXPECT_EQ(segments->currentIndex(), -1);
    EXPECT_FALSE(enabled(*page, mr::master));
    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(nbx::NBXObject::referenceProp(mview, mr::rollbackSegmentProperty), first);
    EXPECT_EQ(segments->currentText(), "RBS_A");
    EXPECT_FALSE(currentModel()->in_transaction());
}

TEST_F(MviewRefreshTest, NextTypedAndLeftIsAppliedAndStartWithIsLeftAlone) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* mview = makeRefreshed("MV_TIMED");
    ASSERT_NE(mview, nullptr);
    CPPMViewRefresh* page = refreshPageOf(mview);
    ASSERT_NE(page, nullptr);
    auto* next = qobject_cast<QLineEdit*>(page->control(mr::next));
    auto* startWith = qobject_cast<QLineEdit*>(page->control(mr::startWith));
    ASSERT_NE(next, nullptr);
    ASSERT_NE(startWith, nullptr);
    activate();
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::keyClicks(next, "SYSDATE + 1");
    EXPECT_FALSE(mview->has_property(mr::nextProperty)) << "applied only when the edit ends";
    // Leaving NEXT for START WITH ends NEXT's edit.
    QTest::mouseClick(startWith, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::stringProp(mview, mr::nextProperty), "SYSDATE + 1");
    EXPECT_FALSE(mview->has_property(mr::startWithProperty));
    runFrameCommand(shell::command::editUndo);
    EXPECT_FALSE(mview->has_property(mr::nextProperty));
    EXPECT_EQ(next->text(), "") << "the page follows the undo";
}

TEST_F(MviewRefreshTest, ARefusedOptionOrSegmentLeavesNothingBehindAndThePageShowsTheModel) {
    start({examplePath("orders-oracle.nbx")});
    ASSERT_NE(make(nbx::meta_type::rollback_segment, "RBS_A"), nullptr);
    opf::object* mview = makeRefreshed("MV_REFUSING");
    ASSERT_NE(mview, nullptr);
    CPPMViewRefresh* page = refreshPageOf(mview);
    ASSERT_NE(page, nullptr);
    auto* segments = qobject_cast<QComboBox*>(page->control(mr::rollbackSegment));
    ASSERT_NE(segments, nullptr);
    shell::testing::PropertyVeto methodVeto(mr::methodProperty);
    shell::testing::PropertyVeto segmentVeto(mr::rollbackSegmentProperty);
    ASSERT_TRUE(mview->attach(&methodVeto));
    ASSERT_TRUE(mview->attach(&segmentVeto));
    const std::string last = lastUndoName();
    clickBox(*page, mr::method);
    EXPECT_FALSE(mview->has_local_property(mr::methodProperty));
    EXPECT_FALSE(checked(*page, mr::method)) << "the page shows the model again";
    EXPECT_FALSE(enabled(*page, mr::fast));
    testing::chooseItem(segments, "RBS_A");
    EXPECT_EQ(nbx::NBXObject::referenceProp(mview, mr::rollbackSegmentProperty), nullptr);
    EXPECT_EQ(segments->currentIndex(), -1);
    EXPECT_FALSE(enabled(*page, mr::master));
    EXPECT_EQ(lastUndoName(), last) << "nothing of the refused edits is left to undo";
    EXPECT_FALSE(currentModel()->in_transaction());
    ASSERT_TRUE(mview->detach(&segmentVeto));
    ASSERT_TRUE(mview->detach(&methodVeto));
}

class RefreshPageFamilyTest : public MviewRefreshTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefreshPageFamilyTest, OnlyOracleMaterializedViewsHaveARefreshPage) {
    start({examplePath(GetParam())});
    opf::object* mview = make(nbx::meta_type::materialized_view, "MV_ELSEWHERE");
    ASSERT_NE(mview, nullptr);
    select(mview);
    EXPECT_GT(sheet().count(), 0);
    EXPECT_FALSE(hasTab("Refresh"));
}

INSTANTIATE_TEST_SUITE_P(Families, RefreshPageFamilyTest, ::testing::Values("orders-db2.nbx", "orders-postgresql.nbx"),
                         [](const auto& info) { return std::string(info.param).substr(7, 3); });

// --- the materialized view log page -----------------------------------------------------------

class MviewLogTest : public MviewRefreshTest {
protected:
    opf::object* makeLog(opf::object* table) {
        return make(nbx::meta_type::materialized_view_log, "MLOG_ORDERS", table);
    }
    static QStringList filterNames(const opf::object* log) {
        QStringList out;
        for (std::uint32_t i = 0; i < opf::vector_prop_size(log, ml::withColumns); ++i)
            out << QString::fromStdString(opf::object_name(opf::object_at_vector_prop_pos(log, ml::withColumns, i)));
        return out;
    }
};

TEST_F(MviewLogTest, FilterColumnsAreAddedOrderedAndRemovedAndThePrimaryKeyIsNeverOffered) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* table = tableNamed("ORDERS");
    ASSERT_NE(table, nullptr);
    opf::object* log = makeLog(table);
    ASSERT_NE(log, nullptr);
    const std::string before = lastUndoName();
    ASSERT_TRUE(clickObject(log)) << "the log shows under its table";
    auto* page = tab<CPPMViewLog>("Materialized View Log");
    ASSERT_NE(page, nullptr);
    expectNoWrite(before);
    const QStringList offered = listRows(*page, ml::available);
    // The table's columns in the order the explorer lists them, less the primary key's.
    QStringList columns = rowsUnder({"Tables", "ORDERS", "Columns"});
    ASSERT_TRUE(columns.removeOne("ORDER_ID")) << columns.join(", ").toStdString();
    EXPECT_EQ(offered, columns);
    ASSERT_GE(offered.size(), 2);
    EXPECT_TRUE(listRows(*page, ml::filter).isEmpty());
    EXPECT_FALSE(page->control(ml::objectId)->isVisible()) << "a relational table's log has no OBJECT ID";
    for (const int id : {ml::add, ml::remove, ml::up, ml::down}) EXPECT_FALSE(enabled(*page, id)) << id;

    clickListRow(*page, ml::available, offered[1]);
    EXPECT_TRUE(enabled(*page, ml::add));
    clickButton(*page, ml::add);
    EXPECT_EQ(filterNames(log), QStringList{offered[1]});
    EXPECT_EQ(lastUndoName(), "Add Filter Column");
    EXPECT_EQ(listRows(*page, ml::filter), QStringList{offered[1]});
    EXPECT_FALSE(listRows(*page, ml::available).contains(offered[1]));
    EXPECT_TRUE(enabled(*page, ml::remove)) << "the added column is selected in Filter Columns";
    EXPECT_FALSE(enabled(*page, ml::up));
    EXPECT_FALSE(enabled(*page, ml::down));

    clickListRow(*page, ml::available, offered[0]);
    EXPECT_FALSE(enabled(*page, ml::remove)) << "a click in one list ends the choice in the other";
    clickButton(*page, ml::add);
    EXPECT_EQ(filterNames(log), (QStringList{offered[1], offered[0]}));
    EXPECT_TRUE(enabled(*page, ml::up));
    EXPECT_FALSE(enabled(*page, ml::down));
    clickButton(*page, ml::up);
    EXPECT_EQ(filterNames(log), (QStringList{offered[0], offered[1]}));
    EXPECT_EQ(lastUndoName(), "Move Filter Column Up");
    EXPECT_EQ(listRows(*page, ml::filter), (QStringList{offered[0], offered[1]}));
    EXPECT_FALSE(enabled(*page, ml::up));
    EXPECT_TRUE(enabled(*page, ml::down));
    screenshot("mview-log-filter-columns");

    clickButton(*page, ml::remove);
    EXPECT_EQ(filterNames(log), QStringList{offered[1]});
    EXPECT_EQ(lastUndoName(), "Remove Filter Column");
    EXPECT_EQ(listRows(*page, ml::available).value(0), offered[0]) << "back at its place in column order";

    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(filterNames(log), (QStringList{offered[0], offered[1]}));
    EXPECT_EQ(listRows(*page, ml::filter), (QStringList{offered[0], offered[1]}));
    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(listRows(*page, ml::filter), (QStringList{offered[1], offered[0]}));
    runFrameCommand(shell::command::editRedo);
    EXPECT_EQ(listRows(*page, ml::filter), (QStringList{offered[0], offered[1]}));
    EXPECT_FALSE(currentModel()->in_transaction());
}

TEST_F(MviewLogTest, ARefusedFilterColumnLeavesBothListsAsTheyWere) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* log = makeLog(tableNamed("ORDERS"));
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(clickObject(log));
    auto* page = tab<CPPMViewLog>("Materialized View Log");
    ASSERT_NE(page, nullptr);
    const QStringList offered = listRows(*page, ml::available);
    ASSERT_FALSE(offered.isEmpty());
    shell::testing::PropertyVeto veto(ml::withColumns);
    ASSERT_TRUE(log->attach(&veto));
    const std::string last = lastUndoName();
    clickListRow(*page, ml::available, offered.front());
    clickButton(*page, ml::add);
    EXPECT_EQ(opf::vector_prop_size(log, ml::withColumns), 0u);
    EXPECT_TRUE(listRows(*page, ml::filter).isEmpty());
    EXPECT_EQ(listRows(*page, ml::available), offered);
    EXPECT_EQ(lastUndoName(), last);
    EXPECT_FALSE(currentModel()->in_transaction());
    ASSERT_TRUE(log->detach(&veto));
}

TEST_F(MviewLogTest, OnlyTheLogOfAnObjectTableRecordsTheObjectId) {
    start({examplePath("orders-oracle.nbx")});
    // A table of its own made an object table (Type 1).
    opf::object* table = make(nbx::meta_type::table, "T_OBJECTS");
    ASSERT_NE(table, nullptr);
    ASSERT_NE(make(nbx::meta_type::column, "C", table), nullptr);
    constexpr std::uint32_t kTableType = 304;
    change(table, [](opf::object& o) { return o.set_property(kTableType, opf::short_property(1)); });
    opf::object* log = makeLog(table);
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(clickObject(log));
    auto* page = tab<CPPMViewLog>("Materialized View Log");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->control(ml::objectId)->isVisible()) << "an object table's log may record its object id";
    clickBox(*page, ml::objectId);
    EXPECT_TRUE(nbx::NBXObject::boolProp(log, ml::objectIdProperty, false));
    EXPECT_EQ(lastUndoName(), "Set WITH OBJECT ID");
    EXPECT_TRUE(checked(*page, ml::objectId));
}

struct LogBoxCase {
    int box;
    std::uint32_t property;
    bool clearedIsLocal;  // clearing stores false rather than taking the value away
    const char* edit;
};

class LogBoxTest : public MviewLogTest, public ::testing::WithParamInterface<LogBoxCase> {};

TEST_P(LogBoxTest, EachBoxSetsItsOptionAndClearingItAsTheLogRecords) {
    const LogBoxCase& c = GetParam();
    start({examplePath("orders-oracle.nbx")});
    opf::object* log = makeLog(tableNamed("ORDERS"));
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(clickObject(log));
    auto* page = tab<CPPMViewLog>("Materialized View Log");
    ASSERT_NE(page, nullptr);
    const bool before = nbx::NBXObject::boolProp(log, c.property, false);
    ASSERT_FALSE(before) << "a new log records nothing of it";
    EXPECT_FALSE(checked(*page, c.box));
    clickBox(*page, c.box);
    EXPECT_TRUE(nbx::NBXObject::boolProp(log, c.property, false));
    EXPECT_EQ(lastUndoName(), c.edit);
    EXPECT_TRUE(checked(*page, c.box));
    clickBox(*page, c.box);
    EXPECT_FALSE(nbx::NBXObject::boolProp(log, c.property, false));
    EXPECT_EQ(log->has_local_property(c.property), c.clearedIsLocal);
    EXPECT_FALSE(checked(*page, c.box));
    runFrameCommand(shell::command::editUndo);
    EXPECT_TRUE(nbx::NBXObject::boolProp(log, c.property, false));
    EXPECT_TRUE(checked(*page, c.box));
}

INSTANTIATE_TEST_SUITE_P(Boxes, LogBoxTest,
                         ::testing::Values(LogBoxCase{ml::primaryKey, ml::primaryKeyProperty, false, "Set WITH PRIMARY KEY"},
                                           LogBoxCase{ml::rowId, ml::rowIdProperty, false, "Set WITH ROWID"},
                                           LogBoxCase{ml::sequence, ml::sequenceProperty, false, "Set WITH SEQUENCE"},
                                           LogBoxCase{ml::newValues, ml::newValuesProperty, true,
                                                      "Set INCLUDING NEW VALUES"}),
                         [](const auto& info) { return std::to_string(info.param.box); });

TEST_F(MviewLogTest, ALogTakesItsTemplateAndClearingAnInheritedRowidLeavesItOff) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* withRowId = make(nbx::meta_type::materialized_view_log_template, "MVLT_ROWID");
    ASSERT_NE(withRowId, nullptr);
    change(withRowId, [](opf::object& o) { return o.set_property(ml::rowIdProperty, opf::bool_property(true)); });
    opf::object* log = makeLog(tableNamed("ORDERS"));
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(clickObject(log));
    auto* page = tab<CPPMViewLog>("Materialized View Log");
    ASSERT_NE(page, nullptr);
    auto* templates = qobject_cast<QComboBox*>(page->control(ml::templateCombo));
    ASSERT_NE(templates, nullptr);
    EXPECT_TRUE(testing::itemsOf(templates).contains("MVLT_ROWID"));
    EXPECT_EQ(testing::itemsOf(templates).value(0), "<None>");
    testing::chooseItem(templates, "MVLT_ROWID");
    bool differs = false;
    EXPECT_EQ(nbx::NBXObjects::domain({log}, &differs), withRowId);
    EXPECT_TRUE(nbx::NBXObject::boolProp(log, ml::rowIdProperty, false));
    EXPECT_TRUE(checked(*page, ml::rowId)) << "the template's ROWID shows";

    clickBox(*page, ml::rowId);
    EXPECT_FALSE(nbx::NBXObject::boolProp(log, ml::rowIdProperty, false)) << "the log's ROWID is off";
    EXPECT_TRUE(log->is_not_inheritable(ml::rowIdProperty) || log->has_local_property(ml::rowIdProperty));
    EXPECT_TRUE(nbx::NBXObject::boolProp(withRowId, ml::rowIdProperty, false));
    EXPECT_FALSE(checked(*page, ml::rowId));
    runFrameCommand(shell::command::editUndo);
    EXPECT_TRUE(nbx::NBXObject::boolProp(log, ml::rowIdProperty, false));
    EXPECT_TRUE(checked(*page, ml::rowId));

    // The template's own page: the With boxes, no columns to choose from.
    select(withRowId);
    auto* own = tab<CPPMViewLog>("Materialized View Log");
    ASSERT_NE(own, nullptr);
    for (const int id : {ml::primaryKey, ml::rowId, ml::objectId, ml::sequence, ml::newValues})
        EXPECT_TRUE(own->control(id)->isVisible()) << id;
    for (const int id : {ml::available, ml::filter, ml::add, ml::remove, ml::up, ml::down})
        EXPECT_FALSE(own->control(id)->isVisible()) << id;
    EXPECT_FALSE(testing::itemsOf(qobject_cast<QComboBox*>(own->control(ml::templateCombo))).contains("MVLT_ROWID"))
        << "a template never inherits from itself";
    screenshot("mview-log-template");
    opf::object* byDefault =
        nbx::NBXModel::defaultDomain(currentModel(), nbx::meta_type::materialized_view_log_template);
    if (byDefault != nullptr) {
        select(byDefault);
        auto* defaults = tab<CPPMViewLog>("Materialized View Log");
        ASSERT_NE(defaults, nullptr);
        EXPECT_FALSE(enabled(*defaults, ml::templateCombo)) << "the default template inherits from no other";
    }
}

}  // namespace
}  // namespace qm::pages
