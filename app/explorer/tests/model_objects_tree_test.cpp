// The Model Objects tree in the real window: its folders and lists, the
// texts of listed objects, and how it follows renames, moves and deletions
// (and their undo) without being rebuilt.

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "application/nubix_singleton.h"
#include "explorer/model_explorer.h"
#include "explorer_item_commands.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "images/icon_set.h"
#include "model_objects_tree.h"
#include "object_drops.h"
#include "nbx/column_drop_keys.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "row_printer.h"
#include "support/window_fixture.h"
#include "widgets/drag_edge_scroller.h"

namespace qm::shell::testing {
namespace {

using explorer::ExplorerItemCommands;
using explorer::ExplorerDropTarget;
using explorer::ModelObjectsTree;

constexpr std::uint32_t kName = 1;

class ModelObjectsTreeTest : public WindowTest {
public:
    // Two tables with columns: CUSTOMER (ID, NAME), ORDERS (ID, TOTAL).
    void SetUp() override {
        WindowTest::SetUp();
        start();
        opf::framework& fw = opf::framework::instance();
        root_ = fw.create_object(1, nullptr);
        ASSERT_NE(root_, nullptr);
        model_ = root_->model();
        model_->begin_transaction("Build");
        customer_ = table("CUSTOMER", {"ID", "NAME"});
        orders_ = table("ORDERS", {"ID", "TOTAL"});
        ASSERT_NE(model_->end_transaction(), nullptr);
        model_->clear_history();
        nubixSingleton::instance().setCurrentModel(model_, {});
        QApplication::processEvents();
    }

    opf::object* table(const std::string& name, const std::vector<std::string>& columns) {
        return addTableWithColumns(root_, name, columns);
    }

    ModelObjectsTree& tree() const {
        auto* made = dynamic_cast<ModelObjectsTree*>(frame().modelExplorer()->objectsModel());
        EXPECT_NE(made, nullptr) << "the program's objects tree is installed";
        return *made;
    }

    // "text" lines of the item's children, opening nothing that is not asked for.
    QStringList rows(const QStringList& path) const { return rowsUnder(path); }

    // Runs the edit as one named transaction, as a command does.
    template <typename Edit>
    void change(const std::string& name, Edit edit) {
        model_->begin_transaction(name);
        edit();
        ASSERT_NE(model_->end_transaction(), nullptr);
        QApplication::processEvents();
    }

    QModelIndex selectPath(const QStringList& path);
    void chooseItemMenuEntry(const QModelIndex& item, const QString& entry);
    bool dragAndDrop(const QModelIndexList& dragged, QTreeView* onto, const QModelIndex& target, bool copy);

    void undo() {
        ASSERT_TRUE(model_->can_undo());
        model_->undo();
        QApplication::processEvents();
    }

