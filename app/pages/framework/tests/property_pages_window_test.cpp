// The property editor bar in the real window: the explorer's selection
// builds the pages of the selected type for the model's database, an edit
// changes every selected object in one transaction, and the bar's path and
// history navigate.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegion>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <functional>

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QTimer>
#include <QToolTip>
#include "application/nubix_singleton.h"
#include "frame/main_frame.h"
#include "framework/page_ids.h"
#include "framework/page_text.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "layout/frame_layout.h"
#include "layout/layout_blobs.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"

namespace qm::pages {
namespace {

using shell::testing::WindowTest;

class PropertyPagesTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        WindowTest::SetUp();
    }

    CnubixPropEditControlBar& bar() const {
        auto* found = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(found, nullptr) << "the program installs the editor bar in the Property Browser pane";
        return *found;
    }
    CnubixPropSheet& sheet() const { return *bar().sheet(); }

    QStringList tabs() const {
        QStringList out;
        for (int i = 0; i < sheet().count(); ++i) out << sheet().tabText(i);
        return out;
    }
    std::vector<int> planned() const {
        std::vector<int> out;
        for (const PageSpec& spec : sheet().plan()) out.push_back(spec.dialogId);
        return out;
    }

    QModelIndex indexAt(const QStringList& path) const {
        QTreeView* tree = objectsTree();
        QModelIndex at;
        for (const QString& step : path) {
            tree->expand(at);
            QModelIndex next;
            for (int row = 0; row < tree->model()->rowCount(at); ++row)
                if (tree->model()->index(row, 0, at).data().toString() == step) next = tree->model()->index(row, 0, at);
            if (!next.isValid()) {
                ADD_FAILURE() << "no " << step.toStdString() << " under " << path.join('/').toStdString();
                return {};
            }
            at = next;
        }
        return at;
    }
    // Clicks the tree's item as the user does, with the keys held.
    void click(const QStringList& path, Qt::KeyboardModifiers keys = {}) {
        QTreeView* tree = objectsTree();
        const QModelIndex at = indexAt(path);
        ASSERT_TRUE(at.isValid());
        tree->scrollTo(at);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, keys, tree->visualRect(at).center());
        QApplication::processEvents();
    }
    QString firstColumnOf(const QString& table) const { return rowsUnder({"Tables", table, "Columns"}).value(0); }
    QStringList pathButtonTexts() const {
        QStringList texts;
        for (QWidget* w : bar().pathButtons())
            if (auto* b = qobject_cast<QToolButton*>(w)) texts << b->text();
        return texts;
    }

    // Shows the page of that identity and answers it.
    CnubixPropPage* showPage(int dialogId) {
        EXPECT_TRUE(sheet().activatePage(dialogId)) << dialogId;
        QApplication::processEvents();
        return sheet().activePage();
    }
    QPlainTextEdit* textOf(CnubixPropPage* page) const {
        return page != nullptr ? qobject_cast<QPlainTextEdit*>(page->control(control::text)) : nullptr;
    }
    // Types the text into the page's text, replacing what it shows, then
    // commits it with the bar's Commit button.
    void typeAndCommit(QPlainTextEdit* edit, const QString& text) {
        ASSERT_NE(edit, nullptr);
        // Focus moves only in the active window.
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        edit->setFocus();
        QTest::mouseClick(edit->viewport(), Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        EXPECT_TRUE(bar().isEditing()) << "typing starts an edit";
        QWidget* commit = bar().toolBar()->widgetForAction(bar().commitAction());
        ASSERT_NE(commit, nullptr);
        QTest::mouseClick(commit, Qt::LeftButton);
        QApplication::processEvents();
    }
    static std::string comment(const opf::object* o) { return opf::value_of<std::string>(*o, property::comment); }
    int undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return static_cast<int>(names.size());
    }
    void setComment(opf::object* o, const std::string& text) {
        ASSERT_TRUE(nbx::NBXObjects::setStringProp({o}, property::comment, text, true, false));
    }
};

// Per database: the plan of pages for one table, one column and both, as
// the page table and the template rules give them.
struct DatabaseCase {
    const char* file;
    std::vector<int> tablePages;
    std::vector<int> columnPages;
};

const DatabaseCase kDatabases[] = {
    // Table 1737, partitioning 605 (the database partitions tables), definition 541, comment 549,
    // note 607, SQL 568, revisions 1777, used by 1549, reset 226, links 237; a column is an SQL
    // object too, and its keys, indexes, relations and views use it: used by as well.
    {"orders-postgresql.nbx",
     {1737, 605, 541, 549, 607, 568, 1777, 1549, 226, 237},
     {1765, 541, 549, 607, 568, 1777, 1549, 226, 237}},
    // Oracle adds its physical page 599 after the table page.
    {"orders-oracle.nbx",
     {546, 599, 605, 541, 549, 607, 568, 1777, 1549, 226, 237},
     {1598, 541, 549, 607, 568, 1777, 1549, 226, 237}},
};

