// What a diagram displays and what a model subset holds, edited in the
// program's whole window. The Perspective page of the diagram's current
// display, reached from the Diagrams tree of the Model Explorer, hides a
// column's datatype in every table box with one click on its check box, and
// undo and redo bring it back and take it away again; a change the model
// refuses leaves the box checked and the boxes as they were. A model subset
// made from the Diagrams tree's menu takes the tables dragged onto it, and
// its page shows them attached at once, through undo and redo too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QAbstractItemView>
#include <QAbstractButton>
#include <QAction>
#include <QToolBar>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeView>
#include <algorithm>
#include <map>
#include <functional>
#include <string>
#include <vector>

#include "contents/category_page.h"
#include "contents/check_tree.h"
#include "contents/display_path.h"
#include "contents/displayed_contents_tree.h"
#include "contents/explorer_list_page.h"
#include "contents/model_subset_page.h"
#include "contents/model_subset_tree.h"
#include "object_filter/object_filter_editor.h"
#include "contents/perspective_options.h"
#include "contents/perspective_page.h"
#include "contents/subset_tree_expansion.h"
#include "layout/frame_layout.h"
#include "core/object_box.h"
#include "diagram_fixture.h"
#include "diagram_view.h"
#include "explorer/explorer_context_menu.h"
#include "explorer/model_explorer.h"
#include "nbx/display_choices.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "item_menu_driving.h"
#include "model_subset_wizard.h"
#include "settings/settings_store.h"
#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "nbx/object.h"
#include "page_driving.h"
#include "nbx/display_definition.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/framework.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "support/combo_list.h"

namespace qm::program {
namespace {

using pages::settings::CnubixDiagramDisplayTree;
using pages::settings::CPPDisplayedContents;
using pages::settings::TreeRow;
namespace box = pages::settings::box;

class ProgramDisplayedContentsTest : public diagram::testing::DiagramWindowTest {
protected:
    pages::CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<pages::CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr);
        return *bar->sheet();
    }
    QModelIndex diagramsIndex(const QStringList& path) const {
        QTreeView* view = frame().modelExplorer()->diagramsTree();
        const QAbstractItemModel& model = *view->model();
        QModelIndex at;
        for (const QString& name : path) {
            QModelIndex next;
            view->expand(at);
            for (int row = 0; row < model.rowCount(at) && !next.isValid(); ++row)
                if (model.index(row, 0, at).data().toString() == name) next = model.index(row, 0, at);
            if (!next.isValid()) {
                ADD_FAILURE() << "no " << name.toStdString() << " among " << rowsOf(at).join(", ").toStdString();
                return {};
            }
            at = next;
        }
        return at;
    }
    QStringList rowsOf(const QModelIndex& at) const {
        const QAbstractItemModel& model = *frame().modelExplorer()->diagramsTree()->model();
        QStringList rows;
        for (int row = 0; row < model.rowCount(at); ++row) rows << model.index(row, 0, at).data().toString();
        return rows;
    }
    // Clicks the row of the Diagrams tree as the user does.
    void clickDiagramsRow(const QStringList& path) {
        QTreeView* view = frame().modelExplorer()->diagramsTree();
        const QModelIndex at = diagramsIndex(path);
        ASSERT_TRUE(at.isValid());
        view->scrollTo(at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
        QApplication::processEvents();
    }
    template <class Page>
    Page* pageOf(const QString& caption) {
        for (int i = 0; i < sheet().count(); ++i)
            if (sheet().tabText(i) == caption) {
                sheet().setCurrentIndex(i);
                QApplication::processEvents();
                return qobject_cast<Page*>(sheet().widget(i));
            }
        ADD_FAILURE() << "no " << caption.toStdString() << " page";
        return nullptr;
    }
    CPPDisplayedContents* perspectivePage() { return pageOf<CPPDisplayedContents>("Perspective"); }
    // Drags the tables of the objects tree onto the row of the Diagrams tree
    // and lets them go there, as the user does.
    void dragTablesOnto(const QStringList& tables, const QStringList& targetPath) {
        QTreeView* objects = objectsTree();
        const QAbstractItemModel& model = *objects->model();
        QModelIndex category;
        for (int r = 0; r < model.rowCount() && !category.isValid(); ++r)
            if (model.index(r, 0).data().toString() == "Table") category = model.index(r, 0);
        ASSERT_TRUE(category.isValid());
        objects->expand(category);
        QApplication::processEvents();
        QModelIndexList dragged;
        for (int r = 0; r < model.rowCount(category); ++r)
            // The rows read "<schema>.<name>".
            if (tables.contains(model.index(r, 0, category).data().toString().section('.', -1)))
                dragged << model.index(r, 0, category);
        ASSERT_EQ(dragged.size(), tables.size()) << categoryRows("Table").join(", ").toStdString();
        std::unique_ptr<QMimeData> data(objects->model()->mimeData(dragged));
        ASSERT_NE(data, nullptr);
        QTreeView* view = frame().modelExplorer()->diagramsTree();
        const QModelIndex target = diagramsIndex(targetPath);
        ASSERT_TRUE(target.isValid());
        view->scrollTo(target);
        const QPointF at = view->visualRect(target).center();
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted()) << "the subset takes tables";
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &drop);
        ASSERT_TRUE(drop.isAccepted());
        QApplication::processEvents();
    }
    // The rows of the subset tree's folder of tables: name and box state.
    static std::vector<std::pair<std::string, int>> tableRows(pages::settings::CPPModelSubsetTree& tree) {
        std::vector<std::pair<std::string, int>> out;
        TreeRow* type = tree.findTypeRow(nbx::meta_type::table);
        if (type == nullptr) return out;
        type->setExpanded(true);
        QApplication::processEvents();
        TreeRow* folder = pages::settings::CPPModelSubsetTree::childOfKind(type, pages::settings::subset_row::instances);
        if (folder == nullptr) return out;
        folder->setExpanded(true);
        for (int i = 0; i < folder->childCount(); ++i)
            out.emplace_back(folder->child(i)->text(0).toStdString(), folder->childRow(i)->state());
        return out;
    }
    // The row of that text below the row (the tree's top rows for null).
    static TreeRow* rowNamed(const CnubixDiagramDisplayTree& tree, TreeRow* under, const QString& text) {
        const int count = under != nullptr ? under->childCount() : tree.topLevelItemCount();
        for (int i = 0; i < count; ++i) {
            auto* row = static_cast<TreeRow*>(under != nullptr ? under->child(i) : tree.topLevelItem(i));
            if (row->text(0) == text) return row;
        }
        return nullptr;
    }
    static TreeRow* rowAt(CnubixDiagramDisplayTree& tree, const QStringList& path) {
        TreeRow* row = nullptr;
        for (const QString& text : path) {
            if (row != nullptr) row->setExpanded(true);
            row = rowNamed(tree, row, text);
            if (row == nullptr) return nullptr;
        }
        return row;
    }
    void clickBox(pages::settings::CheckBoxTree& tree, TreeRow* row) {
        ASSERT_NE(row, nullptr);
        tree.scrollToItem(row);
        QApplication::processEvents();
        const QRect r = tree.checkBoxRect(row);
        ASSERT_FALSE(r.isEmpty());
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
        settle();
    }
    // Whether any row of the box shows the text.
    bool boxShows(const std::string& box, const std::string& text) {
        settle();
        diagram::CnubixObjectComp* shown = boxNamed(box);
        EXPECT_NE(shown, nullptr) << box;
        if (shown == nullptr) return false;
        const std::vector<std::string> rows = shownRows(*shown);
        return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.find(text) != std::string::npos; });
    }
    void undo() {
        currentModel()->undo();
        QApplication::processEvents();
        settle();
    }
    // Clicks the button of the filter command bar's command, which is to be offered.
    static void clickFilterCommand(object_filter::CObjectFilterEditor& editor, int id) {
        QAction* action = editor.commandAction(id);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << id;
        QWidget* button = editor.commandBar()->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    void redo() {
        currentModel()->redo();
        QApplication::processEvents();
        settle();
    }
    int undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return static_cast<int>(names.size());
    }
};

// The model refuses to let the entry go.
// The tree as text, one row a line, indented by depth, with its box state.
std::string dump(const CnubixDiagramDisplayTree& tree) {
    std::string out = "\n";
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
        const auto* row = static_cast<const TreeRow*>(item);
        out += std::string(depth * 2, ' ') + row->text(0).toStdString() + " [" + std::to_string(row->state()) + " p" + std::to_string(row->property) + "]\n";
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i) walk(tree.topLevelItem(i), 0);
    return out;
}

class KeepEntry : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message& msg) override {
        return msg.kind() != opf::message_kind::obj_pre_delete || !msg.flag_a();
    }
};

