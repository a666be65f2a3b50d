// The Model Objects tree follows changes of what its objects show and hold,
// item by item, through the real tree of the window: a change, its undo and
// its redo each leave the items a tree filled afresh would show.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QIcon>
#include <QImage>
#include <QStringList>
#include <QTreeView>
#include <functional>
#include <string>

#include "explorer/explorer_sorting.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/property_access.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "row_printer.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

constexpr std::uint32_t kChangedName = 1;
constexpr std::uint32_t kChangedNotDisplayed = 77;
constexpr std::uint32_t kChangedTypeKind = 227;
constexpr std::int32_t kChangedComposite = 2;
constexpr std::int32_t kChangedEnum = 6;
constexpr std::uint32_t kChangedPartitioning = 381;
constexpr std::uint32_t kChangedSubpartitioning = 383;
constexpr std::uint32_t kChangedDatatype = 236;
constexpr std::uint32_t kChangedLogicalOrder = 225;  // a table's "Column PK nonPK Order"

// Makes `change` one named change of the model and lets the tree follow it.
void editInOneChange(opf::model& m, const std::string& name, const std::function<void()>& change) {
    m.begin_transaction(name);
    change();
    ASSERT_NE(m.end_transaction(), nullptr);
    QApplication::processEvents();
}

class ModelObjectsChangesTest : public WindowTest {
protected:
    void edit(const std::string& name, const std::function<void()>& change) {
        editInOneChange(*currentModel(), name, change);
    }
    // The rows under each watched path, as the tree shows them now.
    QStringList shownRows(const std::vector<QStringList>& paths) const {
        QStringList out;
        for (const QStringList& path : paths) out << path.join('/') + ": " + rowsUnder(path).join(", ");
        return out;
    }
    // The same paths in a tree filled afresh from the model; the tree the
    // user works in is made again from the model for it.
    QStringList freshRows(const std::vector<QStringList>& paths) {
        frame().modelExplorer()->objectsModel()->refresh();
        QApplication::processEvents();
        return shownRows(paths);
    }
    static QString line(const QStringList& path, const QStringList& rows) {
        return path.join('/') + ": " + rows.join(", ");
    }
    void sortColumns(int order) {
        ExplorerTreeModel* tree = frame().modelExplorer()->objectsModel();
        ExplorerSortOptions options = tree->sortOptions();
        options.columnSort = order;
        tree->setSortOptions(options);
    }
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<QStringList> watched;  // opened before the change
        QStringList before;                // one line per watched path
        QStringList after;                 // empty: as a fresh fill shows it
    };
    // Each change, its undo and its redo, for the rows under the paths the
    // user had opened: the rows after the change (those before come back on
    // undo), and the rows a fresh fill gives at every step.
    void followEach(const std::vector<Case>& cases) {
        opf::model* m = currentModel();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            frame().modelExplorer()->objectsModel()->refresh();
            QApplication::processEvents();
            ASSERT_EQ(shownRows(c.watched), c.before);
            edit(c.what, c.change);
            const QStringList changed = shownRows(c.watched);
            if (!c.after.isEmpty()) {
                EXPECT_EQ(changed, c.after);
            }
            EXPECT_NE(changed, c.before) << "the change shows";
            m->undo();
            QApplication::processEvents();
            EXPECT_EQ(shownRows(c.watched), c.before) << "undone";
            m->redo();
            QApplication::processEvents();
            EXPECT_EQ(shownRows(c.watched), changed) << "redone";
            EXPECT_EQ(freshRows(c.watched), changed) << "as a fresh fill shows it";
            m->undo();
            QApplication::processEvents();
            EXPECT_EQ(freshRows(c.watched), c.before);
        }
    }
};