TEST_F(PropertyPagesTest, TheExplorersSelectionBuildsThePagesOfTheTypeForTheDatabase) {
    for (const DatabaseCase& c : kDatabases) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        click({"Tables", "ORDERS"});
        EXPECT_EQ(planned(), c.tablePages);
        // The framework's own pages are built; the others come with their families.
        EXPECT_EQ(tabs(), (QStringList{"Definition", "Comment", "Note"}));
        EXPECT_TRUE(sheet().isEnabled());
        screenshot(QString("editor-bar-table-%1").arg(QString(c.file).section('.', 0, 0)));

        const QString column = firstColumnOf("ORDERS");
        click({"Tables", "ORDERS", "Columns", column});
        EXPECT_EQ(planned(), c.columnPages);
        EXPECT_EQ(tabs(), (QStringList{"Definition", "Comment", "Note"}));
        screenshot(QString("editor-bar-column-%1").arg(QString(c.file).section('.', 0, 0)));

        // A table and a column: two types, no page at all, the sheet disabled.
        click({"Tables", "ORDERS"}, Qt::ControlModifier);
        ASSERT_EQ(frame().observedSelection().size(), 2u);
        EXPECT_TRUE(planned().empty());
        EXPECT_TRUE(sheet().pages().empty());
        EXPECT_FALSE(sheet().isEnabled());
        TearDown();
        SetUp();
    }
}

TEST_F(PropertyPagesTest, ALikeSelectionKeepsThePagesAndTheActiveTab) {
    start({examplePath("orders-postgresql.nbx")});
    click({"Tables", "ORDERS"});
    CnubixPropPage* comment = showPage(dialog::comment);
    ASSERT_NE(comment, nullptr);
    const QPointer<CnubixPropPage> kept(comment);
    click({"Tables", "CUSTOMER"});
    EXPECT_FALSE(kept.isNull()) << "another table re-points the pages";
    EXPECT_EQ(sheet().activePage(), kept.data());
    ASSERT_EQ(kept->objects().size(), 1u);
    EXPECT_EQ(opf::object_name(kept->objects().front()), "CUSTOMER");

    // A column rebuilds; back on a table, the page last used for tables is shown.
    click({"Tables", "CUSTOMER", "Columns", firstColumnOf("CUSTOMER")});
    showPage(dialog::note);
    click({"Tables", "ORDERS"});
    ASSERT_NE(sheet().activePage(), nullptr);
    EXPECT_EQ(sheet().activePage()->dialogId(), dialog::comment);
    // And for columns the note page, remembered when the columns were left.
    click({"Tables", "ORDERS", "Columns", firstColumnOf("ORDERS")});
    ASSERT_NE(sheet().activePage(), nullptr);
    EXPECT_EQ(sheet().activePage()->dialogId(), dialog::note);
}

TEST_F(PropertyPagesTest, AnEditChangesEverySelectedObjectInOneTransactionAndUndoRefreshesThePage) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(orders, nullptr);
    ASSERT_NE(customer, nullptr);
    setComment(orders, "orders kept here");
    setComment(customer, "who buys");
    click({"Tables", "ORDERS"});
    click({"Tables", "CUSTOMER"}, Qt::ControlModifier);
    ASSERT_EQ(frame().observedSelection().size(), 2u);
    QPlainTextEdit* text = textOf(showPage(dialog::comment));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), multipleText) << "the tables disagree";
    screenshot("editor-bar-two-tables-comment");

    const int before = undoCount();
    typeAndCommit(text, "one comment for both");
    EXPECT_EQ(comment(orders), "one comment for both");
    EXPECT_EQ(comment(customer), "one comment for both");
    EXPECT_EQ(undoCount(), before + 1) << "one transaction for both tables";
    EXPECT_EQ(lastUndoName(), "Change Comment");
    EXPECT_FALSE(bar().isEditing());

    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(comment(orders), "orders kept here");
    EXPECT_EQ(text->toPlainText(), multipleText) << "undo refreshes the page";
    currentModel()->redo();
    QApplication::processEvents();
    EXPECT_EQ(text->toPlainText(), "one comment for both") << "redo refreshes the page";

    // Committing "<multiple>" itself stores nothing.
    currentModel()->undo();
    QApplication::processEvents();
    const int afterUndo = undoCount();
    typeAndCommit(text, multipleText);
    EXPECT_EQ(comment(orders), "orders kept here");
    EXPECT_EQ(comment(customer), "who buys");
    EXPECT_EQ(undoCount(), afterUndo);
}

TEST_F(PropertyPagesTest, AnEditLeftOpenWhenTheSelectionChangesGoesToTheObjectsItWasTypedFor) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    opf::object* customer = tableNamed("CUSTOMER");
    setComment(customer, "kept");
    click({"Tables", "ORDERS"});
    QPlainTextEdit* text = textOf(showPage(dialog::comment));
    ASSERT_NE(text, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    text->setFocus();
    QTest::keyClicks(text, "typed for orders");
    ASSERT_TRUE(bar().isEditing());
    // Another table is selected while the text still has the focus (Next
    // Selection from the keyboard, a link, the history).
    postSelectObject(currentModel(), customer->id());
    QApplication::processEvents();
    ASSERT_EQ(selectedName(), "CUSTOMER");
    EXPECT_EQ(comment(orders), "typed for orders");
    EXPECT_EQ(comment(customer), "kept");
    EXPECT_EQ(text->toPlainText(), "kept") << "the page shows the new table";
    EXPECT_FALSE(bar().isEditing());
}

