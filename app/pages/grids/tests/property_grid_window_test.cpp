// The property grid in the real window, on the "Physical" page of MySQL
// tables: each value kind edited with its in-place editor (numbers typed,
// check boxes clicked, choices picked from their list), "<multiple>" where
// the selected tables differ, every edit one undoable change that the grid
// follows back. Beside it the grid's edits and apply rules by editor kind,
// and the row holder that decides the rows.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "grids/grid_apply_rules.h"
#include "grids/grid_edit.h"
#include "grids/grid_pages.h"
#include "grids/grid_prop_holder.h"
#include "grids/physical_props_page.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "support/window_fixture.h"
#include "table_options.h"
#include "support/combo_list.h"

namespace qm::pages::grids {
namespace {


using namespace table_options;

constexpr int physicalDialog = 601;

class PropertyGridTest : public MySqlSampleTest {
protected:
    CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr);
        return *bar->sheet();
    }
    CPPMySQLTablePhysical* open(const QString& table, Qt::KeyboardModifiers keys = {}) {
        clickObjectPath({"Tables", table}, keys);
        QApplication::processEvents();
        EXPECT_TRUE(sheet().activatePage(physicalDialog));
        QApplication::processEvents();
        page_ = dynamic_cast<CPPMySQLTablePhysical*>(sheet().activePage());
        EXPECT_NE(page_, nullptr) << "a MySQL table's sheet shows its Physical page";
        if (page_ != nullptr) { EXPECT_NE(page_->grid(), nullptr); }
        return page_;
    }
    QTreeWidgetItem* item(std::uint32_t propertyId) const { return page_->grid()->findItemByPropId(propertyId); }
    QString value(std::uint32_t propertyId) const {
        QTreeWidgetItem* found = item(propertyId);
        return found != nullptr ? found->text(CPropEditGrid2::valueColumn) : QString("<no item>");
    }
    QWidget* openEditor(std::uint32_t propertyId) {
        frame().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame()));
        CPropEditGrid2* grid = page_->grid();
        QTreeWidgetItem* found = item(propertyId);
        EXPECT_NE(found, nullptr);
        if (found == nullptr) return nullptr;
        grid->scrollToItem(found);
        grid->setCurrentItem(found, CPropEditGrid2::valueColumn);
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
    // Types into the row's edit as the user does; Return stores it.
    void typeInto(std::uint32_t propertyId, const QString& keys) {
        auto* edit = qobject_cast<CGridEdit*>(openEditor(propertyId));
        ASSERT_NE(edit, nullptr) << "the row's edit has the focus";
        edit->selectAll();
        if (keys.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, keys);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Opens the row's list and clicks the entry.
    void choose(std::uint32_t propertyId, const QString& entry) {
        auto* combo = qobject_cast<QComboBox*>(openEditor(propertyId));
        ASSERT_NE(combo, nullptr) << "the row's list has the focus";
        const int at = combo->findText(entry);
        ASSERT_GE(at, 0) << entry.toStdString();
        ASSERT_TRUE(qm::shell::testing::clickComboRow(*combo, at));
    }

    CPPMySQLTablePhysical* page_ = nullptr;
};

TEST_F(PropertyGridTest, ShowsTheTableOptionsInOneCategoryWithTheirCaptions) {
    ASSERT_NE(open("ORDERS"), nullptr);
    CPropEditGrid2* grid = page_->grid();
    ASSERT_EQ(grid->topLevelItemCount(), 1);
    QTreeWidgetItem* category = grid->topLevelItem(0);
    EXPECT_EQ(category->text(0), "Physical Properties");
    EXPECT_TRUE(category->isExpanded());
    QStringList shown;
    for (int i = 0; i < category->childCount(); ++i)
        if (!category->child(i)->isHidden()) shown << category->child(i)->text(0);
    for (const char* always : {"Engine", "Character Set", "Collation", "Key Block Size", "Min Rows", "Max Rows"})
        EXPECT_TRUE(shown.contains(always)) << always << " in " << shown.join(", ").toStdString();
    int propertyRows = 0;
    for (const auto& row : page_->rows().rows()) propertyRows += row->kind == GridPropRow::property ? 1 : 0;
    EXPECT_EQ(propertyRows, 17);
    screenshot("grids-property-grid-mysql-table");
}