    opf::object* root_ = nullptr;
    opf::model* model_ = nullptr;
    opf::object* customer_ = nullptr;
    opf::object* orders_ = nullptr;
};

TEST_F(ModelObjectsTreeTest, ShowsTheFoldersAndListsOfTheModelRoot) {
    const QStringList top = rows({});
    EXPECT_TRUE(top.contains("Table")) << top.join(", ").toStdString();
    // A list of a type that stands in schemas prefixes the qualifiers: a table without one shows its name alone.
    EXPECT_EQ(rows({"Table"}), (QStringList{"CUSTOMER", "ORDERS"}));
    const QStringList categories = rows({"Table", "CUSTOMER"});
    EXPECT_TRUE(categories.contains("Columns")) << categories.join(", ").toStdString();
    EXPECT_EQ(rows({"Table", "CUSTOMER", "Columns"}), (QStringList{"ID", "NAME"}));
    screenshot("explorer-model-objects");
}

// A listed table shows the schema it stands in; the list follows a rename of
// the schema, the table leaving it and the table's deletion, each with its
// undo, and a schema the list no longer needs is let go.
TEST_F(ModelObjectsTreeTest, AListedTableFollowsItsSchema) {
    constexpr std::uint32_t kSchema = 54;
    opf::object* sales = nullptr;
    change("Schema", [&] {
        sales = opf::framework::instance().create_object(nbx::meta_type::schema, root_);
        ASSERT_NE(sales, nullptr);
        ASSERT_TRUE(sales->set_property(kName, opf::string_property("SALES")));
        ASSERT_TRUE(customer_->set_property(kSchema, opf::reference_property(sales)));
    });
    const QStringList inSales = rows({"Table"});
    ASSERT_EQ(inSales.size(), 2) << inSales.join(", ").toStdString();
    ASSERT_TRUE(inSales.join(",").contains("SALES")) << inSales.join(", ").toStdString();
    QStringList renamed = inSales;
    renamed.replaceInStrings("SALES", "SHOP");
    change("Rename", [&] { ASSERT_TRUE(sales->set_property(kName, opf::string_property("SHOP"))); });
    EXPECT_EQ(rows({"Table"}), renamed);
    undo();
    EXPECT_EQ(rows({"Table"}), inSales);
    change("Delete", [&] { ASSERT_TRUE(opf::framework::instance().delete_object(customer_)); });
    EXPECT_EQ(rows({"Table"}), QStringList{"ORDERS"});
    // The schema's rename reaches no item now.
    change("Rename", [&] { ASSERT_TRUE(sales->set_property(kName, opf::string_property("SHOP"))); });
    EXPECT_EQ(rows({"Table"}), QStringList{"ORDERS"});
    undo();
    undo();
    EXPECT_EQ(rows({"Table"}), inSales);
    change("Rename", [&] { ASSERT_TRUE(sales->set_property(kName, opf::string_property("SHOP"))); });
    EXPECT_EQ(rows({"Table"}), renamed) << "the table back from its deletion follows its schema again";
}

// Each item shows its type's picture (the shell's, as in every other view of
// the window): an object its own type's, a list the type it lists, a
// category its child type's; a folder where a category's type has none.
TEST_F(ModelObjectsTreeTest, ShowsEachItemsTypePictureAndAFolderWhereATypeHasNone) {
    auto picture = [this](const QStringList& path) {
        return qvariant_cast<QIcon>(selectPath(path).data(Qt::DecorationRole)).pixmap(16).toImage();
    };
    auto image = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
    const QImage folder = image(TypeImage(kFolderImage));
    const QImage tablePicture = image(TypeIcon(nbx::meta_type::table, nullptr, 0));
    const QImage columnPicture = image(TypeIcon(nbx::meta_type::column, nullptr, 0));
    EXPECT_EQ(picture({"Table"}), tablePicture) << "a list of tables";
    EXPECT_EQ(picture({"Table", "CUSTOMER", "Columns"}), columnPicture) << "a category of columns";
    const QImage table = picture({"Table", "CUSTOMER"});
    EXPECT_EQ(table, image(TypeIcon(nbx::meta_type::table, customer_, 0)));
    EXPECT_NE(table, image(TypeImage(kGenericObjectImage))) << "a table's own picture";
    const QImage column = picture({"Table", "CUSTOMER", "Columns", "ID"});
    EXPECT_EQ(column, columnPicture);
    EXPECT_NE(column, table);
    EXPECT_NE(column, folder);
}

// A list that was never opened shows that it has objects once it gains its
// first: its branch opens with a click on its mark.
TEST_F(WindowTest, AListNeverOpenedShowsItsFirstObject) {
    start();
    opf::object* root = opf::framework::instance().create_object(1, nullptr);
    ASSERT_NE(root, nullptr);
    root->model()->clear_history();
    nubixSingleton::instance().setCurrentModel(root->model(), {});
    QApplication::processEvents();
    QTreeView* view = objectsTree();
    QModelIndex list;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        if (view->model()->index(row, 0).data().toString() == "Table") list = view->model()->index(row, 0);
    ASSERT_TRUE(list.isValid());
    root->model()->begin_transaction("Add");
    opf::object* table = opf::framework::instance().create_object(nbx::meta_type::table, root);
    ASSERT_TRUE(table->set_property(kName, opf::string_property("T1")));
    ASSERT_NE(root->model()->end_transaction(), nullptr);
    QApplication::processEvents();
    // The mark stands left of the item, in the indentation: the painted
    // branch of the list differs from that of an empty list ("View").
    QModelIndex empty;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        if (view->model()->index(row, 0).data().toString() == "View") empty = view->model()->index(row, 0);
    ASSERT_TRUE(empty.isValid());
    view->viewport()->repaint();
    const QImage painted = view->viewport()->grab().toImage();
    auto branchOf = [&](const QModelIndex& at) {
        const QRect row = view->visualRect(at);
        return painted.copy(QRect(row.left() - view->indentation(), row.top(), view->indentation(), row.height()));
    };
    EXPECT_NE(branchOf(list), branchOf(empty)) << "the list shows the mark of a branch with children";
    const QRect item = view->visualRect(list);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(item.left() - view->indentation() / 2, item.center().y()));
    QApplication::processEvents();
    EXPECT_TRUE(view->isExpanded(list)) << "the list shows its mark";
    EXPECT_EQ(rowsUnder({"Table"}), QStringList{"T1"});
    screenshot("explorer-first-table");
}

// What the tree shows after each change, and after its undo, with the
// branches opened once before the change: the items follow the messages.
struct ChangeCase {
    const char* name;
    std::function<void(ModelObjectsTreeTest&)> edit;
    QStringList tables;    // under "Table"
    QStringList customer;  // the columns of CUSTOMER, when it is listed
    QStringList orders;    // the columns of ORDERS, when it is listed
};

TEST_F(ModelObjectsTreeTest, FollowsRenamesMovesAndDeletionsAndTheirUndo) {
    const std::vector<ChangeCase> cases = {
        {"rename a table (it moves to its new place)",
         [](ModelObjectsTreeTest& t) {
             t.change("Rename",
                      [&] { ASSERT_TRUE(t.customer_->set_property(kName, opf::string_property("ZCUSTOMER"))); });
         },
         {"ORDERS", "ZCUSTOMER"},
         {},
         {"ID", "TOTAL"}},
        {"rename a column",
         [](ModelObjectsTreeTest& t) {
             t.change("Rename", [&] {
                 ASSERT_TRUE(t.customer_->child_at(nbx::meta_type::column, 0)
                                 ->set_property(kName, opf::string_property("A_ID")));
             });
         },
         {"CUSTOMER", "ORDERS"},
         {"A_ID", "NAME"},
         {"ID", "TOTAL"}},
        {"move a column to the other table",
         [](ModelObjectsTreeTest& t) {
             t.change("Move", [&] {
                 opf::object* column = t.customer_->child_at(nbx::meta_type::column, 1);
                 ASSERT_TRUE(column->set_owner(t.orders_));
             });
         },
         // Columns stand in the order of their table while no diagram gives another.
         {"CUSTOMER", "ORDERS"},
         {"ID"},
         {"ID", "TOTAL", "NAME"}},
        {"delete a table",
         [](ModelObjectsTreeTest& t) {
             t.change("Delete", [&] { ASSERT_TRUE(opf::framework::instance().delete_object(t.customer_)); });
         },
         {"ORDERS"},
         {},
         {"ID", "TOTAL"}},
        {"delete a column",
         [](ModelObjectsTreeTest& t) {
             t.change("Delete", [&] {
                 ASSERT_TRUE(opf::framework::instance().delete_object(t.orders_->child_at(nbx::meta_type::column, 1)));
             });
         },
         {"CUSTOMER", "ORDERS"},
         {"ID", "NAME"},
         {"ID"}},
        {"add a table",
         [](ModelObjectsTreeTest& t) { t.change("Add", [&] { t.table("BILLING", {"ID"}); }); },
         {"BILLING", "CUSTOMER", "ORDERS"},
         {"ID", "NAME"},
         {"ID", "TOTAL"}},
    };
    const QStringList before{"CUSTOMER", "ORDERS"};
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTreeView* view = objectsTree();
        // Open the branches as a user would, then change the model.
        ASSERT_EQ(rows({"Table"}), before);
        ASSERT_EQ(rows({"Table", "CUSTOMER", "Columns"}), (QStringList{"ID", "NAME"}));
        ASSERT_EQ(rows({"Table", "ORDERS", "Columns"}), (QStringList{"ID", "TOTAL"}));
        const std::size_t made = tree().madeItemCount();
        c.edit(*this);
        EXPECT_EQ(rows({"Table"}), c.tables);
        if (!c.customer.isEmpty()) {
            EXPECT_EQ(rows({"Table", "CUSTOMER", "Columns"}), c.customer);
        }
        EXPECT_EQ(rows({"Table", "ORDERS", "Columns"}), c.orders);
        // Nothing was made again: only the items concerned changed.
        EXPECT_LE(tree().madeItemCount(), made + 3);
        (void)view;
        undo();
        EXPECT_EQ(rows({"Table"}), before);
        EXPECT_EQ(rows({"Table", "CUSTOMER", "Columns"}), (QStringList{"ID", "NAME"}));
        EXPECT_EQ(rows({"Table", "ORDERS", "Columns"}), (QStringList{"ID", "TOTAL"}));
    }
}

