// The Diagrams tree in the real window: the model's item with its subsets,
// diagrams and displays, the model sources beside it, and the two display
// options of the pane's menu that reshape it at once.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "application/nubix_singleton.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "nbx/model.h"
#include "diagrams_tree.h"
#include "explorer/model_explorer.h"
#include "frame/main_frame.h"
#include "images/icon_set.h"
#include "item_menu_driving.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model_subsets.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "row_printer.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"
#include "tree_changes.h"

namespace qm::shell::testing {
namespace {

using explorer::DiagramsTree;

constexpr std::uint32_t kDiagramName = 1;

class DiagramsTreeTest : public WindowTest {
public:
    // Subsets SALES (diagram MAIN) and STOCK (diagram MAIN), the table
    // CUSTOMER drawn in SALES, and the model source ARCHIVE.
    void SetUp() override {
        WindowTest::SetUp();
        start();
        opf::framework& fw = opf::framework::instance();
        root_ = fw.create_object(1, nullptr);
        ASSERT_NE(root_, nullptr);
        ASSERT_TRUE(root_->set_property(kDiagramName, opf::string_property("SHOP")));
        model_ = root_->model();
        model_->begin_transaction("Build");
        sales_ = named(fw.create_object(nbx::meta_type::model_subset, root_), "SALES");
        stock_ = named(fw.create_object(nbx::meta_type::model_subset, root_), "STOCK");
        salesMain_ = diagramOf(sales_, "MAIN");
        stockMain_ = diagramOf(stock_, "MAIN");
        customer_ = addTableWithColumns(root_, "CUSTOMER", {"ID"});
        EXPECT_TRUE(nbx::NBXModelSubsets::addObject(sales_, customer_));
        source_ = named(fw.create_object(nbx::meta_type::model_source, root_), "ARCHIVE");
        ASSERT_NE(model_->end_transaction(), nullptr);
        model_->clear_history();
        nubixSingleton::instance().setCurrentModel(model_, {});
        QApplication::processEvents();
    }

    static opf::object* named(opf::object* object, const std::string& name) { return namedObject(object, name); }

    // The subset's diagram, named (a new subset may bring its first one).
    static opf::object* diagramOf(opf::object* subset, const std::string& name) {
        std::vector<opf::object*> diagrams;
        opf::children_by_type(subset, diagrams, nbx::meta_type::diagram);
        opf::object* diagram = diagrams.empty()
                                   ? opf::framework::instance().create_object(nbx::meta_type::diagram, subset)
                                   : diagrams.front();
        return named(diagram, name);
    }

    QTreeView* view() const { return frame().modelExplorer()->diagramsTree(); }
    DiagramsTree& tree() const {
        auto* made = dynamic_cast<DiagramsTree*>(frame().modelExplorer()->diagramsModel());
        EXPECT_NE(made, nullptr) << "the program's diagrams tree is installed";
        return *made;
    }

    QModelIndex at(const QStringList& path) const {
        const QAbstractItemModel& model = *view()->model();
        QModelIndex index;
        for (const QString& text : path) {
            QModelIndex found;
            for (int row = 0; row < model.rowCount(index) && !found.isValid(); ++row)
                if (model.index(row, 0, index).data().toString() == text) found = model.index(row, 0, index);
            if (!found.isValid()) return {};
            index = found;
        }
        return index;
    }

    QStringList rows(const QStringList& path) const {
        const QModelIndex parent = at(path);
        if (!path.isEmpty() && !parent.isValid()) return {"<no " + path.join('/') + ">"};
        QStringList texts;
        for (int row = 0; row < view()->model()->rowCount(parent); ++row)
            texts << view()->model()->index(row, 0, parent).data().toString();
        return texts;
    }