// What the numeric row keeps of what is typed, and what the model stores.
struct TypedCase {
    const char* keys;
    const char* shown;   // the row's text afterwards
    const char* stored;  // the table's value afterwards
    const char* undoName;
};
const TypedCase kTypedNumbers[] = {
    {"250", "250", "250", "Change Min Rows"},
    {"2x5y0", "250", "250", "Change Min Rows"},  // letters are not digits
    {"-7", "7", "7", "Change Min Rows"},         // nor is a sign
    // An empty text takes the value away; it stores no 0.
    {"", "", "<none>", "Delete Table Min Rows"},
};

TEST_F(PropertyGridTest, TypedNumbersAreFilteredStoredInOneStepAndUndone) {
    ASSERT_NE(open("ORDERS"), nullptr);
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    ASSERT_TRUE(setLong(orders, minRows, 9));
    for (const TypedCase& c : kTypedNumbers) {
        SCOPED_TRACE(c.keys);
        ASSERT_TRUE(setLong(orders, minRows, 9));
        QApplication::processEvents();
        ASSERT_EQ(value(minRows), "9");
        typeInto(minRows, c.keys);
        EXPECT_EQ(valueOf(orders, minRows), c.stored);
        EXPECT_EQ(value(minRows).toStdString(), std::string(c.shown));
        EXPECT_EQ(lastUndoName(), c.undoName);
        // Undo takes the edit back, and the row follows.
        currentModel()->undo();
        QApplication::processEvents();
        EXPECT_EQ(valueOf(orders, minRows), "9");
        EXPECT_EQ(value(minRows), "9");
    }
}

TEST_F(PropertyGridTest, DifferingValuesShowMultipleUntilTypedThenSetBothInOneStep) {
    ASSERT_NE(open("ORDERS"), nullptr);
    opf::object* orders = tableNamed("ORDERS");
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(orders, nullptr);
    ASSERT_NE(customer, nullptr);
    ASSERT_TRUE(setLong(orders, maxRows, 100));
    ASSERT_TRUE(setLong(customer, maxRows, 200));
    ASSERT_NE(open("CUSTOMER", Qt::ControlModifier), nullptr);
    ASSERT_EQ(page_->objects().size(), 2u);
    EXPECT_EQ(value(maxRows), "<multiple>");
    EXPECT_EQ(item(maxRows)->foreground(1).color(), QColor(150, 150, 150));
    const std::string before = lastUndoName();

    // Into the edit and out of it without typing: still mixed, nothing changed.
    auto* edit = qobject_cast<CGridEdit*>(openEditor(maxRows));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "") << "the edit hides <multiple>";
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(value(maxRows), "<multiple>");
    EXPECT_EQ(valueOf(orders, maxRows), "100");
    EXPECT_EQ(valueOf(customer, maxRows), "200");
    EXPECT_EQ(lastUndoName(), before);
    screenshot("grids-property-grid-multiple");

    typeInto(maxRows, "5");
    EXPECT_EQ(valueOf(orders, maxRows), "5");
    EXPECT_EQ(valueOf(customer, maxRows), "5");
    EXPECT_EQ(value(maxRows), "5");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(valueOf(orders, maxRows), "100") << "one undo step takes both back";
    EXPECT_EQ(valueOf(customer, maxRows), "200");
    EXPECT_EQ(value(maxRows), "<multiple>");
}