TEST_F(ProgramDisplayedContentsTest, HidingAColumnsDatatypeTakesItOutOfTheBoxesWithUndoAndRedo) {
    start({examplePath("orders-postgresql.nbx")});
    settle();
    ASSERT_NE(activeView(), nullptr);
    ASSERT_TRUE(boxShows("ORDERS", "integer")) << "the datatype is shown before";
    clickDiagramsRow({"Model", "Model Subset 1", "Diagram 1", "Default"});
    CPPDisplayedContents* page = perspectivePage();
    ASSERT_NE(page, nullptr);
    CnubixDiagramDisplayTree& tree = *page->tree();
    TreeRow* datatype = rowAt(tree, {"Table", "Column", "Datatype"});
    ASSERT_NE(datatype, nullptr) << dump(tree);
    EXPECT_EQ(datatype->state(), box::checked);
    screenshot("displayed-contents-before");

    // The model refuses: the box stays checked and nothing changed.
    KeepEntry keep;
    opf::object* entry = datatype->object;
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->attach(&keep));
    const int before = undoCount();
    clickBox(tree, datatype);
    EXPECT_EQ(undoCount(), before);
    datatype = rowAt(tree, {"Table", "Column", "Datatype"});
    ASSERT_NE(datatype, nullptr) << dump(tree);
    EXPECT_EQ(datatype->state(), box::checked) << "the check mark follows the model";
    EXPECT_TRUE(boxShows("ORDERS", "integer"));
    ASSERT_TRUE(entry->detach(&keep));

    // Unchecked: the entry goes and every box shows the datatype no more.
    clickBox(tree, datatype);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(lastUndoName(), "Do not Display Datatype");
    EXPECT_FALSE(boxShows("ORDERS", "integer"));
    EXPECT_FALSE(boxShows("ORDERS", "Datatype"));
    EXPECT_FALSE(boxShows("CUSTOMER", "integer"));
    TreeRow* candidate = rowAt(tree, {"Table", "Column", "Other Column Properties", "Datatype"});
    ASSERT_NE(candidate, nullptr) << dump(tree);
    EXPECT_EQ(candidate->state(), box::empty);
    EXPECT_EQ(rowAt(tree, {"Table", "Column", "Datatype"}), nullptr);
    diagramScreenshot("displayed-contents-datatype-hidden");

    undo();
    EXPECT_TRUE(boxShows("ORDERS", "integer")) << "undo brings it back";
    datatype = rowAt(tree, {"Table", "Column", "Datatype"});
    ASSERT_NE(datatype, nullptr) << dump(tree);
    EXPECT_EQ(datatype->state(), box::checked);
    EXPECT_EQ(rowAt(tree, {"Table", "Column", "Other Column Properties", "Datatype"}), nullptr);
    redo();
    EXPECT_FALSE(boxShows("ORDERS", "integer")) << "redo takes it away again";
    candidate = rowAt(tree, {"Table", "Column", "Other Column Properties", "Datatype"});
    ASSERT_NE(candidate, nullptr) << dump(tree);

    // Checked again from its candidate row: a new entry, in one change.
    clickBox(tree, candidate);
    EXPECT_EQ(lastUndoName(), "Display Datatype");
    EXPECT_TRUE(boxShows("ORDERS", "integer"));
    datatype = rowAt(tree, {"Table", "Column", "Datatype"});
    ASSERT_NE(datatype, nullptr) << dump(tree);
    EXPECT_EQ(datatype->state(), box::checked);
    undo();
    EXPECT_FALSE(boxShows("ORDERS", "integer"));
}

// A path of object types set before the page opens selects its type row, once.
TEST_F(ProgramDisplayedContentsTest, TheOwnerTypePathSelectsItsRowWhenThePageOpens) {
    start({examplePath("orders-postgresql.nbx")});
    // The path of a column of a table: its table's type, then its own.
    pages::settings::ownerMetaTypeList().clear();
    pages::settings::collectOwnerMetaTypes(opf::child_by_name(tableNamed("ORDERS"), "ORDER_ID", 7));
    EXPECT_EQ(pages::settings::ownerMetaTypeList(), (std::vector<std::uint32_t>{6, 7}));
    pages::settings::collectOwnerMetaTypes(currentModel()->as_object());
    EXPECT_EQ(pages::settings::ownerMetaTypeList().size(), 2u) << "the model adds nothing";
    clickDiagramsRow({"Model", "Model Subset 1", "Diagram 1", "Default"});
    CPPDisplayedContents* page = perspectivePage();
    ASSERT_NE(page, nullptr);
    TreeRow* selected = page->tree()->selectedRow();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->text(0), "Column");
    EXPECT_EQ(selected->parentRow()->text(0), "Table");
    EXPECT_TRUE(pages::settings::ownerMetaTypeList().empty()) << "a path is used once";
}

// The model refuses every new member of a subset's list.
class RefuseMembers : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message& msg) override {
        if (msg.kind() != opf::message_kind::property_insert_vec_prop || !msg.flag_a()) return true;
        ++refused;
        return false;
    }
    int refused = 0;
};

// Refuses every change made to the object it observes (undo and redo pass).
class RefuseChanges : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message& msg) override { return !msg.flag_a(); }
};

// The options a selected row of the tree offers, by the kind of entry.
TEST_F(ProgramDisplayedContentsTest, TheSelectedEntryShowsTheOptionsOfItsKind) {
    namespace oc = pages::settings::option_control;
    start({examplePath("orders-postgresql.nbx")});
    clickDiagramsRow({"Model", "Model Subset 1", "Diagram 1", "Default"});
    CPPDisplayedContents* page = perspectivePage();
    ASSERT_NE(page, nullptr);
    CnubixDiagramDisplayTree& tree = *page->tree();
    const std::vector<int> columnGroup = {oc::gridLines,      oc::expandIcon,   oc::headers,        oc::labels,
                                          oc::columnOrderGroup, oc::pkFirst,   oc::generationColumns,
                                          oc::columnFilterGroup, oc::allColumns, oc::pksOnly,       oc::fksOnly,
                                          oc::pksAndFks,      oc::alphabeticalColumns, oc::subColumnsGroup,
                                          oc::leafLevel,      oc::topLevel,     oc::fkColumns,      oc::inheritedColumns};
    struct Case {
        QStringList row;
        std::vector<int> shown;
        bool up;
        bool down;
    };
    const Case cases[] = {
        // A type the perspective draws: its look, and whether it is drawn.
        {{"Table"}, {oc::gridLines, oc::expandIcon, oc::display}, false, false},
        {{"View"}, {oc::gridLines, oc::expandIcon, oc::display}, false, false},
        // Columns inside a table: their order, filter and kin, no "Display Order".
        {{"Table", "Column"}, columnGroup, false, true},
        // The Name of a drawn type stays first and keeps its label.
        {{"Table", "Name"}, {oc::icon}, false, false},
        // A text of a drawn type: its label, shown or not, and its width.
        {{"Table", "Comment"}, {oc::labelCaption, oc::label, oc::displayLabel, oc::minWidthCaption, oc::minWidth, oc::wrap},
         true, false},
        // A Boolean shown as a box, as text or, for Not Null, Barker's way.
        {{"Table", "Column", "Not Null"},
         {oc::labelCaption, oc::label, oc::displayAsGroup, oc::asCheckbox, oc::asText, oc::barker}, true, true},
        // A property naming an object can show its icon, in the header too.
        {{"Table", "Column", "Datatype"}, {oc::labelCaption, oc::label, oc::headerIcon, oc::icon}, true, true},
        {{"Table", "Column", "Name"}, {oc::labelCaption, oc::label, oc::headerIcon, oc::icon}, false, true},
        {{"Table", "Column", "Comment"},
         {oc::labelCaption, oc::label, oc::minWidthCaption, oc::minWidth, oc::wrap}, true, false},
        // A candidate is no entry yet: nothing to set.
        {{"Table", "Column", "Other Column Properties", "Generate"}, {}, false, false},
    };
    const std::vector<int> all = {oc::gridLines, oc::expandIcon, oc::headers, oc::labels, oc::displayOrderGroup,
                                  oc::columnOrderGroup, oc::columnFilterGroup, oc::alphabeticalColumns,
                                  oc::subColumnsGroup, oc::fkColumns, oc::inheritedColumns, oc::labelCaption,
                                  oc::label, oc::displayLabel, oc::minWidthCaption, oc::minWidth, oc::wrap,
                                  oc::displayAsGroup, oc::asCheckbox, oc::asText, oc::barker, oc::maxStmtsCaption,
                                  oc::maxStmts, oc::headerIcon, oc::icon, oc::display, oc::pkFirst,
                                  oc::generationColumns, oc::allColumns, oc::pksOnly, oc::fksOnly, oc::pksAndFks,
                                  oc::leafLevel, oc::topLevel, oc::generationOrder, oc::alphabeticalOrder};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.join(" / ").toStdString());
        TreeRow* row = rowAt(tree, c.row);
        ASSERT_NE(row, nullptr) << dump(tree);
        tree.scrollToItem(row);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(row).center());
        QApplication::processEvents();
        std::vector<int> shown;
        for (int id : all)
            if (QWidget* w = page->control(id); w != nullptr && w->isVisibleTo(page)) shown.push_back(id);
        std::vector<int> expected = c.shown;
        std::sort(expected.begin(), expected.end());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(page->control(1372)->isEnabled(), c.up) << "Up";
        EXPECT_EQ(page->control(1373)->isEnabled(), c.down) << "Down";
    }
}