    // Right-clicks an empty spot of the tree and chooses the entry of the
    // pane's menu (in its submenu when one is named), as the user does.
    void choosePaneMenuEntry(const QString& submenu, const QString& entry) {
        bool chosen = false;
        auto click = [](const QString& text) {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return false;
            for (QAction* action : menu->actions())
                if (action->text() == text && action->isEnabled()) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    return true;
                }
            menu->close();
            return false;
        };
        QTimer::singleShot(50, [&] {
            if (submenu.isEmpty()) {
                chosen = click(entry);
                return;
            }
            if (!click(submenu)) return;
            QTimer::singleShot(50, [&] {
                chosen = click(entry);
                // A popup left open would hold the outer loop.
                while (QWidget* open = QApplication::activePopupWidget()) open->close();
            });
        });
        view()->clearSelection();
        const QPoint spot(view()->viewport()->width() / 2, view()->viewport()->height() - 4);
        QContextMenuEvent request(QContextMenuEvent::Mouse, spot, view()->viewport()->mapToGlobal(spot));
        QApplication::sendEvent(view()->viewport(), &request);
        QTest::qWait(200);
        EXPECT_TRUE(chosen) << "no enabled entry " << entry.toStdString();
    }

    // The tree's own entries of a menu: those before the New every tree has.
    static QStringList ownEntries(const QStringList& entries) {
        QStringList own;
        for (const QString& entry : entries) {
            if (entry.contains("\tCtrl+Enter")) return own;
            own << entry;
        }
        ADD_FAILURE() << "no New of every tree in " << entries.join(", ").toStdString();
        return own;
    }

    // Right-clicks the item (selected first, as the user does) and chooses
    // the entry of its menu; answers the menu's entries (separators left out,
    // greyed ones marked so when `marked`).
    QStringList chooseItemMenuEntry(const QStringList& path, const QString& entry, bool marked = false) {
        const QModelIndex item = at(path);
        if (!item.isValid()) {
            ADD_FAILURE() << "no item " << path.join('/').toStdString();
            return {};
        }
        const explorer::testing::ItemMenu menu = explorer::testing::openItemMenu(view(), item, entry, marked);
        EXPECT_TRUE(menu.chosen || entry.isEmpty()) << "no enabled entry " << entry.toStdString();
        return menu.entries;
    }
    bool diagramWindowOpen(const opf::object* diagram) const {
        const CnubixDoc* document = frame().documents().findDiagramDocument(diagram->id());
        return document != nullptr && document->frame() != nullptr;
    }
    const opf::object* currentDisplay(const opf::object* diagram) const {
        const auto value = diagram->get_property(1180);
        const auto* current = dynamic_cast<const opf::reference_property*>(value.get());
        return current != nullptr ? current->value() : nullptr;
    }