// The item of the path, its branches opened and the item selected by a click.
QModelIndex ModelObjectsTreeTest::selectPath(const QStringList& path) {
    QTreeView* view = objectsTree();
    QAbstractItemModel& items = *view->model();
    QModelIndex at;
    for (const QString& text : path) {
        if (at.isValid()) view->expand(at);
        QModelIndex found;
        for (int row = 0; row < items.rowCount(at); ++row)
            if (items.index(row, 0, at).data().toString() == text) found = items.index(row, 0, at);
        if (!found.isValid()) {
            ADD_FAILURE() << "no item " << text.toStdString();
            return {};
        }
        at = found;
    }
    view->scrollTo(at);
    QApplication::processEvents();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    return at;
}

void ModelObjectsTreeTest::chooseItemMenuEntry(const QModelIndex& item, const QString& entry) {
    QTreeView* view = objectsTree();
    bool chosen = false;
    // The menu runs its own loop: the entry is clicked once it shows.
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* action : menu->actions())
            if (action->text() == entry && action->isEnabled()) {
                chosen = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        menu->close();
    });
    const QPoint at = view->visualRect(item).center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &request);
    QApplication::processEvents();
    EXPECT_TRUE(chosen) << "no enabled entry " << entry.toStdString();
}

// Rename in place: Return opens the editor on the plain name; what is typed
// is one transaction, or nothing when it is empty or the same name.
TEST_F(ModelObjectsTreeTest, RenamesInPlaceAsOneTransaction) {
    struct Case {
        const char* typed;
        std::string name;      // the table's name afterwards
        QStringList rows;      // under "Table"
        std::string undoName;  // the last change, empty when none
    };
    const std::vector<Case> cases = {
        {"CLIENT", "CLIENT", {"CLIENT", "ORDERS"}, "Change Table Name to CLIENT"},
        {"", "CUSTOMER", {"CUSTOMER", "ORDERS"}, ""},
        {"CUSTOMER", "CUSTOMER", {"CUSTOMER", "ORDERS"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QModelIndex item = selectPath({"Table", "CUSTOMER"});
        ASSERT_TRUE(item.isValid());
        QTest::keyClick(objectsTree(), Qt::Key_Return);
        auto* editor = objectsTree()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << "Return opens the editor";
        EXPECT_EQ(editor->text(), "CUSTOMER") << "the plain name, without qualifiers";
        editor->selectAll();
        QTest::keyClicks(editor, c.typed);
        if (std::string(c.typed).empty()) QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(opf::object_name(customer_), c.name);
        EXPECT_EQ(rows({"Table"}), c.rows);
        EXPECT_EQ(lastUndoName(), c.undoName);
        if (!c.undoName.empty()) undo();
        model_->clear_history();
    }
    screenshot("explorer-rename-in-place");
}

// Why Incomplete? shows the library's reasons for the object, word for word.
TEST_F(ModelObjectsTreeTest, WhyIncompleteShowsTheLibrarysReasons) {
    change("Add", [&] {
        opf::object* relation = opf::framework::instance().create_object(nbx::meta_type::relation, customer_);
        ASSERT_NE(relation, nullptr);
        ASSERT_TRUE(relation->set_property(kName, opf::string_property("R1")));
    });
    std::vector<opf::object*> relations;
    opf::children_by_type(customer_, relations, nbx::meta_type::relation);
    ASSERT_EQ(relations.size(), 1u);
    std::string reasons;
    ASSERT_FALSE(nbx::NBXObject::isComplete(relations.front(), &reasons, true))
        << "the fixture's relation has no parent";
    ASSERT_FALSE(reasons.empty());

    QStringList categories = rows({"Table", "CUSTOMER"});
    ASSERT_TRUE(categories.size() > 0);
    QString relationCategory;
    for (const QString& category : categories)
        if (rows({"Table", "CUSTOMER", category}).contains("R1")) relationCategory = category;
    ASSERT_FALSE(relationCategory.isEmpty()) << categories.join(", ").toStdString();
    const QModelIndex item = selectPath({"Table", "CUSTOMER", relationCategory, "R1"});
    ASSERT_TRUE(item.isValid());
    EXPECT_EQ(item.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red)) << "incomplete objects are red";
    model_->begin_transaction("Open");
    EXPECT_FALSE(item.data(Qt::ForegroundRole).isValid()) << "not while a change is open";
    model_->rollback_transaction();
    screenshot("explorer-incomplete-relation");
    chooseItemMenuEntry(item, "&Why Incomplete?");
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back().text.toStdString(), reasons);
    EXPECT_EQ(shown().back().title, applicationCaption() + " - Why is R1 Incomplete?");
    // A complete object's menu offers no Why Incomplete?
    const QModelIndex table = selectPath({"Table", "ORDERS"});
    ExplorerItemCommands commands(objectsTree(), &tree());
    std::unique_ptr<QMenu> menu = commands.buildMenu(table);
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (const QAction* action : menu->actions()) entries << action->text();
    EXPECT_FALSE(entries.contains("&Why Incomplete?")) << entries.join(", ").toStdString();
    EXPECT_TRUE(entries.contains("&New Table\tCtrl+Enter")) << entries.join(", ").toStdString();
}