// The options change the boxes, each one named change that undoes.
TEST_F(ProgramDisplayedContentsTest, ALabelAMoveAndAnOrderChangeTheBoxesAndUndo) {
    namespace oc = pages::settings::option_control;
    start({examplePath("orders-postgresql.nbx")});
    settle();
    clickDiagramsRow({"Model", "Model Subset 1", "Diagram 1", "Default"});
    CPPDisplayedContents* page = perspectivePage();
    ASSERT_NE(page, nullptr);
    CnubixDiagramDisplayTree& tree = *page->tree();
    const auto header = [this] {
        settle();
        for (const std::string& r : shownRows(*boxNamed("ORDERS")))
            if (r.rfind("header:", 0) == 0) return r;
        return std::string("<no header>");
    };
    const auto nonKeyRows = [this] {
        settle();
        std::vector<std::string> out;
        for (const std::string& r : shownRows(*boxNamed("ORDERS")))
            if (r.rfind("nonkey:", 0) == 0) out.push_back(r.substr(8, r.find(' ', 8) - 8));
        return out;
    };
    ASSERT_EQ(header(), "header: Column | Datatype | NN | Comment");
    const auto select = [&](const QStringList& path) {
        TreeRow* row = rowAt(tree, path);
        EXPECT_NE(row, nullptr) << dump(tree);
        if (row == nullptr) return;
        tree.scrollToItem(row);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(row).center());
        QApplication::processEvents();
    };

    // A label typed for the datatype heads its column in every box.
    select({"Table", "Column", "Datatype"});
    auto* label = qobject_cast<QLineEdit*>(page->control(oc::label));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Datatype");
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::mouseClick(label, Qt::LeftButton);
    label->selectAll();
    QTest::keyClicks(label, "Type");
    QTest::keyClick(label, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(header(), "header: Column | Type | NN | Comment");
    EXPECT_NE(rowAt(tree, {"Table", "Column", "Type"}), nullptr) << "the row takes the label";
    if (auto* area = page->findChild<QScrollArea*>()) area->ensureWidgetVisible(label);
    diagramScreenshot("displayed-contents-label");
    undo();
    EXPECT_EQ(header(), "header: Column | Datatype | NN | Comment");
    EXPECT_NE(rowAt(tree, {"Table", "Column", "Datatype"}), nullptr);

    // Down moves the datatype after Not Null, in the boxes and in the tree.
    select({"Table", "Column", "Datatype"});
    QTest::mouseClick(static_cast<QAbstractButton*>(page->control(1373)), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Move Displayed Item Down");
    EXPECT_EQ(header(), "header: Column | NN | Datatype | Comment");
    TreeRow* column = rowAt(tree, {"Table", "Column"});
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->child(2)->text(0), "Not Null");
    EXPECT_EQ(column->child(3)->text(0), "Datatype");
    undo();
    EXPECT_EQ(header(), "header: Column | Datatype | NN | Comment");
    EXPECT_EQ(column->child(2)->text(0), "Datatype") << "undo sorts the tree back";

    // A width that is no number is refused with a message, never stored as 0.
    select({"Table", "Comment"});
    auto* width = qobject_cast<QComboBox*>(page->control(oc::minWidth));
    ASSERT_NE(width, nullptr);
    opf::object* comment = rowAt(tree, {"Table", "Comment"})->object;
    const std::int32_t widthBefore = opf::value_of<std::int32_t>(*comment, 1116, -7);
    const std::string changeBefore = lastUndoName();
    const qsizetype shownBefore = messages().size();
    width->lineEdit()->setFocus();
    width->lineEdit()->selectAll();
    QTest::keyClicks(width->lineEdit(), "wide");
    QTest::keyClick(width->lineEdit(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<std::int32_t>(*comment, 1116, -7), widthBefore);
    EXPECT_EQ(lastUndoName(), changeBefore);
    ASSERT_EQ(messages().size(), shownBefore + 1);
    EXPECT_EQ(messages().back(), "Please enter a positive whole number.");
    // A number is one change.
    width->lineEdit()->selectAll();
    QTest::keyClicks(width->lineEdit(), "120");
    QTest::keyClick(width->lineEdit(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<std::int32_t>(*comment, 1116, -7), 120);
    EXPECT_EQ(lastUndoName(), "Change Min Width");
    EXPECT_EQ(width->count(), 1) << "the list keeps its one choice, \"unlimited\"";
    undo();
    EXPECT_EQ(opf::value_of<std::int32_t>(*comment, 1116, -7), widthBefore);

    // Alphabetical columns: the box lists its non-key columns by name.
    EXPECT_EQ(nonKeyRows(), (std::vector<std::string>{"ORDERED_ON", "CUSTOMER_CUSTOMER_ID"}));
    select({"Table", "Column"});
    auto* alphabetical = qobject_cast<QAbstractButton*>(page->control(oc::alphabeticalColumns));
    ASSERT_NE(alphabetical, nullptr);
    // On its box: the row is as wide as the page, its text is not.
    QTest::mouseClick(alphabetical, Qt::LeftButton, {}, QPoint(8, alphabetical->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(nonKeyRows(), (std::vector<std::string>{"CUSTOMER_CUSTOMER_ID", "ORDERED_ON"}));
    EXPECT_TRUE(alphabetical->isChecked());
    undo();
    EXPECT_EQ(nonKeyRows(), (std::vector<std::string>{"ORDERED_ON", "CUSTOMER_CUSTOMER_ID"}));
    EXPECT_FALSE(alphabetical->isChecked()) << "undo shows the entry's value again";
    redo();
    EXPECT_TRUE(alphabetical->isChecked());
}

TEST_F(ProgramDisplayedContentsTest, TablesDraggedOntoANewModelSubsetShowAttachedOnItsPageWithUndoAndRedo) {
    using Rows = std::vector<std::pair<std::string, int>>;
    start({examplePath("orders-postgresql.nbx")});
    shell::settings().writeInt("Dialogs", "MdlSbstWzrd", 0);  // the bare subset, without its wizard
    clickDiagramsRow({"Model"});
    frame().modelExplorer()->contextMenu()->run(shell::explorer_command::createModelSubset);
    QApplication::processEvents();
    clickDiagramsRow({"Model", "Model Subset 2"});
    auto* page = pageOf<pages::settings::CPPModelSubset>("Model Subset");
    ASSERT_NE(page, nullptr);
    opf::object* subset = page->subset();
    ASSERT_NE(subset, nullptr);
    TreeRow* tables = page->tree()->findTypeRow(nbx::meta_type::table);
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->state(), box::empty) << "a new subset holds nothing";

    dragTablesOnto({"CUSTOMER", "ORDERS"}, {"Model", "Model Subset 2"});
    opf::object* customer = tableNamed("CUSTOMER");
    opf::object* orders = tableNamed("ORDERS");
    EXPECT_TRUE(nbx::diagrams::NBXDisplayChoices::subsetContains(subset, customer));
    EXPECT_TRUE(nbx::diagrams::NBXDisplayChoices::subsetContains(subset, orders));
    const std::string dropName = lastUndoName();
    // The drop selects what it dropped; the subset's page is a click away.
    clickDiagramsRow({"Model", "Model Subset 2"});
    page = pageOf<pages::settings::CPPModelSubset>("Model Subset");
    ASSERT_NE(page, nullptr);
    pages::settings::CPPModelSubsetTree& tree = *page->tree();
    tables = tree.findTypeRow(nbx::meta_type::table);
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->state(), box::checked);
    const Rows attached = tableRows(tree);
    ASSERT_EQ(attached.size(), 3u) << "members and non-members are listed";
    for (const auto& [name, state] : attached)
        EXPECT_EQ(state, name == "PRODUCT" ? box::empty : box::checked) << name;
    QApplication::processEvents();
    screenshot("model-subset-dragged");

    undo();
    EXPECT_FALSE(nbx::diagrams::NBXDisplayChoices::subsetContains(subset, customer));
    tables = tree.findTypeRow(nbx::meta_type::table);
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->state(), box::empty) << "undo takes the type out again";
    EXPECT_TRUE(tableRows(tree).empty() || std::all_of(tableRows(tree).begin(), tableRows(tree).end(),
                                                       [](const auto& r) { return r.second == box::empty; }));
    redo();
    EXPECT_EQ(lastUndoName(), dropName);
    EXPECT_EQ(tableRows(tree), attached) << "redo attaches them again";

    // The model refuses to attach PRODUCT: nothing is attached, the box stays empty.
    TreeRow* productRow = nullptr;
    {
        TreeRow* folder = pages::settings::CPPModelSubsetTree::childOfKind(tree.findTypeRow(nbx::meta_type::table),
                                                                           pages::settings::subset_row::instances);
        ASSERT_NE(folder, nullptr);
        for (int i = 0; i < folder->childCount(); ++i)
            if (folder->child(i)->text(0) == "PRODUCT") productRow = folder->childRow(i);
    }
    ASSERT_NE(productRow, nullptr);
    RefuseMembers refuse;
    opf::object* tablesList = nbx::diagrams::NBXDisplayChoices::attachedType(subset, nbx::meta_type::table);
    ASSERT_NE(tablesList, nullptr);
    ASSERT_TRUE(tablesList->attach(&refuse));
    const std::string beforeRefusal = lastUndoName();
    clickBox(tree, productRow);
    EXPECT_FALSE(nbx::diagrams::NBXDisplayChoices::subsetContains(subset, tableNamed("PRODUCT")));
    EXPECT_GT(refuse.refused, 0) << "the click asked the model";
    EXPECT_EQ(lastUndoName(), beforeRefusal) << "nothing committed";
    EXPECT_EQ(tableRows(tree), attached);
    ASSERT_TRUE(tablesList->detach(&refuse));

    // A box of the tree attaches and detaches one table, each one change.
    TreeRow* folder = pages::settings::CPPModelSubsetTree::childOfKind(tree.findTypeRow(nbx::meta_type::table),
                                                                       pages::settings::subset_row::instances);
    ASSERT_NE(folder, nullptr);
    TreeRow* customerRow = nullptr;
    for (int i = 0; i < folder->childCount(); ++i)
        if (folder->child(i)->text(0) == "CUSTOMER") customerRow = folder->childRow(i);
    clickBox(tree, customerRow);
    EXPECT_EQ(lastUndoName(), "Remove Objects from Model Subset");
    EXPECT_FALSE(nbx::diagrams::NBXDisplayChoices::subsetContains(subset, customer));
    Rows removed = attached;
    for (auto& row : removed)
        if (row.first == "CUSTOMER") row.second = box::empty;
    EXPECT_EQ(tableRows(tree), removed);
    EXPECT_EQ(folder->state(), box::mixed);
    undo();
    EXPECT_TRUE(nbx::diagrams::NBXDisplayChoices::subsetContains(subset, customer));
    EXPECT_EQ(tableRows(tree), attached);

    // A double click on an object's row selects the object.
    folder = pages::settings::CPPModelSubsetTree::childOfKind(tree.findTypeRow(nbx::meta_type::table),
                                                              pages::settings::subset_row::instances);
    ASSERT_NE(folder, nullptr);
    QTreeWidgetItem* orderRow = nullptr;
    for (int i = 0; i < folder->childCount(); ++i)
        if (folder->child(i)->text(0) == "ORDERS") orderRow = folder->child(i);
    ASSERT_NE(orderRow, nullptr);
    tree.scrollToItem(orderRow);
    const QPoint at = tree.visualItemRect(orderRow).center();
    // As a mouse does: the press of the second click comes as a double click.
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(selectedName(), "ORDERS");
}

// The tables of a subset whose contents its filters define, chosen by filters
// made on its page: each edit one change, undone and redone with the model.
TEST_F(ProgramDisplayedContentsTest, FiltersMadeOnTheSubsetPageSelectTheTablesTheyNameWithUndoAndRedo) {
    namespace ctl = object_filter::filter_ctl;
    namespace cmd = object_filter::filter_cmd;
    using pages::settings::CPPModelSubsetTree;
    namespace subset_row = pages::settings::subset_row;
    start({examplePath("orders-postgresql.nbx")});
    settle();
    clickDiagramsRow({"Model", "Model Subset 1"});
    auto* page = pageOf<pages::settings::CPPModelSubset>("Model Subset");
    ASSERT_NE(page, nullptr);
    opf::object* subset = page->subset();
    CPPModelSubsetTree& tree = *page->tree();
    const auto held = [&] {
        std::vector<std::string> names;
        for (const char* name : {"CUSTOMER", "ORDERS", "PRODUCT"})
            if (nbx::diagrams::NBXDisplayChoices::subsetContains(subset, tableNamed(name))) names.emplace_back(name);
        return names;
    };
    using Names = std::vector<std::string>;
    const auto tablesRow = [&] {
        TreeRow* row = tree.findTypeRow(nbx::meta_type::table);
        EXPECT_NE(row, nullptr);
        if (row != nullptr) row->setExpanded(true);
        QApplication::processEvents();
        return row;
    };
    const auto clickLabel = [&](QTreeWidgetItem* row) {
        ASSERT_NE(row, nullptr);
        tree.scrollToItem(row);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(row).center());
        QApplication::processEvents();
    };
    const auto filterRow = [&](int n) -> TreeRow* {
        TreeRow* folder = CPPModelSubsetTree::childOfKind(tablesRow(), subset_row::filters);
        if (folder == nullptr) return nullptr;
        folder->setExpanded(true);
        return n < folder->childCount() ? folder->childRow(n) : nullptr;
    };
    const auto clickCommand = [&](int id) { clickFilterCommand(*page, id); };
    const auto typeValue = [&](const QString& text) {
        auto* box = pages::testing::controlOf<QComboBox>(page, ctl::valueText);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible()) << "a name is typed";
        pages::testing::typeText(frame(), box->lineEdit(), text);
        settle();
    };

    // The contents become what the filters choose: the built-in one takes every table.
    TreeRow* byFilter = CPPModelSubsetTree::findPropertyRow(tablesRow(), 1167);
    ASSERT_NE(byFilter, nullptr);
    clickBox(tree, byFilter);
    EXPECT_EQ(held(), (Names{"CUSTOMER", "ORDERS", "PRODUCT"}));

    // Nothing selected: no filter shows, the command bar is off.
    tree.clearSelection();
    QApplication::processEvents();
    EXPECT_FALSE(page->commandBar()->isVisible());
    EXPECT_FALSE(page->control(ctl::property)->isVisible());

    clickLabel(filterRow(0));
    EXPECT_NE(page->currentFilter(), nullptr);
    ASSERT_TRUE(page->control(ctl::property)->isVisible());
    EXPECT_FALSE(page->control(ctl::combineOp)->isVisible()) << "the first filter joins nothing";
    pages::testing::chooseItem(pages::testing::controlOf<QComboBox>(page, ctl::property), "Name");
    EXPECT_EQ(lastUndoName(), "Change Filter Prop");
    typeValue("CUSTOMER");
    EXPECT_EQ(lastUndoName(), "Change Filter Value");
    EXPECT_EQ(held(), (Names{"CUSTOMER"}));
    ASSERT_NE(filterRow(0), nullptr);
    EXPECT_NE(filterRow(0)->text(0).indexOf("CUSTOMER"), -1) << filterRow(0)->text(0).toStdString();

    // A second filter, joined by Or, adds the tables it names.
    clickCommand(cmd::create);
    EXPECT_EQ(lastUndoName(), "Create Model Subset Filter");
    TreeRow* second = filterRow(1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isSelected()) << "the new filter is the one shown";
    ASSERT_TRUE(page->control(ctl::combineOp)->isVisible());
    pages::testing::chooseItem(pages::testing::controlOf<QComboBox>(page, ctl::combineOp), "Or");
    pages::testing::chooseItem(pages::testing::controlOf<QComboBox>(page, ctl::property), "Name");
    typeValue("ORDERS");
    EXPECT_EQ(held(), (Names{"CUSTOMER", "ORDERS"}));
    EXPECT_TRUE(filterRow(1)->isSelected()) << "the tables the filter chose leave the filter selected";
    ASSERT_TRUE(page->control(ctl::group)->isVisible());
    EXPECT_FALSE(page->commandAction(cmd::moveUp)->isEnabled()) << "nothing moves above the built-in filter";
    EXPECT_FALSE(page->commandAction(cmd::moveDown)->isEnabled()) << "the last filter";
    if (auto* area = page->findChild<QScrollArea*>()) area->ensureWidgetVisible(page->control(ctl::group));
    QApplication::processEvents();
    screenshot("model-subset-filters");

    undo();
    EXPECT_EQ(held(), (Names{"CUSTOMER"})) << "undo takes the value back";
    redo();
    EXPECT_EQ(held(), (Names{"CUSTOMER", "ORDERS"}));

    // The model refuses a value: nothing changes, nothing is committed.
    clickLabel(filterRow(1));
    opf::object* shown = page->currentFilter();
    ASSERT_NE(shown, nullptr);
    RefuseChanges refuse;
    ASSERT_TRUE(shown->attach(&refuse));
    const std::string beforeRefusal = lastUndoName();
    const int steps = undoCount();
    typeValue("PRODUCT");
    ASSERT_TRUE(shown->detach(&refuse));
    EXPECT_EQ(undoCount(), steps);
    EXPECT_EQ(lastUndoName(), beforeRefusal);
    EXPECT_EQ(held(), (Names{"CUSTOMER", "ORDERS"}));

    clickLabel(filterRow(1));
    clickCommand(cmd::remove);
    EXPECT_EQ(lastUndoName(), "Delete Model Subset Filter");
    EXPECT_EQ(held(), (Names{"CUSTOMER"}));
    EXPECT_EQ(filterRow(1), nullptr) << "its row goes with it";
    undo();
    EXPECT_EQ(held(), (Names{"CUSTOMER", "ORDERS"}));
    EXPECT_NE(filterRow(1), nullptr) << "undo brings the filter and its row back";

    // A third filter, its value typed and ended with the command bar's Done.
    clickLabel(filterRow(1));
    clickCommand(cmd::create);
    ASSERT_NE(filterRow(2), nullptr);
    pages::testing::chooseItem(pages::testing::controlOf<QComboBox>(page, ctl::combineOp), "Or");
    pages::testing::chooseItem(pages::testing::controlOf<QComboBox>(page, ctl::property), "Name");
    auto* valueBox = pages::testing::controlOf<QComboBox>(page, ctl::valueText);
    ASSERT_NE(valueBox, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::mouseClick(valueBox->lineEdit(), Qt::LeftButton);
    valueBox->lineEdit()->setFocus();
    QTest::keyClick(valueBox->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(valueBox->lineEdit(), "PRODUCT");
    QApplication::processEvents();
    EXPECT_EQ(held(), (Names{"CUSTOMER", "ORDERS"})) << "nothing applies while the user types";
    clickCommand(cmd::endEdit);
    settle();
    EXPECT_EQ(lastUndoName(), "Change Filter Value");
    EXPECT_EQ(held(), (Names{"CUSTOMER", "ORDERS", "PRODUCT"}));
    EXPECT_FALSE(page->commandAction(cmd::endEdit)->isEnabled());

    // Moved up, its row moves up with it and stays the one shown.
    opf::object* third = page->currentFilter();
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(page->commandAction(cmd::moveDown)->isEnabled());
    clickCommand(cmd::moveUp);
    EXPECT_EQ(lastUndoName(), "Move Filter Up");
    ASSERT_NE(filterRow(1), nullptr);
    EXPECT_EQ(filterRow(1)->object, third);
    EXPECT_TRUE(filterRow(1)->isSelected());
    EXPECT_EQ(page->currentFilter(), third);
    EXPECT_TRUE(page->commandAction(cmd::moveDown)->isEnabled());
    EXPECT_FALSE(page->commandAction(cmd::moveUp)->isEnabled());
    undo();
    ASSERT_NE(filterRow(2), nullptr);
    EXPECT_EQ(filterRow(2)->object, third) << "undo puts it back, and its row";
}

// Two categories of one supertype edited together; the discriminator is the first one's.
TEST_F(ProgramDisplayedContentsTest, TheCategoryPageEditsEveryCategoryButTheDiscriminatorOfTheFirst) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    std::vector<opf::object*> categories;
    {
        opf::transaction_object made(currentModel(), "Create Categories");
        for (const char* name : {"BY_KIND", "BY_REGION"}) {
            opf::object* c = opf::framework::instance().create_object(nbx::meta_type::category, customer);
            ASSERT_NE(c, nullptr);
            ASSERT_TRUE(c->set_property(opf::property_id::name, opf::string_property(name)));
            categories.push_back(c);
        }
        ASSERT_TRUE(categories[0]->set_property(1258, opf::bool_property(true)));
        ASSERT_TRUE(categories[1]->set_property(1258, opf::bool_property(false)));
        ASSERT_TRUE(categories[0]->set_property(1259, opf::short_property(1)));
        ASSERT_TRUE(made.commit());
    }
    QApplication::processEvents();
    // The explorer lists no categories: they are selected as a page's link selects an object.
    pages::postSelectObjects(currentModel(), {categories[0]->id(), categories[1]->id()});
    QApplication::processEvents();
    QApplication::processEvents();
    auto* page = pageOf<pages::settings::CPPSubcat>("Category");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->objects().size(), 2u);
    auto* complete = qobject_cast<QCheckBox*>(page->control(2222));
    ASSERT_NE(complete, nullptr);
    EXPECT_FALSE(complete->isChecked()) << "the categories differ";
    for (int id : {2229, 2230, 2231})
        EXPECT_FALSE(qobject_cast<QRadioButton*>(page->control(id))->isChecked()) << id << ": the transforms differ";
    screenshot("category-page");

    // A box and a transform change both categories, one change each.
    QTest::mouseClick(complete, Qt::LeftButton, {}, QPoint(8, complete->height() / 2));
    QApplication::processEvents();
    for (opf::object* c : categories) EXPECT_TRUE(opf::value_of<bool>(*c, 1258, false));
    EXPECT_TRUE(complete->isChecked());
    auto* rollDown = qobject_cast<QRadioButton*>(page->control(2231));
    QTest::mouseClick(rollDown, Qt::LeftButton, {}, QPoint(8, rollDown->height() / 2));
    QApplication::processEvents();
    for (opf::object* c : categories) EXPECT_EQ(opf::value_of<std::int16_t>(*c, 1259, 0), 2);
    undo();
    EXPECT_EQ(opf::value_of<std::int16_t>(*categories[1], 1259, 0), 0);
    EXPECT_FALSE(rollDown->isChecked()) << "undo shows the mix again";
    undo();
    EXPECT_FALSE(opf::value_of<bool>(*categories[1], 1258, false));
    EXPECT_FALSE(complete->isChecked());

    // The discriminator: the supertype's columns, set on the first category only.
    auto* discriminator = qobject_cast<QComboBox*>(page->control(2233));
    ASSERT_NE(discriminator, nullptr);
    QStringList offered;
    for (int i = 0; i < discriminator->count(); ++i) offered << discriminator->itemText(i);
    EXPECT_EQ(offered, (QStringList{"<None>", "CUSTOMER_ID", "NAME"}));
    ASSERT_TRUE(qm::shell::testing::clickComboRow(*discriminator, 2));
    EXPECT_EQ(opf::value_of<opf::object*>(*categories[0], 1265, nullptr), opf::child_by_name(customer, "NAME", 7));
    EXPECT_EQ(opf::value_of<opf::object*>(*categories[1], 1265, nullptr), nullptr) << "only the first";
    ASSERT_TRUE(qm::shell::testing::clickComboRow(*discriminator, 0));
    EXPECT_FALSE(categories[0]->has_local_property(1265)) << "<None> takes the value away";
}