    opf::object* root_ = nullptr;
    opf::model* model_ = nullptr;
    opf::object* sales_ = nullptr;
    opf::object* stock_ = nullptr;
    opf::object* salesMain_ = nullptr;
    opf::object* stockMain_ = nullptr;
    opf::object* customer_ = nullptr;
    opf::object* source_ = nullptr;
};

const QStringList kDisplays{"Comment Only", "Default", "Name Only", "Schema"};

// The model's item first (the model brings its first subset), the model
// source beside it with its compare filter; each item shows its type's
// picture.
TEST_F(DiagramsTreeTest, ShowsTheModelFirstWithItsSubsetsAndTheModelSourcesBesideIt) {
    EXPECT_EQ(rows({}), (QStringList{"SHOP", "ARCHIVE"}));
    EXPECT_EQ(rows({"SHOP"}), (QStringList{"Model Subset 1", "SALES", "STOCK"}));
    EXPECT_EQ(rows({"SHOP", "SALES"}), (QStringList{"MAIN"}));
    EXPECT_EQ(rows({"SHOP", "SALES", "MAIN"}), kDisplays) << "no figures while graphic objects are not shown";
    EXPECT_EQ(rows({"ARCHIVE"}), (QStringList{"Model Compare Filter 1"}));
    EXPECT_EQ(view()->model()->headerData(0, Qt::Horizontal), "Diagrams");
    auto picture = [this](const QStringList& path) {
        return qvariant_cast<QIcon>(at(path).data(Qt::DecorationRole)).pixmap(16).toImage();
    };
    EXPECT_EQ(picture({"SHOP", "SALES", "MAIN"}),
              TypeIcon(nbx::meta_type::diagram, salesMain_, 0).pixmap(16).toImage());
    EXPECT_EQ(picture({"ARCHIVE"}), TypeIcon(nbx::meta_type::model_source, source_, 0).pixmap(16).toImage());
    EXPECT_NE(picture({"SHOP", "SALES"}), picture({"SHOP", "SALES", "MAIN"}));
    view()->expandAll();
    screenshot("explorer-diagrams-tree");
}

// The pane's "List Diagrams" and "Display Graphic Objects" entries reshape
// the tree at once, each step from the state the one before left.
TEST_F(DiagramsTreeTest, TheDiagramOptionsOfThePaneMenuReshapeTheTreeAtOnce) {
    struct Step {
        QString submenu;
        QString entry;
        QStringList path;
        QStringList rows;
    };
    const QStringList qualified{"Model Subset 1.Diagram 1", "SALES.MAIN", "STOCK.MAIN"};
    const std::vector<Step> steps{
        {"&List Diagrams", "&Qualified", {"SHOP"}, qualified},
        {"", "Display &Graphic Objects", {"SHOP", "SALES.MAIN"}, kDisplays + QStringList{"CUSTOMER"}},
        {"", "Display &Graphic Objects", {"SHOP", "SALES.MAIN"}, kDisplays},
        {"&List Diagrams", "&Categorized", {"SHOP"}, {"Model Subset 1", "SALES", "STOCK"}},
    };
    tree();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.entry.toStdString());
        choosePaneMenuEntry(step.submenu, step.entry);
        EXPECT_EQ(rows(step.path), step.rows);
        if (step.entry == "&Qualified") {
            view()->expandAll();
            screenshot("explorer-diagrams-qualified");
        }
    }
}