TEST_F(PropertyGridTest, EngineChoiceShowsTheRowsTheEngineAllowsAndUndoHidesThemAgain) {
    ASSERT_NE(open("ORDERS"), nullptr);
    opf::object* orders = tableNamed("ORDERS");
    const auto hidden = [this](std::uint32_t id) { return item(id) == nullptr || item(id)->isHidden(); };
    ASSERT_TRUE(hidden(checkSum)) << "the sample's engine keeps no live checksum";
    const CPropGridPropertyRow* row = page_->grid()->propertyRow(item(engine));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->choices.contains("MyISAM")) << row->choices.join(", ").toStdString();
    choose(engine, "MyISAM");
    EXPECT_EQ(value(engine), "MyISAM");
    bool differs = false;
    EXPECT_EQ(nbx::NBXObjects::propertyAsString({orders}, engine, &differs), "MyISAM");
    EXPECT_FALSE(hidden(checkSum));
    EXPECT_FALSE(hidden(rowFormat));
    EXPECT_TRUE(hidden(connection)) << "a federated table's option";
    screenshot("grids-property-grid-myisam");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_NE(value(engine), "MyISAM");
    EXPECT_TRUE(hidden(checkSum));
}

TEST_F(PropertyGridTest, CheckBoxRowIsSetByTheKeyboardAndFollowsUndo) {
    ASSERT_NE(open("ORDERS"), nullptr);
    opf::object* orders = tableNamed("ORDERS");
    choose(engine, "MyISAM");
    QTreeWidgetItem* box = item(checkSum);
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->isHidden());
    EXPECT_EQ(box->checkState(1), Qt::Unchecked);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    CPropEditGrid2* grid = page_->grid();
    grid->scrollToItem(box);
    grid->setCurrentItem(box, CPropEditGrid2::valueColumn);
    QTest::keyClick(grid, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(valueOf(orders, checkSum), "True");
    EXPECT_EQ(box->checkState(1), Qt::Checked);
    EXPECT_EQ(box->text(1), "True");
    EXPECT_EQ(lastUndoName(), "Set Check Sum");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(box->checkState(1), Qt::Unchecked);
}

TEST_F(PropertyGridTest, ChoiceRowStoresTheEntryPickedAndTheEmptyEntryResets) {
    ASSERT_NE(open("ORDERS"), nullptr);
    opf::object* orders = tableNamed("ORDERS");
    choose(engine, "MyISAM");
    const CPropGridPropertyRow* row = page_->grid()->propertyRow(item(rowFormat));
    ASSERT_NE(row, nullptr);
    ASSERT_GE(row->choices.size(), 3) << "the translated values are offered";
    const QString entry = row->choices.at(2);
    choose(rowFormat, entry);
    EXPECT_EQ(value(rowFormat), entry);
    bool differs = false;
    EXPECT_EQ(nbx::NBXObjects::propertyAsString({orders}, rowFormat, &differs), entry.toStdString());
    screenshot("grids-property-grid-choice");
    choose(rowFormat, "");
    EXPECT_FALSE(orders->has_local_property(rowFormat)) << "the empty entry resets";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(value(rowFormat), entry);
}

TEST_F(PropertyGridTest, AClickOnAReferenceCaptionSelectsTheObjectReferredTo) {
    ASSERT_NE(open("ORDERS"), nullptr);
    opf::object* orders = tableNamed("ORDERS");
    bool differs = false;
    const opf::object* charset = nbx::NBXObjects::referenceProp({orders}, characterSet, &differs);
    ASSERT_NE(charset, nullptr) << "the sample's tables have a character set";
    QTreeWidgetItem* row = item(characterSet);
    ASSERT_NE(row, nullptr);
    CPropEditGrid2* grid = page_->grid();
    grid->scrollToItem(row);
    const QRect at = grid->visualItemRect(row);
    const QPoint onCaption(at.left() + 40, at.center().y());
    // The pointer's moves reach the window through the display server: wait for them.
    const auto pointerIsHand = [grid] { return grid->viewport()->cursor().shape() == Qt::PointingHandCursor; };
    QTest::mouseMove(grid->viewport(), onCaption);
    EXPECT_TRUE(QTest::qWaitFor(pointerIsHand, 2000)) << "the caption is a link";
    QTest::mouseMove(grid->viewport(), grid->visualItemRect(item(minRows)).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pointerIsHand(); }, 2000)) << "a plain row's caption is none";
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, onCaption);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(selectedName(), opf::object_name(charset));
}