// An observer that refuses every change of one property: the model's
// answer to a change it does not accept.
class Veto : public opf::observer {
public:
    explicit Veto(std::uint32_t propertyId) : propertyId_(propertyId) {}
    bool notify(opf::subject&, const opf::message& msg) override {
        const opf::property_change_message* change = msg.as_property_change();
        return change == nullptr || change->property_id() != propertyId_ || !msg.flag_a();
    }

private:
    std::uint32_t propertyId_;
};

TEST_F(PropertyPagesTest, AValueTheModelRefusesRollsBackAndIsShownBack) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    opf::object* customer = tableNamed("CUSTOMER");
    setComment(orders, "first");
    setComment(customer, "first");
    click({"Tables", "ORDERS"});
    click({"Tables", "CUSTOMER"}, Qt::ControlModifier);
    QPlainTextEdit* text = textOf(showPage(dialog::comment));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), "first") << "equal comments are shown";
    // The first table refuses (nothing changes, no message comes back), or
    // the second does (the change of the first is rolled back).
    for (opf::object* refusing : {orders, customer}) {
        SCOPED_TRACE(opf::object_name(refusing));
        Veto veto(property::comment);
        ASSERT_TRUE(refusing->attach(&veto));
        const int before = undoCount();
        typeAndCommit(text, "refused");
        EXPECT_EQ(comment(orders), "first");
        EXPECT_EQ(comment(customer), "first");
        EXPECT_EQ(undoCount(), before);
        EXPECT_EQ(text->toPlainText(), "first") << "the page shows the model's value again";
        ASSERT_TRUE(refusing->detach(&veto));
    }
}

TEST_F(PropertyPagesTest, DeletingTheLastEditedObjectRemovesItsPagesOnceTheMessageIsOver) {
    start({examplePath("orders-postgresql.nbx")});
    click({"Tables", "ORDERS"});
    const QPointer<CnubixPropPage> page(showPage(dialog::comment));
    ASSERT_FALSE(page.isNull());
    opf::object* orders = tableNamed("ORDERS");
    // The page hears the deletion first: it leaves the sheet in its own
    // notification and is deleted only after it.
    ASSERT_TRUE(nbx::NBXObjects::deleteObjs({orders}));
    ASSERT_FALSE(page.isNull()) << "still there when the deletion's messages are over";
    EXPECT_EQ(sheet().indexOf(page.data()), -1);
    EXPECT_TRUE(page->objects().empty());
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());
    EXPECT_TRUE(bar().editedObjects().empty());
    EXPECT_FALSE(sheet().isEnabled());
}

// A rename of the edited object is shown on its own path button, which
// stays where it is (made again, every button would be laid out anew), and
// as the newest history entry; its undo the same way back.
TEST_F(PropertyPagesTest, ARenameOfTheEditedObjectRenamesItsPathButton) {
    start({examplePath("orders-postgresql.nbx")});
    click({"Tables", "ORDERS"});
    ASSERT_EQ(bar().pathButtons().size(), 1u);
    ASSERT_EQ(bar().editedObjects().size(), 1u);
    opf::object* orders = bar().editedObjects().front();
    const QPointer<QToolButton> button = qobject_cast<QToolButton*>(bar().pathButtons().front());
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->text(), "ORDERS");
    {
        opf::transaction_object change(currentModel(), "Change Table Name");
        ASSERT_TRUE(orders->set_property(1, opf::string_property("PURCHASES")));
        ASSERT_TRUE(change.commit());
    }
    QApplication::processEvents();
    ASSERT_EQ(bar().pathButtons().size(), 1u);
    EXPECT_EQ(bar().pathButtons().front(), button.data()) << "the same button";
    ASSERT_FALSE(button.isNull());
    EXPECT_EQ(button->text(), "PURCHASES");
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(bar().history()->itemText(0), "PURCHASES");
    screenshot("editor-bar-path-renamed");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(bar().pathButtons().front(), button.data());
    EXPECT_EQ(button->text(), "ORDERS");
    EXPECT_EQ(bar().history()->itemText(0), "ORDERS");
    // Another object selected makes its own path.
    const QString column = firstColumnOf("ORDERS");
    click({"Tables", "ORDERS", "Columns", column});
    EXPECT_EQ(pathButtonTexts(), (QStringList{"ORDERS", column}));
}

// The requests to lay out again and the paints that reach the main window
// itself (not its panes and windows).
class FrameLayoutWatch : public QObject {
public:
    explicit FrameLayoutWatch(QWidget& frame) : frame_(frame) { frame.installEventFilter(this); }
    ~FrameLayoutWatch() override { frame_.removeEventFilter(this); }
    int layouts = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &frame_ && event->type() == QEvent::LayoutRequest) ++layouts;
        if (watched == &frame_ && event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget& frame_;
};