// Renames and new objects reach the tree when their change ends; with
// qualified names a subset's new name shows in its diagrams' items.
TEST_F(DiagramsTreeTest, FollowsRenamesOfSubsetsAndDiagrams) {
    tree();
    settings().writeInt("Explorer", "QualDiagNames", 1);
    tree().applyDisplayOptions();
    model_->begin_transaction("Rename");
    ASSERT_TRUE(sales_->set_property(kDiagramName, opf::string_property("ORDERS")));
    ASSERT_TRUE(stockMain_->set_property(kDiagramName, opf::string_property("ALL")));
    ASSERT_NE(model_->end_transaction(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(rows({"SHOP"}), (QStringList{"Model Subset 1.Diagram 1", "ORDERS.MAIN", "STOCK.ALL"}));
    model_->undo();
    QApplication::processEvents();
    EXPECT_EQ(rows({"SHOP"}), (QStringList{"Model Subset 1.Diagram 1", "SALES.MAIN", "STOCK.MAIN"}));
}

// Each change reaches the items it concerns, and only those: an item no
// change touched stays the same item, open as it was, through the change,
// its undo and its redo, and the tree shows what a fresh fill shows.
TEST_F(DiagramsTreeTest, FollowsEachChangeItemByItemKeepingTheItemsItDoesNotTouch) {
    opf::framework& fw = opf::framework::instance();
    model_->begin_transaction("Overview");
    opf::object* overview = named(fw.create_object(nbx::meta_type::diagram, sales_), "OVERVIEW");
    ASSERT_NE(model_->end_transaction(), nullptr);
    model_->clear_history();
    std::vector<opf::object*> displays;
    opf::children_by_type(salesMain_, displays, nbx::meta_type::perspective);
    opf::object* shownDisplay = currentDisplay(salesMain_) != displays.front() ? displays.front() : displays.back();
    auto at = [this](const QStringList& path) { return this->at(path); };
    const std::vector<explorer::testing::TreeChange> changes{
        {"a subset added with its first diagram",
         [&] { named(fw.create_object(nbx::meta_type::model_subset, root_), "NEW"); },
         {"SHOP", "STOCK"}},
        {"a subset deleted with its diagram", [&] { ASSERT_TRUE(fw.delete_object(stock_)); }, {"SHOP", "SALES"}},
        {"a diagram renamed moves below its sibling",
         [&] { ASSERT_TRUE(salesMain_->set_property(kDiagramName, opf::string_property("ZED"))); },
         {"SHOP", "STOCK", "MAIN"}},
        {"a diagram moved to another subset", [&] { ASSERT_TRUE(overview->set_owner(stock_)); },
         {"SHOP", "SALES", "MAIN"}},
        {"a display added", [&] { named(fw.create_object(nbx::meta_type::perspective, stockMain_), "WIDE"); },
         {"SHOP", "SALES", "MAIN"}},
        {"a display deleted", [&] { ASSERT_TRUE(fw.delete_object(shownDisplay)); }, {"SHOP", "STOCK", "MAIN"}},
        {"a model source renamed and another made beside it",
         [&] {
             ASSERT_TRUE(source_->set_property(kDiagramName, opf::string_property("BACKUP")));
             named(fw.create_object(nbx::meta_type::model_source, root_), "AAA");
         },
         {"SHOP", "SALES"}},
    };
    explorer::testing::followEachChange(view(), model_, changes, at);

    // Names qualified: the subsets' diagrams stand under the model by their paths.
    settings().writeInt("Explorer", "QualDiagNames", 1);
    tree().applyDisplayOptions();
    const std::vector<explorer::testing::TreeChange> qualified{
        {"names qualified: a subset renamed",
         [&] { ASSERT_TRUE(sales_->set_property(kDiagramName, opf::string_property("ORDERS"))); },
         {"SHOP", "STOCK.MAIN"}},
        {"names qualified: a diagram made in a subset", [&] { named(fw.create_object(nbx::meta_type::diagram, stock_), "EXTRA"); }, {"SHOP", "SALES.MAIN"}},
        {"names qualified: a subset added with its first diagram",
         [&] { named(fw.create_object(nbx::meta_type::model_subset, root_), "NEW"); },
         {"SHOP", "SALES.MAIN"}},
        {"names qualified: a subset deleted", [&] { ASSERT_TRUE(fw.delete_object(stock_)); }, {"SHOP", "SALES.MAIN"}},
    };
    explorer::testing::followEachChange(view(), model_, qualified, at);
    view()->expandAll();
    screenshot("explorer-diagrams-followed");
}

// A rename in place, left by Tab, changes only the renamed item: the other
// branches stay the same items, open, and no editor is closed that the view
// no longer knows.
TEST_F(DiagramsTreeTest, ARenameInPlaceLeavesTheOtherBranchesAsTheyWere) {
    tree();
    view()->expandAll();
    QApplication::processEvents();
    const QPersistentModelIndex stock(at({"SHOP", "STOCK"}));
    ASSERT_TRUE(stock.isValid());
    const void* stockItem = stock.internalPointer();
    static QStringList strayEditors;
    strayEditors.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (text.contains("closeEditor") || text.contains("editor that does not belong")) strayEditors << text;
    });
    (void)chooseItemMenuEntry({"SHOP", "SALES", "MAIN"}, "&Rename");
    auto* editor = view()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "Rename opens the editor";
    editor->selectAll();
    QTest::keyClicks(editor, "AAA");
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(opf::object_name(salesMain_), "AAA");
    for (const char* when : {"renamed", "undone"}) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(stock.isValid());
        EXPECT_EQ(at({"SHOP", "STOCK"}).internalPointer(), stockItem) << "the same item";
        EXPECT_TRUE(view()->isExpanded(stock)) << "still open";
        EXPECT_TRUE(view()->isExpanded(at({"SHOP", "SALES"})));
        if (std::string(when) == "renamed") {
            EXPECT_EQ(rows({"SHOP", "SALES"}), QStringList{"AAA"});
            screenshot("explorer-diagrams-renamed-in-place");
            model_->undo();
            QApplication::processEvents();
        }
    }
    EXPECT_EQ(rows({"SHOP", "SALES"}), QStringList{"MAIN"});
    qInstallMessageHandler(previous);
    EXPECT_TRUE(strayEditors.isEmpty()) << strayEditors.join('\n').toStdString();
}