// An explorer list made level by level on its page, each level one change.
TEST_F(ProgramDisplayedContentsTest, TheExplorerListPageMakesAndRemovesLevelsWithUndo) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* list = nullptr;
    {
        opf::transaction_object made(currentModel(), "Create Explorer List");
        list = opf::framework::instance().create_object(nbx::meta_type::explorer_list, currentModel()->as_object());
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->set_property(opf::property_id::name, opf::string_property("Big tables")));
        ASSERT_TRUE(made.commit());
    }
    QApplication::processEvents();
    clickObjectPath({"Big tables"});
    QApplication::processEvents();
    auto* page = pageOf<pages::settings::CPPExplorerCat>("Explorer List");
    ASSERT_NE(page, nullptr);
    pages::settings::CheckBoxTree& tree = *page->tree();
    const auto top = [&] {
        QApplication::processEvents();
        std::vector<std::pair<std::string, int>> out;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            out.emplace_back(tree.topLevelItem(i)->text(0).toStdString(), tree.rowAt(i)->state());
        return out;
    };
    const auto rowNamedIn = [&](TreeRow* under, const QString& text) -> TreeRow* {
        const int count = under != nullptr ? under->childCount() : tree.topLevelItemCount();
        for (int i = 0; i < count; ++i) {
            auto* r = static_cast<TreeRow*>(under != nullptr ? under->child(i) : tree.topLevelItem(i));
            if (r->text(0) == text) return r;
        }
        return nullptr;
    };
    // A new list offers the Model's child types, unchecked.
    TreeRow* table = rowNamedIn(nullptr, "Table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->state(), box::empty);
    for (const auto& [name, state] : top()) EXPECT_EQ(state, box::empty) << name;

    clickBox(tree, table);
    EXPECT_EQ(lastUndoName(), "Change Explorer List Type");
    ASSERT_EQ(top().size(), 1u) << "the level stands alone at the top";
    table = tree.rowAt(0);
    EXPECT_EQ(table->text(0), "Table");
    EXPECT_EQ(table->state(), box::checked);
    QStringList below;
    for (int i = 0; i < table->childCount(); ++i) below << table->child(i)->text(0);
    EXPECT_EQ(below, (QStringList{"Include Filters", "Included Tables", "Change List to Child Type"}));
    EXPECT_FALSE(page->control(2196)->isVisibleTo(page)) << "a list of tables sorts by name only";

    // The child types of tables; checking one makes a second level.
    TreeRow* childTypes = rowNamedIn(table, "Change List to Child Type");
    ASSERT_NE(childTypes, nullptr);
    childTypes->setExpanded(true);
    QApplication::processEvents();
    const int offered = childTypes->childCount();
    EXPECT_GT(offered, 0);
    childTypes->setExpanded(false);
    childTypes->setExpanded(true);
    EXPECT_EQ(childTypes->childCount(), offered) << "expanded again, the choices are not doubled";
    TreeRow* column = rowNamedIn(childTypes, "Column");
    ASSERT_NE(column, nullptr);
    clickBox(tree, column);
    table = tree.rowAt(0);
    TreeRow* second = rowNamedIn(table, "Column");
    ASSERT_NE(second, nullptr) << "the second level stands below the first";
    EXPECT_EQ(second->state(), box::checked);
    screenshot("explorer-list-two-levels");

    // Unchecking the first level takes the list back to the choices.
    clickBox(tree, tree.rowAt(0));
    EXPECT_EQ(lastUndoName().rfind("Remove ", 0), 0u) << lastUndoName();
    EXPECT_GT(top().size(), 1u);
    EXPECT_NE(rowNamedIn(nullptr, "Table"), nullptr);
    EXPECT_EQ(rowNamedIn(nullptr, "Table")->state(), box::empty);
    undo();
    ASSERT_EQ(top().size(), 1u);
    EXPECT_NE(rowNamedIn(tree.rowAt(0), "Column"), nullptr) << "undo brings both levels back";
    undo();
    EXPECT_EQ(rowNamedIn(tree.rowAt(0), "Column"), nullptr);
    EXPECT_NE(rowNamedIn(tree.rowAt(0), "Change List to Child Type"), nullptr);
}