TEST_F(PropertyGridTest, TheCollationListOffersTheCollationsOfTheTablesCharacterSet) {
    ASSERT_NE(open("ORDERS"), nullptr);
    opf::object* orders = tableNamed("ORDERS");
    bool differs = false;
    const opf::object* charset = nbx::NBXObjects::referenceProp({orders}, characterSet, &differs);
    ASSERT_NE(charset, nullptr);
    std::vector<opf::object*> collations;
    opf::children_by_type(charset, collations, 173);
    ASSERT_FALSE(collations.empty()) << "the sample's character set has collations";
    QStringList expected{"<None>"};
    for (const opf::object* c : collations) expected << QString::fromStdString(opf::object_name(c));
    auto* combo = qobject_cast<QComboBox*>(openEditor(collation));
    ASSERT_NE(combo, nullptr) << "the collation row opens its list";
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i) offered << combo->itemText(i);
    EXPECT_EQ(offered, expected);
    QTest::keyClick(combo, Qt::Key_Escape);
}

TEST_F(PropertyGridTest, RowsFollowChangesMadeElsewhere) {
    ASSERT_NE(open("ORDERS"), nullptr);
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_TRUE(setLong(orders, maxRows, 4321));
    QApplication::processEvents();
    EXPECT_EQ(value(maxRows), "4321");
    EXPECT_EQ(item(maxRows)->foreground(1).color(), QColor(0, 0, 0)) << "a local value is black";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_NE(value(maxRows), "4321") << "the row shows the value undo left";
}

// --- the edits by kind -------------------------------------------------------------------

struct EditCase {
    int kind;
    const char* keys;
    const char* kept;
};
const EditCase kEdits[] = {
    {editorKind::numKMGTEdit, "10M", "10M"},
    {editorKind::numKMGTEdit, "10KM", "10K"},  // one size letter
    {editorKind::numKMGTEdit, "1K0", "1K"},    // and only at the end
    {editorKind::numKEdit, "5M", "5"},         // a letter the kind does not take
    {editorKind::numKMEdit, "7G", "7"},
    {editorKind::numEdit, "12ab3", "123"},
    {editorKind::oneTo100, "100", "100"},
    {editorKind::oneTo100, "101", "10"},       // past 100
    {editorKind::oneTo100, "0", ""},
    {editorKind::sizeOrPercent, "10 PERCENT", "10 PERCENT"},
    {editorKind::edit, "any text-1", "any text1"},  // a sign goes only in front
    {editorKind::edit, "-1", "-1"},
    {editorKind::numEdit, "3-", "3"},          // a sign after digits
};

TEST_F(PropertyGridTest, EditsKeepOnlyWhatTheirKindTakes) {
    for (const EditCase& c : kEdits) {
        SCOPED_TRACE(std::string(c.keys) + " kind " + std::to_string(c.kind));
        CGridEdit edit(c.kind, nullptr);
        edit.startEditing({});
        QTest::keyClicks(&edit, c.keys);
        EXPECT_EQ(edit.text().toStdString(), std::string(c.kept));
        EXPECT_EQ(valueTyped(), std::string(c.kept).size() > 0);
    }
}

TEST_F(PropertyGridTest, ASignReplacesTheWholeTextOrNothing) {
    CGridEdit edit(editorKind::edit, nullptr);
    edit.startEditing("123");
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, '-');
    EXPECT_EQ(edit.text(), "123") << "a sign in the middle is dropped";
    edit.selectAll();
    QTest::keyClick(&edit, '-');
    EXPECT_EQ(edit.text(), "-") << "typed over the whole text it is taken";
}