// A change of nothing the tree has an item of (a table's rename) leaves its
// items as they are; a change of one of them (a subset's or a diagram's
// name, in the tree's own shape) shows at once, its undo as well.
TEST_F(DiagramsTreeTest, OnlyAChangeOfItsOwnObjectsChangesItsItems) {
    tree();
    view()->expandAll();
    QApplication::processEvents();
    const QPersistentModelIndex sales = at({"SHOP", "SALES"});
    ASSERT_TRUE(sales.isValid());
    ASSERT_TRUE(opf::framework::instance().set_property_in_transaction(customer_, kDiagramName,
                                                                       opf::string_property("CLIENT")));
    QApplication::processEvents();
    EXPECT_TRUE(sales.isValid()) << "the table's rename left the items alone";
    EXPECT_TRUE(view()->isExpanded(sales));

    struct Rename {
        opf::object* object;
        const char* name;
        QStringList parent;
        QStringList after;
    };
    const Rename renames[] = {
        {sales_, "ORDERS", {"SHOP"}, {"Model Subset 1", "ORDERS", "STOCK"}},
        {salesMain_, "OVERVIEW", {"SHOP", "SALES"}, {"OVERVIEW"}},
    };
    for (const Rename& r : renames) {
        SCOPED_TRACE(r.name);
        const QStringList before = rows(r.parent);
        ASSERT_TRUE(opf::framework::instance().set_property_in_transaction(r.object, kDiagramName,
                                                                           opf::string_property(r.name)));
        QApplication::processEvents();
        EXPECT_EQ(rows(r.parent), r.after);
        model_->undo();
        QApplication::processEvents();
        EXPECT_EQ(rows(r.parent), before);
    }
}