// The filters of the list's level, given their values on the list's page, are
// what the Model Explorer lists under the list; a deleted filter stops
// choosing at once.
TEST_F(ProgramDisplayedContentsTest, AFilterMadeOnTheExplorerListPageIsWhatTheExplorerListsWithUndo) {
    namespace ctl = object_filter::filter_ctl;
    namespace cmd = object_filter::filter_cmd;
    namespace list_row = pages::settings::list_row;
    start({examplePath("orders-postgresql.nbx")});
    {
        opf::transaction_object made(currentModel(), "Create Explorer List");
        opf::object* list =
            opf::framework::instance().create_object(nbx::meta_type::explorer_list, currentModel()->as_object());
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->set_property(opf::property_id::name, opf::string_property("Customers")));
        ASSERT_TRUE(made.commit());
    }
    QApplication::processEvents();
    clickObjectPath({"Customers"});
    QApplication::processEvents();
    auto* page = pageOf<pages::settings::CPPExplorerCat>("Explorer List");
    ASSERT_NE(page, nullptr);
    pages::settings::CheckBoxTree& tree = *page->tree();
    TreeRow* table = nullptr;
    for (int i = 0; i < tree.topLevelItemCount() && table == nullptr; ++i)
        if (tree.topLevelItem(i)->text(0) == "Table") table = tree.rowAt(i);
    clickBox(tree, table);
    ASSERT_EQ(lastUndoName(), "Change Explorer List Type");
    const auto filterRow = [&](int n) -> TreeRow* {
        QApplication::processEvents();
        TreeRow* level = tree.topLevelItemCount() == 1 ? tree.rowAt(0) : nullptr;
        TreeRow* folder = level != nullptr ? pages::settings::findTreeItemByKind(tree, level->childRow(0), list_row::filters) : nullptr;
        return folder != nullptr && n < folder->childCount() ? folder->childRow(n) : nullptr;
    };
    const auto included = [&] {
        QApplication::processEvents();
        TreeRow* level = tree.rowAt(0);
        TreeRow* folder = pages::settings::findTreeItemByKind(tree, level->childRow(0), list_row::included);
        QStringList rows;
        if (folder == nullptr) return QStringList{"<no folder>"};
        folder->setExpanded(true);
        QApplication::processEvents();
        for (int i = 0; i < folder->childCount(); ++i) rows << folder->child(i)->text(0);
        return rows;
    };
    const auto clickCommand = [&](int id) { clickFilterCommand(*page, id); };
    const auto typeValue = [&](const QString& text) {
        auto* value = pages::testing::controlOf<QComboBox>(page, ctl::valueText);
        ASSERT_NE(value, nullptr);
        ASSERT_TRUE(value->isVisible()) << "a name is typed";
        pages::testing::typeText(frame(), value->lineEdit(), text);
        settle();
    };
    // The level's built-in filter shows at once; it is made to choose CUSTOMER.
    ASSERT_NE(filterRow(0), nullptr);
    EXPECT_TRUE(filterRow(0)->isSelected()) << "the level's first filter shows when the page opens";
    ASSERT_TRUE(page->control(ctl::property)->isVisible());
    pages::testing::chooseItem(pages::testing::controlOf<QComboBox>(page, ctl::property), "Name");
    typeValue("CUSTOMER");
    EXPECT_EQ(rowsUnder({"Customers"}), QStringList{"CUSTOMER"});
    EXPECT_EQ(included(), QStringList{"CUSTOMER"});
    EXPECT_NE(filterRow(0)->text(0).indexOf("CUSTOMER"), -1) << filterRow(0)->text(0).toStdString();

    clickCommand(cmd::create);
    EXPECT_EQ(lastUndoName(), "Create Explorer List Filter");
    TreeRow* made = filterRow(1);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isSelected()) << "the new filter is the one shown";
    ASSERT_TRUE(page->control(ctl::combineOp)->isVisible());
    pages::testing::chooseItem(pages::testing::controlOf<QComboBox>(page, ctl::combineOp), "Or");
    pages::testing::chooseItem(pages::testing::controlOf<QComboBox>(page, ctl::property), "Name");
    typeValue("ORDERS");
    EXPECT_EQ(lastUndoName(), "Change Filter Value");
    const QStringList both{"CUSTOMER", "ORDERS"};
    EXPECT_EQ(rowsUnder({"Customers"}), both);
    EXPECT_EQ(included(), both);
    if (auto* area = page->findChild<QScrollArea*>()) area->ensureWidgetVisible(page->control(ctl::group));
    QApplication::processEvents();
    screenshot("explorer-list-filter");

    undo();
    EXPECT_EQ(rowsUnder({"Customers"}), QStringList{"CUSTOMER"}) << "undo takes the value back";
    redo();
    EXPECT_EQ(rowsUnder({"Customers"}), both);

    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(filterRow(1)).center());
    QApplication::processEvents();
    ASSERT_NE(page->currentFilter(), nullptr);
    clickCommand(cmd::remove);
    EXPECT_EQ(lastUndoName(), "Delete Explorer List Filter");
    EXPECT_EQ(filterRow(1), nullptr) << "its row goes with it";
    EXPECT_EQ(rowsUnder({"Customers"}), QStringList{"CUSTOMER"}) << "the list follows the remaining filter at once";
    EXPECT_EQ(included(), QStringList{"CUSTOMER"});
    undo();
    ASSERT_NE(filterRow(1), nullptr) << "undo brings the filter and its row back";
    EXPECT_EQ(rowsUnder({"Customers"}), both);
    EXPECT_EQ(included(), both);
    redo();
    EXPECT_EQ(rowsUnder({"Customers"}), QStringList{"CUSTOMER"});
}