// A rename to a longer or a shorter name, and its undo, places the path's
// buttons again on their line alone: each shows its whole name with the
// history box beside it, and neither the pane nor the main window is laid
// out again or painted afresh for it.
TEST_F(PropertyPagesTest, ARenameOfAnotherWidthPlacesThePathLineAloneNotThePaneOrTheWindow) {
    start({examplePath("orders-postgresql.nbx")});
    click({"Tables", "ORDERS"});
    ASSERT_EQ(bar().pathButtons().size(), 1u);
    opf::object* orders = bar().editedObjects().front();
    const QPointer<QToolButton> button = qobject_cast<QToolButton*>(bar().pathButtons().front());
    ASSERT_NE(button, nullptr);
    const int paneWidth = frame().propertyBrowserPane()->width();
    const auto settle = [] {
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
    };
    settle();
    const struct {
        const char* what;
        QString name;  // empty: Edit > Undo of the last one
    } steps[] = {
        {"a longer name", "ORDERS_OF_EVERY_CUSTOMER"},
        {"a shorter name", "O"},
        {"the shorter one undone", {}},
        {"the longer one undone", {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        FrameLayoutWatch watch(frame());
        if (!step.name.isEmpty()) {
            opf::transaction_object change(currentModel(), "Change Table Name");
            ASSERT_TRUE(orders->set_property(1, opf::string_property(step.name.toStdString())));
            ASSERT_TRUE(change.commit());
        } else {
            currentModel()->undo();
        }
        settle();
        ASSERT_FALSE(button.isNull());
        EXPECT_EQ(button->text(), QString::fromStdString(opf::object_name(orders)));
        EXPECT_GE(button->width(), button->sizeHint().width()) << "the name shows whole";
        EXPECT_EQ(bar().history()->x(), button->geometry().right() + 2) << "the history box beside the button";
        EXPECT_EQ(watch.layouts, 0) << "the main window is not laid out again";
        EXPECT_LT(watch.painted.boundingRect().height(), frame().height() / 4) << "nor painted afresh";
        EXPECT_EQ(frame().propertyBrowserPane()->width(), paneWidth);
    }
    EXPECT_EQ(button->text(), "ORDERS");
}

// A rename of an owner on the path (the table of the selected column) is
// shown on its button too, and its undo; the buttons stay.
TEST_F(PropertyPagesTest, ARenameOfAnOwnerOnThePathRenamesItsButton) {
    start({examplePath("orders-postgresql.nbx")});
    const QString column = firstColumnOf("ORDERS");
    click({"Tables", "ORDERS", "Columns", column});
    ASSERT_EQ(pathButtonTexts(), (QStringList{"ORDERS", column}));
    const QPointer<QToolButton> tableButton = qobject_cast<QToolButton*>(bar().pathButtons().front());
    ASSERT_NE(tableButton, nullptr);
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    {
        opf::transaction_object change(currentModel(), "Change Table Name");
        ASSERT_TRUE(orders->set_property(1, opf::string_property("PURCHASES")));
        ASSERT_TRUE(change.commit());
    }
    QApplication::processEvents();
    EXPECT_EQ(pathButtonTexts(), (QStringList{"PURCHASES", column}));
    EXPECT_EQ(bar().pathButtons().front(), tableButton.data()) << "the same button";
    EXPECT_EQ(bar().history()->itemText(0), "PURCHASES." + column);
    screenshot("editor-bar-owner-renamed");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(pathButtonTexts(), (QStringList{"ORDERS", column}));
    EXPECT_EQ(bar().history()->itemText(0), "ORDERS." + column);
    // Selected alone, the table has a path of its own.
    click({"Tables", "ORDERS"});
    EXPECT_EQ(pathButtonTexts(), (QStringList{"ORDERS"}));
    // Deleting the table takes the column's page away with it.
    click({"Tables", "ORDERS", "Columns", column});
    ASSERT_TRUE(nbx::NBXObjects::deleteObjs({orders}));
    QApplication::processEvents();
    EXPECT_TRUE(bar().editedObjects().empty());
}

TEST_F(PropertyPagesTest, ThePathShowsTheOwnersAndTheHistoryNavigates) {
    start({examplePath("orders-postgresql.nbx")});
    click({"Tables", "ORDERS"});
    const QString column = firstColumnOf("ORDERS");
    click({"Tables", "ORDERS", "Columns", column});
    EXPECT_EQ(pathButtonTexts(), (QStringList{"ORDERS", column}));
    QComboBox* history = bar().history();
    ASSERT_GE(history->count(), 2);
    EXPECT_EQ(history->itemText(0), "ORDERS." + column);
    EXPECT_EQ(history->itemText(1), "ORDERS");
    screenshot("editor-bar-path-column");

    // Choosing an older entry selects its objects; the newest is the current selection.
    const int entries = history->count();
    history->showPopup();
    QApplication::processEvents();
    emit history->activated(0);
    QApplication::processEvents();
    EXPECT_EQ(selectedName(), column.toStdString());
    EXPECT_EQ(history->count(), entries) << "the same selection again adds no entry";
    emit history->activated(1);
    history->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(selectedName(), "ORDERS");

    // Working in the history box: the path as its text, the buttons hidden;
    // Escape brings the buttons back and empties the box.
    click({"Tables", "ORDERS", "Columns", column});
    // The history's list was a window of its own: under load the X server's word
    // on which window is active can come after the frame was activated again,
    // and takes the focus back from the box. Ask until the box holds it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            frame().activateWindow();
            history->lineEdit()->setFocus();
            QApplication::processEvents();
            return history->lineEdit()->hasFocus();
        },
        5000));
    EXPECT_EQ(history->lineEdit()->text(), "ORDERS." + column);
    EXPECT_FALSE(bar().pathButtons().front()->isVisible());
    QTest::keyClick(history->lineEdit(), Qt::Key_End);
    QTest::keyClick(history->lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(history->lineEdit()->text(), "ORDERS." + column.chopped(1))
        << "Delete at the end takes the last character";
    QTest::keyClick(history->lineEdit(), Qt::Key_Escape);
    EXPECT_TRUE(bar().pathButtons().front()->isVisible());
    EXPECT_TRUE(history->lineEdit()->text().isEmpty());

    // The path button of the table selects the table.
    click({"Tables", "ORDERS", "Columns", column});
    auto* tableButton = qobject_cast<QToolButton*>(bar().pathButtons().front());
    ASSERT_NE(tableButton, nullptr);
    QTest::mouseClick(tableButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(selectedName(), "ORDERS");

    // A typed path, Enter: the objects it names; a piece that names nothing
    // ends the parse, what was found before it is selected.
    struct Typed {
        const char* text;
        std::vector<std::string> selected;
    };
    const Typed typed[] = {
        {"customer", {"CUSTOMER"}},
        {"  ORDERS , NOSUCH.X ", {"ORDERS"}},
        {"ORDERS, CUSTOMER", {"ORDERS", "CUSTOMER"}},
        {"NOSUCH", {"ORDERS", "CUSTOMER"}},  // nothing found: the selection stays
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        history->lineEdit()->setFocus();
        history->lineEdit()->setText(QString::fromUtf8(t.text));
        QTest::keyClick(history->lineEdit(), Qt::Key_Return);
        QApplication::processEvents();
        std::vector<std::string> names;
        for (const opf::object* o : frame().observedSelection()) names.push_back(opf::object_name(o));
        EXPECT_EQ(names, t.selected);
    }
    // Several objects show "<multiple>" in place of the path.
    ASSERT_EQ(bar().pathButtons().size(), 1u);
    auto* label = qobject_cast<QLabel*>(bar().pathButtons().front());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), multipleText);
    EXPECT_EQ(history->itemText(0), "ORDERS, CUSTOMER");
}