// A compare filter belongs to a model source: one made anywhere else gets no item.
TEST_F(DiagramsTreeTest, ACompareFilterOutsideAModelSourceIsNotShown) {
    tree();
    model_->begin_transaction("Filters");
    ASSERT_NE(opf::framework::instance().create_object(nbx::meta_type::model_compare_filter, root_), nullptr);
    ASSERT_NE(opf::framework::instance().create_object(nbx::meta_type::model_compare_filter, source_), nullptr);
    ASSERT_NE(model_->end_transaction(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(rows({"SHOP"}), (QStringList{"Model Subset 1", "SALES", "STOCK"}));
    EXPECT_EQ(rows({"ARCHIVE"}).size(), 2) << rows({"ARCHIVE"}).join(", ").toStdString();
}

// The display a diagram shows is bold, and the mark follows a change of it.
TEST_F(DiagramsTreeTest, ADiagramsCurrentDisplayIsBold) {
    auto boldRows = [this] {
        QStringList bold;
        for (const QString& display : kDisplays)
            if (qvariant_cast<QFont>(at({"SHOP", "SALES", "MAIN", display}).data(Qt::FontRole)).bold()) bold << display;
        return bold;
    };
    tree();
    const QStringList before = boldRows();
    ASSERT_EQ(before.size(), 1) << before.join(", ").toStdString();
    const QString other = before.front() == "Schema" ? "Name Only" : "Schema";
    opf::object* display = tree().objectAt(at({"SHOP", "SALES", "MAIN", other}));
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(
        opf::framework::instance().set_property_in_transaction(salesMain_, 1180, opf::reference_property(display)));
    QApplication::processEvents();
    EXPECT_EQ(boldRows(), QStringList{other});
}

// The items' own menus: the model makes a subset, a subset a diagram, a
// diagram opens and closes its window and makes a display, a display that is
// not the current one becomes it; each change one named transaction.
TEST_F(DiagramsTreeTest, ItemMenusOpenAndCloseDiagramsAndMakeSubsetsDiagramsAndDisplays) {
    EXPECT_EQ(ownEntries(chooseItemMenuEntry({"SHOP"}, "&New Model Subset")),
              (QStringList{"&New Model Subset", "New &Model Source"}));
    EXPECT_EQ(lastUndoName(), "Create New Model Subset");
    EXPECT_EQ(root_->num_children_of_type(nbx::meta_type::model_subset), 4u);

    // The window opens, closes, and opens again.
    const bool openAtFirst = diagramWindowOpen(salesMain_);
    for (bool open : {openAtFirst, !openAtFirst, openAtFirst}) {
        SCOPED_TRACE(open ? "open" : "shut");
        ASSERT_EQ(diagramWindowOpen(salesMain_), open);
        const QStringList entries = chooseItemMenuEntry({"SHOP", "SALES", "MAIN"}, open ? "&Close" : "&Open");
        const QStringList expected =
            open ? QStringList{"&Open", "&Close", "&New Display"} : QStringList{"&Open", "&New Display"};
        EXPECT_EQ(ownEntries(entries), expected) << "Close only while its window is open";
        QApplication::processEvents();
        EXPECT_EQ(diagramWindowOpen(salesMain_), !open);
    }
    if (diagramWindowOpen(salesMain_)) (void)chooseItemMenuEntry({"SHOP", "SALES", "MAIN"}, "&Close");
    QApplication::processEvents();
    ASSERT_FALSE(diagramWindowOpen(salesMain_));

    EXPECT_EQ(ownEntries(chooseItemMenuEntry({"SHOP", "STOCK"}, "&New Diagram")),
              (QStringList{"&New Diagram", "&Edit Using Wizard"}));
    EXPECT_EQ(lastUndoName(), "Create New Diagram");
    EXPECT_EQ(stock_->num_children_of_type(nbx::meta_type::diagram), 2u);
    const std::size_t displays = salesMain_->num_children_of_type(nbx::meta_type::perspective);
    (void)chooseItemMenuEntry({"SHOP", "SALES", "MAIN"}, "&New Display");
    // The display's type is named Perspective in the model.
    EXPECT_EQ(lastUndoName(), "Create New " + nbx::NBXModel::metaNameObj(model_, nbx::meta_type::perspective, 0));
    EXPECT_EQ(salesMain_->num_children_of_type(nbx::meta_type::perspective), displays + 1);

    // "Schema" is not the current display: it becomes it, as one change; the current one offers nothing.
    const opf::object* before = currentDisplay(salesMain_);
    opf::object* schema = tree().objectAt(at({"SHOP", "SALES", "MAIN", "Schema"}));
    ASSERT_NE(schema, nullptr);
    ASSERT_NE(before, schema);
    EXPECT_EQ(ownEntries(chooseItemMenuEntry({"SHOP", "SALES", "MAIN", "Schema"}, "&Activate Display")),
              QStringList{"&Activate Display"});
    EXPECT_EQ(currentDisplay(salesMain_), schema);
    EXPECT_EQ(lastUndoName(), "Change " + nbx::NBXModel::metaNameProp(model_, nbx::meta_type::diagram, 1180, 0));
    EXPECT_EQ(ownEntries(chooseItemMenuEntry({"SHOP", "SALES", "MAIN", "Schema"}, {})), QStringList{})
        << "the current display has no entries of its own";
    model_->undo();
    QApplication::processEvents();
    EXPECT_EQ(currentDisplay(salesMain_), before);

    // A double click on a display opens its diagram and shows that display.
    const QModelIndex nameOnly = at({"SHOP", "SALES", "MAIN", "Name Only"});
    ASSERT_TRUE(nameOnly.isValid());
    const opf::object* chosen = tree().objectAt(nameOnly);
    view()->scrollTo(nameOnly);
    const QPoint spot = view()->visualRect(nameOnly).center();
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, spot);
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, spot);
    QApplication::processEvents();
    EXPECT_TRUE(diagramWindowOpen(salesMain_));
    EXPECT_EQ(currentDisplay(salesMain_), chosen);
    screenshot("explorer-diagrams-display-activated");
}

