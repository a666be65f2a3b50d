// What a diagram displays, edited in the program's whole window: the
// Perspective page of the diagram's current display, reached from the
// Diagrams tree of the Model Explorer, hides a column's datatype in every
// table box with one click on its check box, and undo and redo bring it back
// and take it away again; a change the model refuses leaves the box checked
// and the boxes as they were.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "contents/check_tree.h"
#include "contents/displayed_contents_tree.h"
#include "contents/perspective_page.h"
#include "diagram_fixture.h"
#include "explorer/model_explorer.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "nbx/display_definition.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/observer.h"
#include "opf/transaction_object.h"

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
    CPPDisplayedContents* perspectivePage() {
        for (int i = 0; i < sheet().count(); ++i)
            if (sheet().tabText(i) == "Perspective") {
                sheet().setCurrentIndex(i);
                QApplication::processEvents();
                return qobject_cast<CPPDisplayedContents*>(sheet().widget(i));
            }
        ADD_FAILURE() << "no Perspective page";
        return nullptr;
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
    void clickBox(CnubixDiagramDisplayTree& tree, TreeRow* row) {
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

}  // namespace
}  // namespace qm::program