TEST_F(ProgramDisplayedContentsTest, ThePerspectivesTemplateIsChosenInItsTemplateListWithUndoAndRedo) {
    start({examplePath("orders-postgresql.nbx")});
    settle();
    clickDiagramsRow({"Model", "Model Subset 1", "Diagram 1", "Default"});
    CPPDisplayedContents* page = perspectivePage();
    ASSERT_NE(page, nullptr);
    opf::object* perspective = page->firstObject();
    ASSERT_NE(perspective, nullptr);
    opf::object* inherited = nbx::NBXObject::inheritsFromFirst(perspective);
    auto* templates = qobject_cast<QComboBox*>(page->control(1877));
    ASSERT_NE(templates, nullptr);
    auto* link = pages::CnubixHyperlink::attachTo(page->control(1317));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->targetObject(), inherited) << "the link leads to the template";
    EXPECT_EQ(pages::comboSelectedData(*templates), inherited);
    // A second Perspective Template of the model, offered at the next selection.
    opf::object* compact = nullptr;
    {
        opf::transaction_object change(currentModel(), "Add Perspective Template");
        compact = opf::framework::instance().create_object(nbx::meta_type::perspective_template, currentModel()->as_object());
        ASSERT_NE(compact, nullptr);
        ASSERT_TRUE(compact->set_property(1, opf::string_property("Compact")));
        ASSERT_TRUE(change.commit());
    }
    clickDiagramsRow({"Model", "Model Subset 1", "Diagram 1"});
    clickDiagramsRow({"Model", "Model Subset 1", "Diagram 1", "Default"});
    page = perspectivePage();
    ASSERT_NE(page, nullptr);
    templates = qobject_cast<QComboBox*>(page->control(1877));
    ASSERT_NE(templates, nullptr);
    ASSERT_GE(templates->findText("Compact"), 0);
    EXPECT_EQ(templates->findText(QString::fromStdString(nbx::NBXObject::stringProp(perspective, 1))), -1)
        << "never the perspective itself";
    pages::testing::chooseItem(templates, "Compact");
    EXPECT_EQ(nbx::NBXObject::inheritsFromFirst(perspective), compact);
    link = pages::CnubixHyperlink::attachTo(page->control(1317));
    EXPECT_EQ(link->targetObject(), compact);
    screenshot("perspective-template-chosen");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::inheritsFromFirst(perspective), inherited);
    EXPECT_EQ(pages::comboSelectedData(*templates), inherited);
    currentModel()->redo();
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::inheritsFromFirst(perspective), compact);
    EXPECT_EQ(templates->currentText(), "Compact");
}

TEST_F(ProgramDisplayedContentsTest, TheSubsetTreeOpensTheRowsLeftOpenAndTheLayoutKeepsThem) {
    start({examplePath("orders-postgresql.nbx")});
    settle();
    pages::settings::subsetTreeExpansionRecords().clear();
    clickDiagramsRow({"Model", "Model Subset 1"});
    auto* page = pageOf<pages::settings::CPPModelSubset>("Model Subset");
    ASSERT_NE(page, nullptr);
    pages::settings::CPPModelSubsetTree* tree = page->tree();
    TreeRow* tables = tree->findTypeRow(nbx::meta_type::table);
    ASSERT_NE(tables, nullptr);
    ASSERT_NE(tables->object, nullptr) << "the sample's subset attaches tables";
    EXPECT_FALSE(tables->isExpanded());
    // The user opens the Tables row and its objects folder by their arrows.
    const auto openByClick = [tree](QTreeWidgetItem* row) {
        tree->scrollToItem(row);
        const QRect at = tree->visualItemRect(row);
        const int indent = tree->indentation();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(at.left() - indent / 2, at.center().y()));
        QApplication::processEvents();
    };
    openByClick(tables);
    ASSERT_TRUE(tables->isExpanded());
    TreeRow* instances = pages::settings::CPPModelSubsetTree::childOfKind(tables, pages::settings::subset_row::instances);
    ASSERT_NE(instances, nullptr);
    openByClick(instances);
    ASSERT_TRUE(instances->isExpanded());
    // The diagram takes the page away; the subset brings a new one.
    clickDiagramsRow({"Model", "Model Subset 1", "Diagram 1"});
    const pages::settings::SubsetTreeExpansion open{nbx::meta_type::table, false, true};
    ASSERT_EQ(pages::settings::subsetTreeExpansionRecords().size(), 1u);
    EXPECT_EQ(pages::settings::subsetTreeExpansionRecords().front(), open);
    const QByteArray kept = frame().frameLayout().modelSubsetTreeExpands();
    EXPECT_EQ(kept.toHex().toStdString(), "01000000" "01000000" "06000000" "0001") << "the layout's stream";
    clickDiagramsRow({"Model", "Model Subset 1"});
    page = pageOf<pages::settings::CPPModelSubset>("Model Subset");
    ASSERT_NE(page, nullptr);
    tables = page->tree()->findTypeRow(nbx::meta_type::table);
    ASSERT_NE(tables, nullptr);
    EXPECT_TRUE(tables->isExpanded());
    instances = pages::settings::CPPModelSubsetTree::childOfKind(tables, pages::settings::subset_row::instances);
    ASSERT_NE(instances, nullptr);
    EXPECT_TRUE(instances->isExpanded());
    const TreeRow* filters = pages::settings::CPPModelSubsetTree::childOfKind(tables, pages::settings::subset_row::filters);
    ASSERT_NE(filters, nullptr);
    EXPECT_FALSE(filters->isExpanded());
    screenshot("model-subset-expansion-restored");
    pages::settings::subsetTreeExpansionRecords().clear();
}