// Not Displayed hides an item; a composite type made an enumeration loses
// its "Type Attributes".
TEST_F(ModelObjectsChangesTest, TheItemsFollowEachChangeItsUndoAndItsRedo) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    opf::framework& fw = opf::framework::instance();
    opf::object* address = nullptr;
    edit("Add Type", [&] {
        address = fw.create_object(nbx::meta_type::type, m->as_object());
        ASSERT_NE(address, nullptr);
        ASSERT_TRUE(address->set_property(kChangedName, opf::string_property("ADDRESS")));
        ASSERT_TRUE(address->set_property(kChangedTypeKind, opf::int_property(kChangedComposite)));
        opf::object* street = fw.create_object(nbx::meta_type::type_attribute, address);
        ASSERT_NE(street, nullptr);
        ASSERT_TRUE(street->set_property(kChangedName, opf::string_property("STREET")));
    });
    m->clear_history();
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    const QStringList tables{"Table"};
    const QStringList typeItem{"Programmability", "Type", "ADDRESS"};
    const QStringList tableRows = rowsUnder(tables);
    QStringList tableRowsWithoutCustomer = tableRows;
    tableRowsWithoutCustomer.removeAll("CUSTOMER");
    ASSERT_NE(tableRowsWithoutCustomer, tableRows) << tableRows.join(", ").toStdString();
    const Case cases[] = {
        {"Not Displayed set on CUSTOMER hides its item",
         [&] { ASSERT_TRUE(customer->set_property(kChangedNotDisplayed, opf::bool_property(true))); },
         {tables},
         {line(tables, tableRows)},
         {line(tables, tableRowsWithoutCustomer)}},
        {"a composite type made an enumeration loses its Type Attributes",
         [&] { ASSERT_TRUE(address->set_property(kChangedTypeKind, opf::int_property(kChangedEnum))); },
         {typeItem},
         {line(typeItem, {"Type Attributes"})},
         {line(typeItem, {})}},
    };
    followEach({std::begin(cases), std::end(cases)});
}

// A MySQL table partitioned by range gains the category of its partitions,
// and loses it again when the partitioning goes.
TEST_F(ModelObjectsChangesTest, APartitionedTableShowsItsPartitionsCategory) {
    start({examplePath("orders-mysql.nbx")});
    opf::object* product = tableNamed("PRODUCT");
    ASSERT_NE(product, nullptr);
    const QStringList productItem{"Table", "PRODUCT"};
    const QStringList categories = rowsUnder(productItem);
    followEach({{"partitioned by range",
                 [&] { ASSERT_TRUE(product->set_property(kChangedPartitioning, opf::short_property(1))); },
                 {productItem},
                 {line(productItem, categories)},
                 {}}});
}

// A column typed by an object type holds the type's attributes as nested
// columns: its item gains their category, and loses it when the type goes.
TEST_F(ModelObjectsChangesTest, AColumnTypedByAnObjectTypeShowsItsNestedColumns) {
    start({examplePath("orders-oracle.nbx")});
    opf::model* m = currentModel();
    opf::object* address = nullptr;
    edit("Add Type", [&] {
        address =
            namedObject(opf::framework::instance().create_object(nbx::meta_type::type, m->as_object()), "ADDRESS");
        ASSERT_NE(address, nullptr);
        ASSERT_TRUE(address->set_property(kChangedTypeKind, opf::int_property(kChangedComposite)));
        ASSERT_NE(
            namedObject(opf::framework::instance().create_object(nbx::meta_type::type_attribute, address), "STREET"),
            nullptr);
    });
    m->clear_history();
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    opf::object* name = namedChild(customer, nbx::meta_type::column, "NAME");
    ASSERT_NE(name, nullptr);
    const QStringList column{"Table", "CUSTOMER", "Columns", "NAME"};
    followEach({{"the column typed by the object type",
                 [&] { ASSERT_TRUE(name->set_property(kChangedDatatype, opf::reference_property(address))); },
                 {column},
                 {line(column, rowsUnder(column))},
                 {}}});
}

// A MySQL table partitioned by range and subpartitioned by hash: each of its
// partitions gains the category of its subpartitions.
TEST_F(ModelObjectsChangesTest, ASubpartitionedTablesPartitionsShowTheirSubpartitions) {
    start({examplePath("orders-mysql.nbx")});
    opf::model* m = currentModel();
    opf::object* product = tableNamed("PRODUCT");
    ASSERT_NE(product, nullptr);
    edit("Partition", [&] {
        ASSERT_TRUE(product->set_property(kChangedPartitioning, opf::short_property(1)));
        ASSERT_NE(namedObject(opf::framework::instance().create_object(nbx::meta_type::partition, product), "P1"),
                  nullptr);
    });
    m->clear_history();
    frame().modelExplorer()->objectsModel()->refresh();
    QApplication::processEvents();
    const QStringList productItem{"Table", "PRODUCT"};
    QString partitions;
    for (const QString& category : rowsUnder(productItem))
        if (rowsUnder(productItem + QStringList{category}).contains("P1")) partitions = category;
    ASSERT_FALSE(partitions.isEmpty()) << rowsUnder(productItem).join(", ").toStdString();
    const QStringList partition = productItem + QStringList{partitions, "P1"};
    followEach({{"subpartitioned by hash",
                 [&] { ASSERT_TRUE(product->set_property(kChangedSubpartitioning, opf::short_property(3))); },
                 {partition},
                 {line(partition, rowsUnder(partition))},
                 {}}});
}