TEST_F(PropertyPagesTest, TheHistoryKeepsTheTwentyNewestSelections) {
    start({examplePath("orders-postgresql.nbx")});
    const QStringList columns = rowsUnder({"Tables", "ORDERS", "Columns"});
    ASSERT_GE(columns.size(), 2);
    for (int i = 0; i < 21; ++i) click({"Tables", "ORDERS", "Columns", columns[i % 2]});
    QComboBox* history = bar().history();
    EXPECT_EQ(history->count(), CnubixPropEditControlBar::historyLimit);
    EXPECT_EQ(history->itemText(0), "ORDERS." + columns[0]);
    EXPECT_EQ(history->itemText(1), "ORDERS." + columns[1]);
}

TEST_F(PropertyPagesTest, AQueuedSelectionCarriesTheModelAndTheIdAndLooksTheObjectUpWhenItRuns) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    opf::object* customer = tableNamed("CUSTOMER");
    postSelectObject(currentModel(), customer->id());
    QApplication::processEvents();
    EXPECT_EQ(selectedName(), "CUSTOMER");
    // Deleted before the queue runs: nothing is selected, nothing is touched.
    postSelectObject(currentModel(), orders->id());
    ASSERT_TRUE(nbx::NBXObjects::deleteObjs({orders}));
    QApplication::processEvents();
    EXPECT_EQ(selectedName(), "CUSTOMER");
    // The model closed before the queue runs: its objects are gone, nothing is selected.
    postSelectObject(currentModel(), customer->id());
    shell::nubixSingleton::instance().setCurrentModel(nullptr, {});
    QApplication::processEvents();
    EXPECT_TRUE(frame().observedSelection().empty());
}