TEST_F(ProgramDisplayedContentsTest, AnExplorerListPageOpensTheLevelsTheLastOneLeftOpen) {
    start({examplePath("orders-postgresql.nbx")});
    pages::settings::expandedExplorerLevelTypes().clear();
    opf::object* lists[2] = {nullptr, nullptr};
    {
        opf::transaction_object made(currentModel(), "Create Explorer Lists");
        for (int i = 0; i < 2; ++i) {
            lists[i] = opf::framework::instance().create_object(nbx::meta_type::explorer_list, currentModel()->as_object());
            ASSERT_NE(lists[i], nullptr);
            ASSERT_TRUE(lists[i]->set_property(opf::property_id::name, opf::string_property(i == 0 ? "Big tables" : "Views")));
        }
        ASSERT_TRUE(made.commit());
    }
    QApplication::processEvents();
    clickObjectPath({"Big tables"});
    auto* page = pageOf<pages::settings::CPPExplorerCat>("Explorer List");
    ASSERT_NE(page, nullptr);
    const auto topRow = [](pages::settings::CheckBoxTree& tree, const QString& text) -> TreeRow* {
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            if (tree.rowAt(i)->text(0) == text) return tree.rowAt(i);
        return nullptr;
    };
    TreeRow* table = topRow(*page->tree(), "Table");
    ASSERT_NE(table, nullptr);
    clickBox(*page->tree(), table);
    ASSERT_EQ(lastUndoName(), "Change Explorer List Type");
    table = topRow(*page->tree(), "Table");
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->isExpanded()) << "the new level opens";
    // Another list's page: the first page closed with its Table level open.
    clickObjectPath({"Views"});
    EXPECT_EQ(pages::settings::expandedExplorerLevelTypes(), std::vector<std::uint32_t>{nbx::meta_type::table});
    page = pageOf<pages::settings::CPPExplorerCat>("Explorer List");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->firstObject(), lists[1]);
    for (int i = 0; i < page->tree()->topLevelItemCount(); ++i)
        EXPECT_FALSE(page->tree()->rowAt(i)->isExpanded()) << "a list without a Table level opens nothing";
    clickObjectPath({"Big tables"});
    page = pageOf<pages::settings::CPPExplorerCat>("Explorer List");
    ASSERT_NE(page, nullptr);
    table = topRow(*page->tree(), "Table");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isExpanded()) << "the level left open is open again";
    screenshot("explorer-list-level-reopened");
    // Closed by the user when the page closes, it is no longer remembered
    // (a page opens every level it lists anyway).
    page->tree()->collapseItem(table);
    QApplication::processEvents();
    clickObjectPath({"Views"});
    EXPECT_TRUE(pages::settings::expandedExplorerLevelTypes().empty());
    pages::settings::expandedExplorerLevelTypes().clear();
}

TEST_F(ProgramDisplayedContentsTest, ATableCheckedIntoTheSubsetOfTheOpenDiagramIsLaidOutWhereTheViewIsScrolledTo) {
    start({examplePath("orders-postgresql.nbx")});
    settle();
    ASSERT_NE(activeView(), nullptr);
    clickDiagramsRow({"Model", "Model Subset 1"});
    auto* page = pageOf<pages::settings::CPPModelSubset>("Model Subset");
    ASSERT_NE(page, nullptr);
    pages::settings::CPPModelSubsetTree& tree = *page->tree();
    ASSERT_FALSE(tableRows(tree).empty());
    TreeRow* folder = pages::settings::CPPModelSubsetTree::childOfKind(tree.findTypeRow(nbx::meta_type::table),
                                                                        pages::settings::subset_row::instances);
    ASSERT_NE(folder, nullptr);
    const auto productRow = [&]() -> TreeRow* {
        for (int i = 0; i < folder->childCount(); ++i)
            if (folder->child(i)->text(0).endsWith("PRODUCT")) return folder->childRow(i);
        return nullptr;
    };
    clickBox(tree, productRow());
    ASSERT_EQ(lastUndoName(), "Remove Objects from Model Subset");
    ASSERT_EQ(boxNamed("PRODUCT"), nullptr) << "PRODUCT left the diagram";
    const int before = pages::testing::undoSteps(*currentModel());
    clickBox(tree, productRow());
    EXPECT_EQ(lastUndoName(), "Add Objects to Model Subset");
    EXPECT_EQ(pages::testing::undoSteps(*currentModel()), before + 1) << "the layout is part of the same change";
    settle();
    diagram::CnubixObjectComp* product = boxNamed("PRODUCT");
    ASSERT_NE(product, nullptr) << "PRODUCT is drawn again";
    const QRectF placed = product->sceneBoundingRect();
    // Where the window is scrolled to, so that the user sees it arrive.
    const QPointF scrolled = activeView()->mapToScene(QPoint(0, 0));
    const QPointF expected(std::max(scrolled.x(), 0.0), std::max(scrolled.y(), 0.0));
    EXPECT_LE(std::abs(placed.left() - expected.x()), 20.0) << placed.left() << " vs " << expected.x();
    EXPECT_LE(std::abs(placed.top() - expected.y()), 20.0) << placed.top() << " vs " << expected.y();
    EXPECT_TRUE(activeView()->mapToScene(activeView()->viewport()->rect()).boundingRect().intersects(placed))
        << "PRODUCT is in view";
    activeView()->viewport()->repaint();
    screenshot("model-subset-added-table-laid-out");
    undo();
    settle();
    EXPECT_EQ(boxNamed("PRODUCT"), nullptr);
    redo();
    settle();
    ASSERT_NE(boxNamed("PRODUCT"), nullptr);
    EXPECT_EQ(boxNamed("PRODUCT")->sceneBoundingRect().topLeft(), placed.topLeft()) << "redo puts it where it was laid out";

    // Checked into another subset, CUSTOMER keeps its place on the first diagram.
    opf::object* firstDiagram = activeView()->modelView();
    opf::object* customerFigure =
        nbx::diagrams::NBXDiagramFigures::findObjectDrawable(firstDiagram, tableNamed("CUSTOMER"));
    ASSERT_NE(customerFigure, nullptr);
    const auto placeOf = [](const opf::object* figure) {
        const opf::value_ref held = figure->read_property(97);
        const nbx::OPFPoint* at = held.as<nbx::OPFPoint>();
        return at != nullptr ? std::pair{at->x, at->y} : std::pair{-1, -1};
    };
    const auto customerAt = placeOf(customerFigure);
    shell::settings().writeInt("Dialogs", "MdlSbstWzrd", 0);  // the bare subset, without its wizard
    clickDiagramsRow({"Model"});
    frame().modelExplorer()->contextMenu()->run(shell::explorer_command::createModelSubset);
    QApplication::processEvents();
    clickDiagramsRow({"Model", "Model Subset 2"});
    page = pageOf<pages::settings::CPPModelSubset>("Model Subset");
    ASSERT_NE(page, nullptr);
    pages::settings::CPPModelSubsetTree& other = *page->tree();
    if (tableRows(other).empty()) clickBox(other, other.findTypeRow(nbx::meta_type::table));  // the subset takes tables
    ASSERT_FALSE(tableRows(other).empty());
    TreeRow* otherFolder = pages::settings::CPPModelSubsetTree::childOfKind(other.findTypeRow(nbx::meta_type::table),
                                                                             pages::settings::subset_row::instances);
    ASSERT_NE(otherFolder, nullptr);
    TreeRow* customer = nullptr;
    for (int i = 0; i < otherFolder->childCount(); ++i)
        if (otherFolder->child(i)->text(0).endsWith("CUSTOMER")) customer = otherFolder->childRow(i);
    ASSERT_NE(customer, nullptr);
    if (customer->state() != box::checked) {
        clickBox(other, customer);
        EXPECT_EQ(lastUndoName(), "Add Objects to Model Subset");
    }
    EXPECT_TRUE(nbx::diagrams::NBXDisplayChoices::subsetContains(page->subset(), tableNamed("CUSTOMER")));
    settle();
    EXPECT_EQ(placeOf(customerFigure), customerAt);
}