// A pasted value is typed text: stored when the edit ends, like keystrokes.
TEST_F(PropertyGridTest, APastedTextIsCheckedWholeAndCountsAsTyped) {
    const struct {
        const char* pasted;
        const char* kept;
    } cases[] = {{"64K", "64K"}, {"6K4", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        CGridEdit edit(editorKind::numKMGTEdit, nullptr);
        edit.startEditing({});
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text().toStdString(), std::string(c.kept));
        EXPECT_EQ(valueTyped(), std::string(c.kept).size() > 0);
    }
}

TEST_F(PropertyGridTest, EditStartedOnMultipleShowsItEmpty) {
    CGridEdit edit(editorKind::numEdit, nullptr);
    edit.startEditing("<multiple>");
    EXPECT_TRUE(edit.wasMixed());
    EXPECT_EQ(edit.text(), "");
    EXPECT_FALSE(valueTyped());
}

// The apply rules of the text kinds on a table's Max Rows.
struct ApplyCase {
    int kind;
    const char* text;
    bool accepted;
    const char* stored;  // "<none>": no local value
};
const ApplyCase kApplies[] = {
    {editorKind::numKMGTEdit, "10M", true, "10485760"},
    {editorKind::numKEdit, "3K", true, "3072"},
    {editorKind::sizeOrPercent, "10 PERCENT", true, "-10"},
    {editorKind::sizeOrPercent, "10 percent", true, "-10"},  // the rule ignores case
    {editorKind::sizeOrPercent, "10K", true, "10240"},
    {editorKind::sizeOrPercent, "150 PERCENT", false, "77"},
    {editorKind::numOrUnlimited, "UNLIMITED", true, "-1"},
    {editorKind::sizeOrNone, "NONE", true, "-1"},
    {editorKind::sizeOrAutomatic, "AUTOMATIC", true, "-1"},
    {editorKind::sizeOrNone, "2G", false, "77"},  // too large for a Long: refused, not wrapped
    {editorKind::numEdit, "", true, "<none>"},
    {editorKind::numEdit, "<multiple>", true, "77"},
    {editorKind::oneTo100, "101", false, "77"},
    {editorKind::oneTo100, "100", true, "100"},
};

TEST_F(PropertyGridTest, ApplyRulesStoreWhatTheirKindReadsAndRefuseTheRest) {
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    for (const ApplyCase& c : kApplies) {
        SCOPED_TRACE(std::string(c.text) + " kind " + std::to_string(c.kind));
        ASSERT_TRUE(setLong(orders, maxRows, 77));
        setValueTyped(true);
        EXPECT_EQ(applyTextOfKind(c.kind, {orders}, c.text, maxRows), c.accepted);
        EXPECT_EQ(valueOf(orders, maxRows), c.stored);
    }
    // Nothing typed: a typed-text rule leaves the value alone.
    ASSERT_TRUE(setLong(orders, maxRows, 77));
    setValueTyped(false);
    EXPECT_TRUE(applyTextOfKind(editorKind::numEdit, {orders}, "5", maxRows));
    EXPECT_EQ(valueOf(orders, maxRows), "77");
    // The keyword rules apply whether or not anything was typed.
    EXPECT_TRUE(applyTextOfKind(editorKind::numOrUnlimited, {orders}, "UNLIMITED", maxRows));
    EXPECT_EQ(valueOf(orders, maxRows), "-1");
}

TEST_F(PropertyGridTest, AStringRowTakesTextAndAnEmptyTextResets) {
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    setValueTyped(true);
    EXPECT_TRUE(applyTextOfKind(editorKind::edit, {orders}, "/var/lib/data", dataDirectory));
    EXPECT_EQ(valueOf(orders, dataDirectory), "/var/lib/data");
    EXPECT_TRUE(applyTextOfKind(editorKind::edit, {orders}, "", dataDirectory));
    EXPECT_FALSE(orders->has_local_property(dataDirectory));
}