TEST_F(PropertyPagesTest, ATooltipTellsWhereTheValueComesFromWithTheModelsTextsEscaped) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    // A table template whose name is markup, and ORDERS inheriting its note.
    opf::object* tableTemplate = nullptr;
    {
        opf::transaction_object change(currentModel(), "Make a template");
        tableTemplate = opf::framework::instance().create_object(97, currentModel()->as_object());
        ASSERT_NE(tableTemplate, nullptr);
        ASSERT_TRUE(tableTemplate->set_property(property::name, opf::string_property("<b>T&C</b>")));
        ASSERT_TRUE(tableTemplate->set_property(property::note, opf::string_property("kept")));
        ASSERT_TRUE(change.commit());
    }
    ASSERT_TRUE(nbx::NBXObjects::setInheritsFrom({orders}, tableTemplate, false));
    ASSERT_TRUE(nbx::NBXObjects::deleteProp({orders}, property::note));
    click({"Tables", "ORDERS"});
    CnubixPropPage* page = showPage(dialog::note);
    QPlainTextEdit* text = textOf(page);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), "kept");

    // Hovering the note's text shows its tooltip.
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), text->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(text->viewport(), &hover);
    QApplication::processEvents();
    ASSERT_TRUE(QToolTip::isVisible());
    const QString shown = QToolTip::text();
    EXPECT_TRUE(shown.startsWith("<table>")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Value is inherited from Table Template &lt;b&gt;T&amp;C&lt;/b&gt;"))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains("<b>T&C</b>")) << "no model text reaches the HTML unescaped";

    struct Case {
        int defs, origins;
        const char* origin;  // null: no tooltip
    };
    const Case cases[] = {{1, 1, "Value is inherited from"}, {0, 1, "Value is inherited from"}, {0, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "definitions " << c.defs << ", origins " << c.origins);
        shell::settings().writeInt("Settings", "ShowTooltipPropPageDefs", c.defs);
        shell::settings().writeInt("Settings", "ShowTooltipPropPageOrigins", c.origins);
        const QString tip = page->tooltipOf(control::text);
        if (c.origin == nullptr) {
            EXPECT_TRUE(tip.isEmpty()) << tip.toStdString();
        } else {
            EXPECT_TRUE(tip.contains(c.origin)) << tip.toStdString();
        }
    }
    // A value of the object itself is told as local.
    shell::settings().writeInt("Settings", "ShowTooltipPropPageOrigins", 1);
    ASSERT_TRUE(nbx::NBXObjects::setStringProp({orders}, property::note, "own", true, false));
    EXPECT_TRUE(page->tooltipOf(control::text).contains("Value is locally defined"));
    screenshot("editor-bar-note-page");
    // The page's context menu turns the tooltips off and on again.
    for (int expected : {0, 1}) {
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            for (QAction* entry : menu->actions())
                if (entry->text() == "Show &Tooltips") {
                    EXPECT_EQ(entry->isChecked(), expected == 0) << "checked while on";
                    entry->trigger();
                }
            menu->close();
        });
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(5, 5), page->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(page, &menuAsked);
        QApplication::processEvents();
        EXPECT_EQ(shell::settings().readInt("Settings", "ShowPropPageTooltips"), expected);
    }
    // Tooltips off: none at all.
    shell::settings().writeInt("Settings", "ShowTooltipPropPageOrigins", 1);
    shell::settings().writeInt("Settings", "ShowPropPageTooltips", 0);
    EXPECT_TRUE(page->tooltipOf(control::text).isEmpty());
}

// A page of tables with two categories, as the table pages' templates have them.
class CategoryPage : public CnubixPropPage {
public:
    CategoryPage(CnubixPropSheet* sheet, int templateId) : CnubixPropPage(sheet, templateId, "Table") {}
    bool accepts(const opf::object* o) const override { return o->type() == 6; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override {
        using widgets::DialogForm;
        using widgets::FormKind;
        static constexpr widgets::FormControl rows[] = {
            {1820, FormKind::category, "General", DialogForm::outside, 0},
            {control::name, FormKind::edit, "", DialogForm::outside, 1},
            {1821, FormKind::category, "", DialogForm::outside, 0},
            {1822, FormKind::category, "Storage", DialogForm::outside, 0},
            {control::generate, FormKind::triCheck, "&Generate", DialogForm::outside, 2},
            {1823, FormKind::category, "", DialogForm::outside, 0},
        };
        return rows;
    }
};

TEST_F(PropertyPagesTest, ExpandedCategoriesAreRememberedPerTemplate) {
    registerPageClass("CPPTable", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return new CategoryPage(sheet, spec.dialogId);
    });
    start({examplePath("orders-postgresql.nbx")});
    click({"Tables", "ORDERS"});
    CnubixPropPage* page = showPage(1737);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->form()->categories().size(), 2u);
    EXPECT_TRUE(page->form()->categories()[1]->isExpanded()) << "a template never seen shows its categories open";
    // The user collapses "Storage" by its header.
    QTest::mouseClick(page->form()->categories()[1]->header(), Qt::LeftButton);
    EXPECT_FALSE(page->control(control::generate)->isVisible());
    screenshot("editor-bar-table-categories");

    // A column rebuilds the sheet; back on a table the new page of the same
    // template opens as the user left it.
    click({"Tables", "ORDERS", "Columns", firstColumnOf("ORDERS")});
    click({"Tables", "CUSTOMER"});
    page = showPage(1737);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->form()->categories()[0]->isExpanded());
    EXPECT_FALSE(page->form()->categories()[1]->isExpanded());
    // Kept with the frame's layout ("PropPageExpands"), per template.
    const auto& groups = frame().frameLayout().propertyGroups();
    EXPECT_TRUE(groups.isExpanded(1737, "General"));
    EXPECT_FALSE(groups.isExpanded(1737, "Storage"));
    EXPECT_EQ(groups.groups().count(546), 0u) << "another template keeps its own state";
    registerPageClass("CPPTable", {});
}