TEST_F(ProgramDisplayedContentsTest, TheGraphicsLinkOfADisplayedTypeLeadsToTheTemplateItsSymbolsTake) {
    start({examplePath("orders-postgresql.nbx")});
    settle();
    clickDiagramsRow({"Model", "Model Subset 1", "Diagram 1", "Default"});
    CPPDisplayedContents* page = perspectivePage();
    ASSERT_NE(page, nullptr);
    auto* link = pages::CnubixHyperlink::attachTo(page->control(1403));
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->label().isVisibleTo(page)) << "nothing selected: no link";
    CnubixDiagramDisplayTree& tree = *page->tree();
    struct Case {
        QStringList path;
        bool shown;
    };
    const Case cases[] = {{{"Table"}, true}, {{"Table", "Column"}, true}, {{"Table", "Column", "Datatype"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.join('/').toStdString());
        TreeRow* row = rowAt(tree, c.path);
        ASSERT_NE(row, nullptr) << dump(tree);
        tree.scrollToItem(row);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(row).center());
        QApplication::processEvents();
        EXPECT_EQ(link->label().isVisibleTo(page), c.shown);
        if (!c.shown) continue;
        // The symbols of the open diagram draw with the template the link leads to.
        const std::uint32_t type = c.path.size() == 1 ? nbx::meta_type::table : nbx::meta_type::column;
        opf::object* graphics =
            nbx::diagrams::NBXDiagramFigures::templateForObjectType(currentModel()->as_object(), type);
        ASSERT_NE(graphics, nullptr);
        EXPECT_EQ(link->targetObject(), graphics);
        EXPECT_FALSE(link->text().isEmpty());
        if (c.path.size() == 1) {
            opf::object* orders = nullptr;
            for (opf::object* figure : activeView()->modelView()->children())
                if (nbx::diagrams::NBXDiagramFigures::modelObject(figure) == tableNamed("ORDERS")) orders = figure;
            ASSERT_NE(orders, nullptr);
            EXPECT_EQ(nbx::NBXObject::inheritsFromFirst(orders), graphics) << "ORDERS's box takes it";
        }
    }
    screenshot("perspective-graphics-link");
}

TEST_F(ProgramDisplayedContentsTest, CollapseAllClosesTheColumnsOfEveryBoxOfTheOpenDiagramWithoutAChange) {
    start({examplePath("orders-postgresql.nbx")});
    settle();
    ASSERT_NE(activeView(), nullptr);
    clickDiagramsRow({"Model", "Model Subset 1", "Diagram 1", "Default"});
    CPPDisplayedContents* page = perspectivePage();
    ASSERT_NE(page, nullptr);
    CnubixDiagramDisplayTree& tree = *page->tree();
    const auto pick = [&](const QStringList& path) {
        TreeRow* row = rowAt(tree, path);
        ASSERT_NE(row, nullptr) << dump(tree);
        tree.scrollToItem(row);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(row).center());
        QApplication::processEvents();
    };
    auto* expandAll = qobject_cast<QAbstractButton*>(page->control(2126));
    auto* collapseAll = qobject_cast<QAbstractButton*>(page->control(1404));
    ASSERT_NE(expandAll, nullptr);
    ASSERT_NE(collapseAll, nullptr);
    pick({"Table", "Column", "Datatype"});
    EXPECT_FALSE(collapseAll->isVisibleTo(page)) << "a displayed property has no categories to close";
    pick({"Table", "Column"});
    ASSERT_TRUE(collapseAll->isVisibleTo(page));
    ASSERT_TRUE(expandAll->isVisibleTo(page));
    const auto heights = [this] {
        settle();
        std::map<std::string, qreal> out;
        for (const char* name : {"CUSTOMER", "ORDERS", "PRODUCT"}) out[name] = boxNamed(name)->sceneBoundingRect().height();
        return out;
    };
    const auto open = heights();
    const int steps = pages::testing::undoSteps(*currentModel());
    QTest::mouseClick(collapseAll, Qt::LeftButton);
    const auto closed = heights();
    for (const auto& [name, height] : closed) EXPECT_LT(height, open.at(name)) << name << " loses its column rows";
    EXPECT_FALSE(boxShows("ORDERS", "integer"));
    activeView()->viewport()->repaint();
    screenshot("perspective-collapse-all");
    EXPECT_EQ(pages::testing::undoSteps(*currentModel()), steps) << "the window's view only";
    QTest::mouseClick(expandAll, Qt::LeftButton);
    EXPECT_EQ(heights(), open);
    EXPECT_TRUE(boxShows("ORDERS", "integer"));
}

// "&New Model Subset" of the Diagrams tree runs the model subset wizard: the
// tables ticked on its manual page make the new subset, its diagram opens
// showing them, and one Undo takes the whole run back.
TEST_F(ProgramDisplayedContentsTest, NewModelSubsetRunsTheWizardWhoseFinishMakesTheSubsetAndUndoRemovesIt) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* model = currentModel();
    const auto subsets = [model] {
        std::vector<opf::object*> found;
        opf::children_by_type(model->as_object(), found, nbx::meta_type::model_subset);
        return found;
    };
    const std::size_t before = subsets().size();
    bool ran = false;
    answerNext([&ran](QDialog& dialog) {
        auto* wizard = dynamic_cast<wizards::ModelSubsetWizard*>(&dialog);
        EXPECT_NE(wizard, nullptr) << dialog.metaObject()->className();
        if (wizard == nullptr) return dialog.result();
        ran = true;
        wizard->objectTypePage()->nameEdit()->setText("Wizard Tables");
        EXPECT_TRUE(wizard->objectTypePage()->selectType(nbx::meta_type::table));
        QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
        QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
        EXPECT_EQ(wizard->currentPage(), wizard->manualPage());
        for (const char* name : {"CUSTOMER", "ORDERS"}) {
            const auto rows = wizard->manualPage()->tree()->findItems(name, Qt::MatchEndsWith);
            EXPECT_EQ(rows.size(), 1) << name;
            if (!rows.isEmpty()) rows.front()->setCheckState(0, Qt::Checked);
        }
        QTest::mouseClick(wizard->finishButton(), Qt::LeftButton);
        return dialog.result();
    });
    QTreeView* tree = frame().modelExplorer()->diagramsTree();
    const explorer::testing::ItemMenu menu =
        explorer::testing::openItemMenu(tree, diagramsIndex({"Model"}), "&New Model Subset");
    ASSERT_TRUE(menu.chosen);
    ASSERT_TRUE(ran) << "the wizard ran";
    QApplication::processEvents();
    opf::object* made = nullptr;
    for (opf::object* s : subsets())
        if (opf::object_name(s) == "Wizard Tables") made = s;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(subsets().size(), before + 1);
    for (const char* name : {"CUSTOMER", "ORDERS"})
        EXPECT_TRUE(nbx::diagrams::NBXDisplayChoices::subsetContains(made, tableNamed(name))) << name;
    EXPECT_FALSE(nbx::diagrams::NBXDisplayChoices::subsetContains(made, tableNamed("PRODUCT")));
    EXPECT_EQ(lastUndoName(), "Create Model Subset");
    auto* view = activeView();
    ASSERT_NE(view, nullptr) << "the subset's diagram is open";
    EXPECT_EQ(view->modelView()->owner(), made);
    view->viewport()->repaint();
    screenshot("program-model-subset-wizard-finished");

    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(subsets().size(), before) << "one Undo takes the run back";
}

// "Do not run Model Subset Wizard again", ticked in a run the user cancels,
// turns the wizard off: the next "&New Model Subset" makes the subset at once,
// and so does the Diagrams pane's "&Create Model Subset", which ran the wizard
// before.
TEST_F(ProgramDisplayedContentsTest, DoNotRunTheWizardAgainMakesTheNextNewModelSubsetAtOnce) {
    start({examplePath("orders-postgresql.nbx")});
    const std::string undoBefore = lastUndoName();
    bool ran = false;
    answerNext([&ran](QDialog& dialog) {
        auto* wizard = dynamic_cast<wizards::ModelSubsetWizard*>(&dialog);
        EXPECT_NE(wizard, nullptr) << dialog.metaObject()->className();
        if (wizard == nullptr) return dialog.result();
        ran = true;
        QCheckBox* box = wizard->objectTypePage()->runAgainBox();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        EXPECT_TRUE(box->isChecked());
        QTest::mouseClick(wizard->cancelButton(), Qt::LeftButton);
        return dialog.result();
    });
    QTreeView* tree = frame().modelExplorer()->diagramsTree();
    clickDiagramsRow({"Model"});
    frame().modelExplorer()->contextMenu()->run(shell::explorer_command::createModelSubset);
    ASSERT_TRUE(ran) << "the pane's command ran the wizard";
    EXPECT_EQ(lastUndoName(), undoBefore) << "the cancelled run left nothing";
    EXPECT_EQ(shell::settings().readInt("Dialogs", "MdlSbstWzrd", 1), 0);
    const std::size_t dialogs = shown().size();
    ASSERT_TRUE(explorer::testing::openItemMenu(tree, diagramsIndex({"Model"}), "&New Model Subset").chosen);
    EXPECT_EQ(shown().size(), dialogs) << "no wizard this time";
    EXPECT_EQ(lastUndoName(), "Create New Model Subset");
    currentModel()->undo();
    frame().modelExplorer()->contextMenu()->run(shell::explorer_command::createModelSubset);
    EXPECT_EQ(shown().size(), dialogs) << "nor from the pane";
    EXPECT_EQ(lastUndoName(), "Create New Model Subset");
}

}  // namespace
}  // namespace qm::program