// Sends the drag of the items' objects over the point of the view and drops
// it there, as the window's drag and drop does; answers whether the drop was taken.
bool ModelObjectsTreeTest::dragAndDrop(const QModelIndexList& dragged, QTreeView* onto, const QModelIndex& target,
                                       bool copy) {
    std::unique_ptr<QMimeData> data(tree().mimeData(dragged));
    if (!data) {
        ADD_FAILURE() << "nothing to drag";
        return false;
    }
    onto->scrollTo(target);
    const QPointF at = onto->visualRect(target).center();
    const Qt::KeyboardModifiers keys = copy ? Qt::ControlModifier : Qt::NoModifier;
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at.toPoint(), actions, data.get(), Qt::LeftButton, keys);
    QApplication::sendEvent(onto->viewport(), &enter);
    QDragMoveEvent move(at.toPoint(), actions, data.get(), Qt::LeftButton, keys);
    QApplication::sendEvent(onto->viewport(), &move);
    if (!move.isAccepted()) return false;
    QDropEvent drop(at, actions, data.get(), Qt::LeftButton, keys);
    QApplication::sendEvent(onto->viewport(), &drop);
    QApplication::processEvents();
    return drop.isAccepted();
}

// While a drag waits near the tree's top or bottom edge the tree scrolls
// that way, step after step; in the middle, or once the drag left, it stands.
TEST_F(ModelObjectsTreeTest, ADragWaitingNearTheTreesEdgeScrollsIt) {
    QTreeView* view = objectsTree();
    view->expandRecursively(view->model()->index(0, 0));
    for (int row = 0; row < view->model()->rowCount(); ++row) view->expandRecursively(view->model()->index(row, 0));
    QApplication::processEvents();
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 2) << "the opened tree is taller than its pane";
    const auto* target = view->findChild<ExplorerDropTarget*>();
    ASSERT_NE(target, nullptr);
    const QModelIndex table = selectPath({"Table", "CUSTOMER"});
    std::unique_ptr<QMimeData> data(tree().mimeData({table}));
    ASSERT_NE(data, nullptr);
    const int height = view->viewport()->height();
    const int x = view->viewport()->width() / 2;
    struct Case {
        const char* where;
        int startAt;  // the scroll bar's value before
        int y;
        int direction;  // of the value: 1 down, -1 up, 0 standing
    };
    const std::vector<Case> cases{
        {"near the bottom", 0, height - 3, 1},
        {"near the top", bar->maximum(), 2, -1},
        {"in the middle", bar->maximum() / 2, height / 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        bar->setValue(c.startAt);
        const int before = bar->value();
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(QPoint(x, c.y), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent move(QPoint(x, c.y), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        EXPECT_EQ(target->scroller()->scrolling(), c.direction != 0);
        QTest::qWait(400);
        const int after = bar->value();
        if (c.direction > 0) {
            EXPECT_GT(after, before + 1) << "more than one step";
        }
        if (c.direction < 0) {
            EXPECT_LT(after, before - 1) << "more than one step";
        }
        if (c.direction == 0) {
            EXPECT_EQ(after, before);
        }
        QDragLeaveEvent leave;
        QApplication::sendEvent(view->viewport(), &leave);
        EXPECT_FALSE(target->scroller()->scrolling());
        const int left = bar->value();
        QTest::qWait(200);
        EXPECT_EQ(bar->value(), left) << "it stands once the drag left";
    }
}

TEST_F(ModelObjectsTreeTest, DragsAColumnOntoAnotherTableAndATableIntoASubset) {
    // A column of CUSTOMER onto ORDERS: made there, gone from CUSTOMER, one change.
    selectPath({"Table", "CUSTOMER", "Columns", "NAME"});
    const QModelIndex name = objectsTree()->currentIndex();
    const QModelIndex orders = selectPath({"Table", "ORDERS"});
    EXPECT_FALSE(dragAndDrop({name}, objectsTree(), selectPath({"Table", "CUSTOMER"}), false))
        << "a move onto its own table is refused";
    EXPECT_TRUE(dragAndDrop({name}, objectsTree(), orders, false));
    EXPECT_EQ(rows({"Table", "ORDERS", "Columns"}), (QStringList{"ID", "TOTAL", "NAME"}));
    EXPECT_EQ(rows({"Table", "CUSTOMER", "Columns"}), QStringList{"ID"});
    EXPECT_EQ(lastUndoName(), "Create Column");
    EXPECT_EQ(selectedName(), "NAME") << "the new column is selected";
    screenshot("explorer-column-dropped");
    undo();
    EXPECT_EQ(rows({"Table", "CUSTOMER", "Columns"}), (QStringList{"ID", "NAME"}));
    EXPECT_EQ(rows({"Table", "ORDERS", "Columns"}), (QStringList{"ID", "TOTAL"}));

    // A table into another model subset of the diagrams tree.
    opf::object* subset = nullptr;
    change("Add Subset", [&] {
        subset = opf::framework::instance().create_object(nbx::meta_type::model_subset, root_);
        ASSERT_NE(subset, nullptr);
        ASSERT_TRUE(subset->set_property(kName, opf::string_property("SALES")));
    });
    QTreeView* diagrams = frame().modelExplorer()->diagramsTree();
    // The subsets stand under the model's item; the tree is made again when a change ends.
    auto subsetItem = [diagrams] {
        const QModelIndex modelItem = diagrams->model()->index(0, 0);
        for (int row = 0; row < diagrams->model()->rowCount(modelItem); ++row)
            if (diagrams->model()->index(row, 0, modelItem).data().toString() == "SALES")
                return diagrams->model()->index(row, 0, modelItem);
        return QModelIndex();
    };
    ASSERT_TRUE(subsetItem().isValid());
    ASSERT_FALSE(nbx::NBXModel::modelSubsetContainsObject(subset, orders_));
    const QModelIndex ordersItem = selectPath({"Table", "ORDERS"});
    EXPECT_TRUE(dragAndDrop({ordersItem}, diagrams, subsetItem(), false));
    EXPECT_TRUE(nbx::NBXModel::modelSubsetContainsObject(subset, orders_));
    EXPECT_EQ(lastUndoName(), "Add Table to Model Subset");
    EXPECT_FALSE(dragAndDrop({selectPath({"Table", "ORDERS"})}, diagrams, subsetItem(), false))
        << "a table the subset holds is not moved in again";
    undo();
    EXPECT_FALSE(nbx::NBXModel::modelSubsetContainsObject(subset, orders_));
}

// Columns dropped in the tree while it lists key columns first keep that
// order: they take the target column's place in the logical order and its key
// membership; in generation order only the place among the table's columns
// changes. Each drop is one named change, and its undo gives back the rows and the key as they were.
TEST_F(ModelObjectsTreeTest, ColumnDropsInKeyOrderTakeTheTargetsPlaceAndKeyMembership) {
    opf::object* keyed = nullptr;
    opf::object* other = nullptr;
    change("Keys", [&] {
        keyed = table("KEYED", {"K1", "K2", "N1", "N2"});
        other = table("OTHER", {"OK", "ON"});
        for (const auto& [owner, name] : {std::pair{keyed, "K1"}, {keyed, "K2"}, {other, "OK"}})
            ASSERT_TRUE(nbx::NBXColumnDropKeys::addToPrimaryKey(owner, namedChild(owner, nbx::meta_type::column, name)));
    });
    // A table's columns in its logical order (as a diagram showing key
    // columns first draws them), "NAME*" for a primary-key column; every
    // column the tree lists is there.
    auto columnsOf = [&](const char* table) {
        const QStringList shown = rows({"Table", QString() + table, "Columns"});
        opf::object* owner = table == std::string("KEYED") ? keyed : other;
        QStringList ordered(shown.size());
        for (const QString& row : shown) {
            const opf::object* c = namedChild(owner, nbx::meta_type::column, row.toStdString());
            const std::uint32_t at = c != nullptr ? nbx::NBXColumnDropKeys::logicalPosition(owner, c) : ~0u;
            if (at >= static_cast<std::uint32_t>(ordered.size())) return QStringList{"not in the logical order: " + row};
            ordered[at] = row + (nbx::NBXColumnDropKeys::isPrimaryKeyColumn(owner, c) ? "*" : "");
        }
        return ordered;
    };
    struct Case {
        const char* what;
        int columnSort;
        const char* draggedTable;
        const char* dragged;
        const char* targetTable;
        const char* target;
        const char* change;
        QStringList keyed;  // afterwards, in logical order
        QStringList other;
        QStringList keyedChildren = {};  // KEYED's columns in stored order afterwards, when asked
    };
    const int keyFirst = ExplorerSortOptions::ColumnsPrimaryKeyFirst;
    const int stored = ExplorerSortOptions::ColumnsGenerationOrder;
    const Case cases[] = {
        {"a non-key column onto a key column joins the key at its place", keyFirst, "KEYED", "N2", "KEYED", "K2",
         "Reorder Column", {"K1*", "N2*", "K2*", "N1"}, {"OK*", "ON"}},
        {"a key column onto a non-key column leaves the key at its place", keyFirst, "KEYED", "K2", "KEYED", "N1",
         "Reorder Column", {"K1*", "N1", "K2", "N2"}, {"OK*", "ON"}},
        {"a non-key column onto a non-key column stays out of the key", keyFirst, "KEYED", "N2", "KEYED", "N1",
         "Reorder Column", {"K1*", "K2*", "N2", "N1"}, {"OK*", "ON"}},
        {"a key column onto a key column stays in it", keyFirst, "KEYED", "K2", "KEYED", "K1", "Reorder Column",
         {"K2*", "K1*", "N1", "N2"}, {"OK*", "ON"}},
        {"a column onto another table's key column is made there in its key", keyFirst, "KEYED", "N1", "OTHER", "OK",
         "Create Column", {"K1*", "K2*", "N2"}, {"N1*", "OK*", "ON"}},
        {"in generation order a non-key column onto a key column only moves", stored, "KEYED", "N2", "KEYED", "K1",
         "Reorder Column", {"K1*", "K2*", "N1", "N2"}, {"OK*", "ON"}, {"N2", "K1", "K2", "N1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExplorerSortOptions options = tree().sortOptions();
        options.columnSort = c.columnSort;
        tree().setSortOptions(options);
        QApplication::processEvents();
        const QStringList keyedBefore = columnsOf("KEYED");
        const QStringList otherBefore = columnsOf("OTHER");
        const QModelIndex dragged = selectPath({"Table", QString() + c.draggedTable, "Columns", c.dragged});
        const QModelIndex target = selectPath({"Table", QString() + c.targetTable, "Columns", c.target});
        ASSERT_TRUE(dragged.isValid());
        ASSERT_TRUE(target.isValid());
        EXPECT_TRUE(dragAndDrop({dragged}, objectsTree(), target, false));
        EXPECT_EQ(lastUndoName(), c.change);
        EXPECT_EQ(columnsOf("KEYED"), c.keyed);
        EXPECT_EQ(columnsOf("OTHER"), c.other);
        if (!c.keyedChildren.isEmpty()) {
            QStringList children;
            for (std::size_t i = 0; i < keyed->num_children_of_type(nbx::meta_type::column); ++i)
                children << QString::fromStdString(
                    opf::object_name(keyed->child_at(nbx::meta_type::column, static_cast<std::uint32_t>(i))));
            EXPECT_EQ(children, c.keyedChildren);
        }
        screenshot(QString("explorer-column-drop-%1").arg(&c - cases));
        undo();
        EXPECT_EQ(columnsOf("KEYED"), keyedBefore) << "undone";
        EXPECT_EQ(columnsOf("OTHER"), otherBefore) << "undone";
    }
}

// Listing a table's columns as the table holds them, the tree follows every
// change of that order as the table does: a column dropped on its sibling
// moves there, one moved into another table goes, and each undo puts the row
// back where the column stands again.
TEST_F(ModelObjectsTreeTest, ColumnsListedAsTheTableHoldsThemFollowAMoveAndItsUndo) {
    ExplorerSortOptions options = tree().sortOptions();
    options.columnSort = ExplorerSortOptions::ColumnsGenerationOrder;
    tree().setSortOptions(options);
    change("More", [&] {
        for (const char* name : {"CITY", "ZIP"})
            ASSERT_NE(namedObject(opf::framework::instance().create_object(nbx::meta_type::column, customer_), name),
                      nullptr);
    });
    auto held = [](const opf::object* table) {
        QStringList names;
        for (std::size_t i = 0; i < table->num_children_of_type(nbx::meta_type::column); ++i)
            names << QString::fromStdString(
                opf::object_name(table->child_at(nbx::meta_type::column, static_cast<std::uint32_t>(i))));
        return names;
    };
    const QStringList customerColumns = held(customer_);
    ASSERT_EQ(rows({"Table", "CUSTOMER", "Columns"}), customerColumns);
    ASSERT_EQ(rows({"Table", "ORDERS", "Columns"}), held(orders_));
    struct Case {
        const char* what;
        const char* dragged;
        QStringList target;
        const char* change;
    };
    const Case cases[] = {
        {"onto its sibling", "ZIP", {"Table", "CUSTOMER", "Columns", "NAME"}, "Reorder Column"},
        {"into another table", "NAME", {"Table", "ORDERS"}, "Create Column"},
        {"the first column into another table", "ID", {"Table", "ORDERS", "Columns", "TOTAL"}, "Create Column"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QModelIndex dragged = selectPath({"Table", "CUSTOMER", "Columns", c.dragged});
        const QModelIndex target = selectPath(c.target);
        ASSERT_TRUE(dragged.isValid());
        ASSERT_TRUE(target.isValid());
        EXPECT_TRUE(dragAndDrop({dragged}, objectsTree(), target, false));
        EXPECT_EQ(lastUndoName(), c.change);
        EXPECT_NE(held(customer_), customerColumns);
        EXPECT_EQ(rows({"Table", "CUSTOMER", "Columns"}), held(customer_));
        EXPECT_EQ(rows({"Table", "ORDERS", "Columns"}), held(orders_));
        undo();
        EXPECT_EQ(held(customer_), customerColumns) << "undone";
        EXPECT_EQ(rows({"Table", "CUSTOMER", "Columns"}), customerColumns);
        EXPECT_EQ(rows({"Table", "ORDERS", "Columns"}), held(orders_));
    }
    screenshot("explorer-columns-after-undone-moves");
}

// A category item dragged onto a table makes one new object of its type there.
TEST_F(ModelObjectsTreeTest, ACategoryDraggedOntoATableMakesANewObjectOfItsType) {
    const QModelIndex columns = selectPath({"Table", "CUSTOMER", "Columns"});
    ASSERT_TRUE(columns.isValid());
    EXPECT_TRUE(tree().flags(columns).testFlag(Qt::ItemIsDragEnabled));
    const QModelIndex orders = selectPath({"Table", "ORDERS"});
    ASSERT_TRUE(dragAndDrop({columns}, objectsTree(), orders, false));
    EXPECT_EQ(lastUndoName(), "Create New " + nbx::NBXModel::metaNameObj(model_, nbx::meta_type::column, 0));
    EXPECT_EQ(orders_->num_children_of_type(nbx::meta_type::column), 3u);
    EXPECT_EQ(customer_->num_children_of_type(nbx::meta_type::column), 2u) << "the category's own objects stay";
    EXPECT_EQ(rows({"Table", "ORDERS", "Columns"}).size(), 3);
}

// A drop that no longer stands (its column was deleted while it was dragged)
// reports failure, changes nothing and selects nothing it names.
TEST_F(ModelObjectsTreeTest, ADropOfAnObjectGoneMeanwhileReportsFailureAndSelectsNothing) {
    selectPath({"Table", "CUSTOMER", "Columns", "NAME"});
    std::unique_ptr<QMimeData> data(tree().mimeData({objectsTree()->currentIndex()}));
    ASSERT_NE(data, nullptr);
    change("Delete", [&] {
        ASSERT_TRUE(opf::framework::instance().delete_object(customer_->child_at(nbx::meta_type::column, 1)));
    });
    const std::string before = lastUndoName();
    const QModelIndex orders = selectPath({"Table", "ORDERS"});
    const QPointF at = objectsTree()->visualRect(orders).center();
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(objectsTree()->viewport(), &drop);
    QApplication::processEvents();
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(rows({"Table", "ORDERS", "Columns"}), (QStringList{"ID", "TOTAL"}));
    EXPECT_EQ(lastUndoName(), before) << "nothing was recorded";
    EXPECT_EQ(selectedName(), "ORDERS") << "the selection stays where the user put it";
}

}  // namespace
}  // namespace qm::shell::testing

namespace qm::shell::testing {
namespace {

// A composite (object) type lists its attributes under "Type Attributes",
// in the type's own order while the columns follow the diagram; a type of
// another kind (an enum) shows none. The items follow a new attribute, a
// rename and their undo.
TEST_F(WindowTest, ATypesAttributesAreListedUnderItWhileItIsComposite) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    opf::framework& fw = opf::framework::instance();
    constexpr std::uint32_t kKind = 227;
    constexpr std::int32_t kComposite = 2;
    constexpr std::int32_t kEnum = 6;
    auto edit = [m](const std::string& name, const std::function<void()>& change) {
        m->begin_transaction(name);
        change();
        ASSERT_NE(m->end_transaction(), nullptr);
        QApplication::processEvents();
    };
    opf::object* address = nullptr;
    opf::object* street = nullptr;
    edit("Add Types", [&] {
        address = fw.create_object(nbx::meta_type::type, m->as_object());
        ASSERT_TRUE(address->set_property(kName, opf::string_property("ADDRESS")));
        ASSERT_TRUE(address->set_property(kKind, opf::int_property(kComposite)));
        for (const char* name : {"STREET", "CITY"}) {
            opf::object* attribute = fw.create_object(nbx::meta_type::type_attribute, address);
            ASSERT_TRUE(attribute->set_property(kName, opf::string_property(name)));
            if (std::string(name) == "STREET") street = attribute;
        }
        opf::object* mood = fw.create_object(nbx::meta_type::type, m->as_object());
        ASSERT_TRUE(mood->set_property(kName, opf::string_property("MOOD")));
        ASSERT_TRUE(mood->set_property(kKind, opf::int_property(kEnum)));
        ASSERT_NE(fw.create_object(nbx::meta_type::type_attribute, mood), nullptr);
    });
    m->clear_history();
    const QStringList type = {"Programmability", "Type"};
    ASSERT_TRUE(rowsUnder(type).contains("ADDRESS")) << rowsUnder(type).join(", ").toStdString();
    struct Case {
        const char* what;
        std::function<void()> change;
        QStringList categories;  // under ADDRESS
        QStringList attributes;  // under its "Type Attributes"
    };
    const Case cases[] = {
        {"as made", {}, {"Type Attributes"}, {"STREET", "CITY"}},
        {"an attribute added",
         [&] {
             edit("Add Attribute", [&] {
                 opf::object* zip = fw.create_object(nbx::meta_type::type_attribute, address);
                 ASSERT_TRUE(zip->set_property(kName, opf::string_property("ZIP")));
             });
         },
         {"Type Attributes"},
         {"STREET", "CITY", "ZIP"}},
        {"an attribute renamed",
         [&] { edit("Rename", [&] { ASSERT_TRUE(street->set_property(kName, opf::string_property("ROAD"))); }); },
         {"Type Attributes"},
         {"ROAD", "CITY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The branches were opened before the change: the items follow it.
        (void)rowsUnder(type + QStringList{"ADDRESS", "Type Attributes"});
        if (c.change) c.change();
        EXPECT_EQ(rowsUnder(type + QStringList{"ADDRESS"}), c.categories);
        EXPECT_EQ(rowsUnder(type + QStringList{"ADDRESS", "Type Attributes"}), c.attributes);
        if (!c.change) {
            EXPECT_EQ(rowsUnder(type + QStringList{"MOOD"}), QStringList{}) << "an enum shows no attributes";
            clickObjectPath(type + QStringList{"ADDRESS", "Type Attributes", "CITY"});
            screenshot("explorer-type-attributes");
            continue;
        }
        m->undo();
        QApplication::processEvents();
        EXPECT_EQ(rowsUnder(type + QStringList{"ADDRESS"}), QStringList{"Type Attributes"}) << "undone";
        EXPECT_EQ(rowsUnder(type + QStringList{"ADDRESS", "Type Attributes"}), (QStringList{"STREET", "CITY"}));
    }
}

}  // namespace
}  // namespace qm::shell::testing