// A column whose name comes from the template it inherits from takes the
// new template's name, and its place among columns listed by name.
TEST_F(ModelObjectsChangesTest, AColumnInheritingItsNameTakesTheNewTemplatesNameAndPlace) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    opf::framework& fw = opf::framework::instance();
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    opf::object* first = nullptr;
    opf::object* last = nullptr;
    opf::object* column = nullptr;
    edit("Templates", [&] {
        first = namedObject(fw.create_object(nbx::meta_type::column_template, m->as_object()), "AAA_CODE");
        last = namedObject(fw.create_object(nbx::meta_type::column_template, m->as_object()), "ZZZ_CODE");
        column = namedObject(fw.create_object(nbx::meta_type::column, customer), "TEMP");
        ASSERT_NE(column, nullptr);
        ASSERT_TRUE(column->cancel_inherits_from());
        ASSERT_TRUE(column->add_inherits_from(first));
        ASSERT_TRUE(column->delete_property(kChangedName));
    });
    m->clear_history();
    ASSERT_EQ(opf::object_name(column), "AAA_CODE") << "the name comes from the template";
    sortColumns(ExplorerSortOptions::ColumnsAlphabetical);
    const QStringList columns{"Table", "CUSTOMER", "Columns"};
    QStringList byName = rowsUnder(columns);
    ASSERT_EQ(byName.front(), "AAA_CODE") << byName.join(", ").toStdString();
    QStringList moved = byName.mid(1);
    moved << "ZZZ_CODE";
    followEach({{"the column inherits from the other template",
                 [&] {
                     ASSERT_TRUE(column->add_inherits_from(last));
                     ASSERT_TRUE(column->cancel_inherits_from(first));
                 },
                 {columns},
                 {line(columns, byName)},
                 {line(columns, moved)}}});
}

// Listed key columns first, the columns follow their table's logical order
// when a column moves in it.
TEST_F(ModelObjectsChangesTest, ColumnsListedKeyColumnsFirstFollowAMoveInTheLogicalOrder) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    edit("Add Column", [&] {
        ASSERT_NE(namedObject(opf::framework::instance().create_object(nbx::meta_type::column, customer), "CITY"),
                  nullptr);
    });
    m->clear_history();
    sortColumns(ExplorerSortOptions::ColumnsPrimaryKeyFirst);
    std::vector<opf::object*> order;
    nbx::getObjectVectorPropValue(customer, kChangedLogicalOrder, order);
    ASSERT_GE(order.size(), 3u);
    ASSERT_EQ(opf::object_name(order.back()), "CITY");
    const QStringList columns{"Table", "CUSTOMER", "Columns"};
    QStringList listed = rowsUnder(columns);
    ASSERT_EQ(listed.back(), "CITY") << listed.join(", ").toStdString();
    QStringList moved = listed;
    moved.swapItemsAt(moved.size() - 1, moved.size() - 2);
    const auto from = static_cast<std::uint32_t>(order.size() - 1);
    followEach({{"CITY moved up in the logical order",
                 [&] { ASSERT_TRUE(customer->move_vecprop_element(kChangedLogicalOrder, from, from - 1)); },
                 {columns},
                 {line(columns, listed)},
                 {line(columns, moved)}}});
}

}  // namespace
}  // namespace qm::shell::testing