TEST_F(PropertyPagesTest, TheNameEditRenamesAndThePathFollowsAnEmptyNameIsNeverApplied) {
    registerPageClass("CPPTable", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return new CategoryPage(sheet, spec.dialogId);
    });
    start({examplePath("orders-postgresql.nbx")});
    click({"Tables", "ORDERS"});
    CnubixPropPage* page = showPage(1737);
    ASSERT_NE(page, nullptr);
    auto* name = qobject_cast<QLineEdit*>(page->control(control::name));
    ASSERT_NE(name, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {{"PURCHASES", "PURCHASES"}, {"", "PURCHASES"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        name->setFocus();
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Delete);
        QTest::keyClicks(name, c.typed);
        QTest::keyClick(name, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(opf::object_name(tableNamed(c.kept)), c.kept);
        EXPECT_EQ(name->text(), c.kept) << "the edit shows the model's name";
        ASSERT_FALSE(bar().pathButtons().empty());
        EXPECT_EQ(qobject_cast<QToolButton*>(bar().pathButtons().front())->text(), c.kept);
        EXPECT_EQ(bar().history()->itemText(0), c.kept);
    }
    registerPageClass("CPPTable", {});
}

// Names are unique: a name typed while several tables are selected is not
// copied onto them; each keeps its own and the page shows "<multiple>" again.
TEST_F(PropertyPagesTest, ANameTypedOverSeveralTablesRenamesNone) {
    registerPageClass("CPPTable", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return new CategoryPage(sheet, spec.dialogId);
    });
    start({examplePath("orders-postgresql.nbx")});
    click({"Tables", "ORDERS"});
    click({"Tables", "CUSTOMER"}, Qt::ControlModifier);
    CnubixPropPage* page = showPage(1737);
    ASSERT_NE(page, nullptr);
    auto* name = qobject_cast<QLineEdit*>(page->control(control::name));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "<multiple>");
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    const bool couldUndo = currentModel()->can_undo();
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClicks(name, "PURCHASES");
    QTest::keyClick(name, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(tableNamed("ORDERS"), nullptr);
    EXPECT_NE(tableNamed("CUSTOMER"), nullptr);
    EXPECT_EQ(currentModel()->can_undo(), couldUndo) << "no change was recorded";
    EXPECT_EQ(name->text(), "<multiple>");
    registerPageClass("CPPTable", {});
}