// Every item's menu has the tree's own entries first, then those of every
// explorer tree: New of its type (greyed on the model), Delete and Rename,
// Expand All and Collapse All. What the program cannot do yet is greyed.
TEST_F(DiagramsTreeTest, EachItemsMenuHasItsOwnEntriesThenThoseOfEveryTree) {
    auto newOf = [this](std::uint32_t type) {
        return "&New " + QString::fromStdString(nbx::NBXModel::metaNameObj(model_, type, 0)) + "\tCtrl+Enter";
    };
    struct Case {
        QStringList path;
        QStringList own;
        QString newEntry;
    };
    const std::vector<Case> cases{
        {{"SHOP"}, {"&New Model Subset", "New &Model Source (greyed)"}, newOf(opf::meta_type::model) + " (greyed)"},
        {{"SHOP", "STOCK"}, {"&New Diagram", "&Edit Using Wizard (greyed)"}, newOf(nbx::meta_type::model_subset)},
        {{"SHOP", "STOCK", "MAIN", "Schema"}, {"&Activate Display"}, newOf(nbx::meta_type::perspective)},
        {{"ARCHIVE"}, {}, newOf(nbx::meta_type::model_source)},
    };
    tree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.join('/').toStdString());
        const QStringList entries = chooseItemMenuEntry(c.path, {}, true);
        EXPECT_EQ(ownEntries(entries), c.own);
        const QStringList base = entries.mid(static_cast<int>(c.own.size()));
        ASSERT_FALSE(base.isEmpty());
        EXPECT_EQ(base.front(), c.newEntry);
        for (const QString entry : {"&Delete", "&Rename", "&Expand All", "Collap&se All"})
            EXPECT_TRUE(base.contains(entry)) << entry.toStdString() << " in " << base.join(", ").toStdString();
    }
}

// What every tree's entries and keys do, here: Rename edits the plain name
// (not the subset's path) as one change, the Delete key deletes, Ctrl+Return
// makes a sibling; each undoes.
TEST_F(DiagramsTreeTest, DiagramsAreRenamedDeletedAndMadeByEveryTreesEntriesAndKeys) {
    tree();
    // Ctrl+Return on a diagram: another diagram in its subset.
    ASSERT_TRUE(at({"SHOP", "STOCK", "MAIN"}).isValid());
    view()->setCurrentIndex(at({"SHOP", "STOCK", "MAIN"}));
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Create New Diagram");
    EXPECT_EQ(stock_->num_children_of_type(nbx::meta_type::diagram), 2u);
    model_->undo();
    QApplication::processEvents();
    EXPECT_EQ(stock_->num_children_of_type(nbx::meta_type::diagram), 1u);

    // The Delete key takes the subset with its diagram.
    view()->setCurrentIndex(at({"SHOP", "STOCK"}));
    QTest::keyClick(view(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(rows({"SHOP"}), (QStringList{"Model Subset 1", "SALES"}));
    EXPECT_EQ(root_->num_children_of_type(nbx::meta_type::model_subset), 2u);
    model_->undo();
    QApplication::processEvents();
    EXPECT_EQ(rows({"SHOP"}), (QStringList{"Model Subset 1", "SALES", "STOCK"}));

    // Rename from the menu while names are qualified.
    settings().writeInt("Explorer", "QualDiagNames", 1);
    tree().applyDisplayOptions();
    (void)chooseItemMenuEntry({"SHOP", "SALES.MAIN"}, "&Rename");
    auto* editor = view()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "Rename opens the editor";
    EXPECT_EQ(editor->text(), "MAIN") << "the plain name, without the subset's path";
    editor->selectAll();
    QTest::keyClicks(editor, "SUMMARY");
    screenshot("explorer-diagrams-rename");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(opf::object_name(salesMain_), "SUMMARY");
    EXPECT_EQ(lastUndoName(), "Change Diagram Name to SUMMARY");
    EXPECT_EQ(rows({"SHOP"}), (QStringList{"Model Subset 1.Diagram 1", "SALES.SUMMARY", "STOCK.MAIN"}));
    model_->undo();
    QApplication::processEvents();
    EXPECT_EQ(opf::object_name(salesMain_), "MAIN");
    EXPECT_EQ(rows({"SHOP"}), (QStringList{"Model Subset 1.Diagram 1", "SALES.MAIN", "STOCK.MAIN"}));
}

}  // namespace
}  // namespace qm::shell::testing