// --- the row holder ----------------------------------------------------------------------

struct Recorder : GridPropHolderObserver {
    std::vector<std::string> events;
    static std::string name(const GridPropRow& row) {
        return row.kind == GridPropRow::category ? row.caption
               : row.kind == GridPropRow::categoryEnd ? std::string("end")
                                                        : std::to_string(row.propertyId);
    }
    void rowRemoved(const GridPropRow& row) override { events.push_back("removed " + name(row)); }
    void rowAdded(const GridPropRow& row) override { events.push_back("added " + name(row)); }
    void rowObjectsChanged(const GridPropRow& row, const selection&) override {
        events.push_back("objects " + name(row));
    }
};

TEST_F(PropertyGridTest, HolderBuildsAStorageCategoryOnceAndReassignsItsObjects) {
    opf::object* orders = tableNamed("ORDERS");
    opf::object* customer = tableNamed("CUSTOMER");
    GridPropHolder holder;
    Recorder recorder;
    holder.setObserver(&recorder);
    holder.build({orders}, 199, {});
    ASSERT_EQ(holder.rows().size(), 10u) << "a category, eight rows, an end";
    EXPECT_EQ(holder.rows().front()->caption, "Storage");
    EXPECT_EQ(holder.rows()[1]->propertyId, 123u);
    EXPECT_EQ(holder.rows()[8]->propertyId, 122u);
    recorder.events.clear();
    holder.build({customer}, 199, {});
    EXPECT_EQ(holder.rows().size(), 10u) << "no second category";
    ASSERT_EQ(recorder.events.size(), 9u);
    for (const std::string& event : recorder.events) EXPECT_EQ(event.rfind("objects ", 0), 0u) << event;
    for (const auto& row : holder.rows())
        if (row->kind != GridPropRow::categoryEnd) { EXPECT_EQ(row->objects, selection{customer}); }
    holder.clear();
    EXPECT_EQ(recorder.events.size(), 9u) << "clear tells no one";
}

TEST_F(PropertyGridTest, HolderRemovesAndReassignsNestedCategoriesByCounting) {
    opf::object* orders = tableNamed("ORDERS");
    opf::object* customer = tableNamed("CUSTOMER");
    GridPropHolder holder;
    Recorder recorder;
    holder.setObserver(&recorder);
    holder.beginCategory("Outer", {orders}, 0);
    holder.addProperty(1, {orders});
    holder.beginCategory("Inner", {orders}, 0);
    holder.addProperty(2, {orders});
    holder.endCategory();
    holder.addProperty(1, {orders});  // a second row of the same property
    holder.endCategory();
    holder.beginCategory("After", {orders}, 0);
    holder.addProperty(3, {orders});
    holder.endCategory();
    EXPECT_EQ(holder.indexOfProperty(1), 1) << "the first row of the property";
    EXPECT_TRUE(holder.hasPropertyRow(3));
    EXPECT_FALSE(holder.hasPropertyRow(4));
    EXPECT_EQ(holder.categoryEnd(0), 6);
    EXPECT_EQ(holder.categoryEnd(2), 4);
    EXPECT_EQ(holder.findCategory("inner"), -1) << "captions compare exactly";

    recorder.events.clear();
    holder.assignObjects(0, {customer});
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"objects Outer", "objects 1", "objects Inner", "objects 2", "objects 1"}));
    EXPECT_EQ(holder.rows()[7]->objects, selection{orders}) << "the next category keeps its objects";

    recorder.events.clear();
    holder.removeCategory("Outer");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"removed Outer", "removed 1", "removed Inner", "removed 2",
                                                         "removed end", "removed 1", "removed end"}));
    ASSERT_EQ(holder.rows().size(), 3u);
    EXPECT_EQ(holder.rows().front()->caption, "After");
    holder.removeCategory("Missing");
    EXPECT_EQ(holder.rows().size(), 3u);
}

}  // namespace
}  // namespace qm::pages::grids