namespace qm::shell::testing {
namespace {

// Each row under the path as the tree shows it: its text, whether it is
// marked incomplete, whether it offers to open, and its picture.
struct ShownRow {
    QString text;
    bool marked = false;
    bool opens = false;
    QImage picture;
    bool operator==(const ShownRow&) const = default;
};

std::vector<ShownRow> rowsShownUnder(const QAbstractItemModel& model, const QStringList& path) {
    QModelIndex at;
    for (const QString& name : path) {
        QModelIndex found;
        for (int row = 0; row < model.rowCount(at) && !found.isValid(); ++row)
            if (model.index(row, 0, at).data().toString() == name) found = model.index(row, 0, at);
        if (!found.isValid()) return {};
        at = found;
    }
    std::vector<ShownRow> rows;
    for (int row = 0; row < model.rowCount(at); ++row) {
        const QModelIndex item = model.index(row, 0, at);
        rows.push_back({item.data().toString(), item.data(Qt::ForegroundRole).value<QBrush>().color() == Qt::red,
                        model.hasChildren(item), item.data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage()});
    }
    return rows;
}

QString described(const std::vector<ShownRow>& rows) {
    QStringList out;
    for (const ShownRow& row : rows) out << row.text + (row.marked ? " (incomplete)" : "") + (row.opens ? " +" : "");
    return out.join(", ");
}

class ModelObjectsFreshTest : public WindowTest {
protected:
    const QAbstractItemModel& tree() const { return *objectsTree()->model(); }
    void edit(const std::string& name, const std::function<void()>& change) {
        editInOneChange(*currentModel(), name, change);
    }
    void command(int id) {
        ASSERT_TRUE(frame().commands().isEnabled(id));
        frame().commands().action(id)->trigger();
        QApplication::processEvents();
    }
    // The rows the tree followed the changes to, then those of a tree filled afresh.
    void expectAsFresh(const std::vector<QStringList>& paths, const char* step) {
        SCOPED_TRACE(step);
        std::vector<std::vector<ShownRow>> followed;
        for (const QStringList& path : paths) followed.push_back(rowsShownUnder(tree(), path));
        frame().modelExplorer()->objectsModel()->refresh();
        QApplication::processEvents();
        for (std::size_t at = 0; at < paths.size(); ++at) {
            const std::vector<ShownRow> fresh = rowsShownUnder(tree(), paths[at]);
            EXPECT_FALSE(fresh.empty()) << paths[at].join('/').toStdString();
            EXPECT_TRUE(followed[at] == fresh)
                << paths[at].join('/').toStdString() << "\n followed: " << described(followed[at]).toStdString()
                << "\n fresh:    " << described(fresh).toStdString();
        }
    }
};

// A rename, an added table left without columns (incomplete) and then given
// one, a deletion, each with Edit > Undo and Redo: the rows keep the texts,
// marks, pictures and order a tree filled afresh shows.
TEST_F(ModelObjectsFreshTest, TheRowsShowWhatAFreshTreeShowsThroughEachChangeItsUndoAndRedo) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    const std::vector<QStringList> tables{{"Table"}};
    ASSERT_FALSE(rowsShownUnder(tree(), {"Table"}).empty());
    edit("Rename CUSTOMER",
         [&] { ASSERT_TRUE(customer->set_property(kChangedName, opf::string_property("ZCUSTOMER"))); });
    EXPECT_EQ(rowsUnder({"Table"}).last(), "ZCUSTOMER");
    expectAsFresh(tables, "renamed");
    command(command::editUndo);
    EXPECT_EQ(rowsUnder({"Table"}).first(), "CUSTOMER");
    expectAsFresh(tables, "rename undone");
    command(command::editRedo);
    expectAsFresh(tables, "rename redone");
    command(command::editUndo);

    opf::object* empty = nullptr;
    edit("Add EMPTY", [&] { empty = addTableWithColumns(currentModel()->as_object(), "EMPTY", {}); });
    const std::vector<QStringList> withEmpty{{"Table"}, {"Table", "EMPTY"}};
    const auto marked = [this](const QString& name) {
        for (const ShownRow& row : rowsShownUnder(tree(), {"Table"}))
            if (row.text == name) return row.marked;
        return false;
    };
    EXPECT_TRUE(marked("EMPTY")) << "a table without columns is incomplete";
    expectAsFresh(withEmpty, "an incomplete table added");
    edit("Add ID", [&] {
        ASSERT_NE(namedObject(opf::framework::instance().create_object(nbx::meta_type::column, empty), "ID"), nullptr);
    });
    EXPECT_FALSE(marked("EMPTY")) << "complete with its column";
    expectAsFresh(withEmpty, "completed by an edit");
    command(command::editUndo);
    EXPECT_TRUE(marked("EMPTY")) << "incomplete again";
    expectAsFresh(withEmpty, "made incomplete by an undo");
    command(command::editRedo);
    EXPECT_FALSE(marked("EMPTY"));
    expectAsFresh(withEmpty, "completed by a redo");
    command(command::editUndo);
    command(command::editUndo);
    EXPECT_FALSE(rowsUnder({"Table"}).contains("EMPTY"));
    expectAsFresh(tables, "the addition undone");

    edit("Delete CUSTOMER", [&] { ASSERT_TRUE(opf::framework::instance().delete_object(customer)); });
    EXPECT_FALSE(rowsUnder({"Table"}).contains("CUSTOMER"));
    expectAsFresh(tables, "deleted");
    command(command::editUndo);
    EXPECT_TRUE(rowsUnder({"Table"}).contains("CUSTOMER"));
    expectAsFresh(tables, "the deletion undone");
    for (int row = 0; row < tree().rowCount(); ++row)
        if (tree().index(row, 0).data().toString() == "Table") objectsTree()->expand(tree().index(row, 0));
    QApplication::processEvents();
    screenshot("explorer-after-undone-changes");
}

}  // namespace
}  // namespace qm::shell::testing