TEST_F(PropertyPagesTest, TheGenerateBoxShowsMixedWhereTheTablesDifferAndSetsThemAll) {
    registerPageClass("CPPTable", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return new CategoryPage(sheet, spec.dialogId);
    });
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_TRUE(nbx::NBXObjects::setBoolProp({orders}, property::generate, false, true, true));
    click({"Tables", "ORDERS"});
    click({"Tables", "CUSTOMER"}, Qt::ControlModifier);
    CnubixPropPage* page = showPage(1737);
    ASSERT_NE(page, nullptr);
    page->form()->categories()[1]->setExpanded(true);
    QApplication::processEvents();
    auto* generate = qobject_cast<QCheckBox*>(page->control(control::generate));
    ASSERT_NE(generate, nullptr);
    EXPECT_EQ(generate->checkState(), Qt::PartiallyChecked) << "the tables differ";
    // On its box (a click beside the caption is no click on the box).
    QTest::mouseClick(generate, Qt::LeftButton, {}, QPoint(8, generate->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(nbx::NBXObject::generateToDb(orders));
    EXPECT_TRUE(nbx::NBXObject::generateToDb(customer));
    EXPECT_EQ(generate->checkState(), Qt::Checked);
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_FALSE(nbx::NBXObject::generateToDb(orders));
    EXPECT_EQ(generate->checkState(), Qt::PartiallyChecked) << "undo shows the tables' own values again";
    registerPageClass("CPPTable", {});
}

// A table page bound through the binding engine, as the table family's
// templates are: the name, and the comment in a category.
class BoundPage : public CnubixPropPage {
public:
    BoundPage(CnubixPropSheet* sheet, int templateId) : CnubixPropPage(sheet, templateId, "Table") {}
    bool accepts(const opf::object* o) const override { return o->type() == 6; }
    bool usesPropVis() const override { return true; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override {
        using widgets::DialogForm;
        using widgets::FormKind;
        static constexpr widgets::FormControl rows[] = {
            {1169, FormKind::label, "&Name:", DialogForm::outside, 0},
            {control::name, FormKind::edit, "", DialogForm::outside, 0},
            {1820, FormKind::label, "General", DialogForm::outside, 1},
            {1951, FormKind::label, "Comment:", DialogForm::outside, 2},
            {1949, FormKind::edit, "", DialogForm::outside, 2},
            {1821, FormKind::button, "Collapse", DialogForm::outside, 3},
        };
        return rows;
    }
};

TEST_F(PropertyPagesTest, APageBoundThroughTheEngineEditsEverySelectedObjectAndKeepsItsCategoriesPerTemplate) {
    registerPageClass("CPPTable", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return new BoundPage(sheet, spec.dialogId);
    });
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    opf::object* customer = tableNamed("CUSTOMER");
    setComment(orders, "a");
    setComment(customer, "b");
    click({"Tables", "ORDERS"});
    CnubixPropPage* page = showPage(1737);
    ASSERT_NE(page, nullptr);
    auto* name = qobject_cast<QLineEdit*>(page->control(control::name));
    auto* commentEdit = qobject_cast<QLineEdit*>(page->control(1949));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(commentEdit, nullptr);
    EXPECT_EQ(name->text(), "ORDERS");
    ASSERT_NE(page->handlerOf(1949), nullptr);
    EXPECT_EQ(page->handlerOf(1949)->parent(), page->handlerOf(1820)) << "the comment sits in the category";
    // The category opens by its button.
    ASSERT_EQ(page->form()->categories().size(), 1u);
    QToolButton* expand = page->form()->categories().front()->header();
    if (!commentEdit->isVisible()) QTest::mouseClick(expand, Qt::LeftButton);
    ASSERT_TRUE(commentEdit->isVisible());

    // Two tables: the comments differ, the edit applies to both in one transaction.
    click({"Tables", "CUSTOMER"}, Qt::ControlModifier);
    page = showPage(1737);
    commentEdit = qobject_cast<QLineEdit*>(page->control(1949));
    ASSERT_NE(commentEdit, nullptr);
    EXPECT_EQ(commentEdit->text(), multipleText);
    screenshot("editor-bar-bound-table-page");
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    commentEdit->setFocus();
    commentEdit->selectAll();
    QTest::keyClicks(commentEdit, "both");
    QTest::keyClick(commentEdit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(comment(orders), "both");
    EXPECT_EQ(comment(customer), "both");
    EXPECT_EQ(lastUndoName(), "Change Comment");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(commentEdit->text(), multipleText) << "undo refreshes the bound control";

    // Rebuilt for a column and back: the category opens as it was left.
    click({"Tables", "ORDERS", "Columns", firstColumnOf("ORDERS")});
    click({"Tables", "ORDERS"});
    page = showPage(1737);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->control(1949)->isVisible()) << "the category is remembered open for the template";
    registerPageClass("CPPTable", {});
}

// A column's page bound by the engine: its type and its length.
class BoundColumnPage : public CnubixPropPage {
public:
    BoundColumnPage(CnubixPropSheet* sheet, int templateId) : CnubixPropPage(sheet, templateId, "Column") {}
    bool accepts(const opf::object* o) const override { return o->type() == 7; }
    bool usesPropVis() const override { return true; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override {
        using widgets::DialogForm;
        using widgets::FormKind;
        static const widgets::FormControl rows[] = {
            {1171, FormKind::label, "&Type:", DialogForm::outside, 0},
            {1042, FormKind::combo, "", DialogForm::outside, 0},
            {1043, FormKind::label, "&Len:", DialogForm::outside, 1},
            {1044, FormKind::edit, "", DialogForm::outside, 1},
        };
        return rows;
    }
};

// A control hidden while its property did not apply shows the property's
// value when it applies again, though the change that brought it back was
// of another property: the length changed while the column's type took none.
TEST_F(PropertyPagesTest, AControlThatAppliesAgainShowsTheCurrentValue) {
    registerPageClass("CPPColumn", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return new BoundColumnPage(sheet, spec.dialogId);
    });
    start({examplePath("orders-postgresql.nbx")});
    opf::object* table = tableNamed("CUSTOMER");
    ASSERT_NE(table, nullptr);
    opf::object* column = nullptr;
    for (opf::object* c : table->children())
        if (c->type() == 7 && nbx::NBXObject::longlongProp(c, 874) > 0) column = c;
    ASSERT_NE(column, nullptr) << "the sample's CUSTOMER has a column with a length";
    opf::object* lengthType = nbx::NBXObject::referenceProp(column, 236);
    click({"Tables", "CUSTOMER", "Columns", QString::fromStdString(opf::object_name(column))});
    int columnPage = 0;
    for (const PageSpec& spec : sheet().plan())
        if (spec.pageClass == "CPPColumn") columnPage = spec.dialogId;
    ASSERT_NE(columnPage, 0) << "a column has its column page";
    CnubixPropPage* page = showPage(columnPage);
    ASSERT_NE(dynamic_cast<BoundColumnPage*>(page), nullptr);
    auto* length = qobject_cast<QLineEdit*>(page->control(1044));
    ASSERT_NE(length, nullptr);
    ASSERT_TRUE(length->isVisible());
    const QString before = length->text();
    EXPECT_EQ(before.toLongLong(), nbx::NBXObject::longlongProp(column, 874));

    // Elsewhere: the column becomes an integer, its length changes meanwhile,
    // and it takes its type with a length again.
    opf::object* integer = opf::child_by_name(currentModel()->as_object(), "integer", 55, true);
    ASSERT_NE(integer, nullptr);
    const auto change = [&](const char* name, const std::function<bool()>& edit) {
        opf::transaction_object transaction(currentModel(), name);
        ASSERT_TRUE(edit());
        ASSERT_TRUE(transaction.commit());
        QApplication::processEvents();
    };
    change("Change Type", [&] { return column->set_property(236, opf::reference_property(integer)); });
    EXPECT_FALSE(length->isVisible()) << "an integer takes no length";
    change("Change Length", [&] { return column->set_property(874, opf::long_long_property(77)); });
    change("Change Type", [&] { return column->set_property(236, opf::reference_property(lengthType)); });
    ASSERT_TRUE(length->isVisible());
    EXPECT_EQ(length->text(), "77") << "not the " << before.toStdString() << " it showed before";
    screenshot("editor-bar-length-applies-again");
}

}  // namespace
}  // namespace qm::pages
