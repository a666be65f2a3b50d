// The open items of the explorer trees, kept with a model's workspace and
// restored when it opens again; a damaged record is refused without being
// read past its end.

#include <QApplication>
#include <QDataStream>
#include <QIODevice>
#include <QStatusBar>
#include <QTreeView>

#include "application/nubix_singleton.h"
#include "expansion_state.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "row_printer.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

using explorer::readExpandedItems;
using explorer::writeExpandedItems;

QModelIndex childWithText(const QAbstractItemModel& model, const QModelIndex& parent, const QString& text) {
    for (int row = 0; row < model.rowCount(parent); ++row)
        if (model.index(row, 0, parent).data().toString() == text) return model.index(row, 0, parent);
    return {};
}

// The texts of the open items, depth first, one "/"-joined path each.
QStringList openPaths(QTreeView* view, const QModelIndex& parent = {}, const QString& prefix = {}) {
    QStringList paths;
    for (int row = 0; row < view->model()->rowCount(parent); ++row) {
        const QModelIndex at = view->model()->index(row, 0, parent);
        if (!view->isExpanded(at)) continue;
        const QString path = prefix + '/' + at.data().toString();
        paths << path << openPaths(view, at, path);
    }
    return paths;
}

class ExpansionStateTest : public WindowTest {
public:
    void SetUp() override {
        WindowTest::SetUp();
        start();
        opf::framework& fw = opf::framework::instance();
        root_ = fw.create_object(1, nullptr);
        ASSERT_NE(root_, nullptr);
        opf::model* m = root_->model();
        m->begin_transaction("Build");
        for (const char* name : {"CUSTOMER", "ORDERS"}) addTableWithColumns(root_, name, {"ID"});
        ASSERT_NE(m->end_transaction(), nullptr);
        m->clear_history();
        nubixSingleton::instance().setCurrentModel(m, {});
        QApplication::processEvents();
    }

    // Opens Table, .ORDERS and its Columns.
    void openSome() {
        QTreeView* view = objectsTree();
        const QModelIndex list = childWithText(*view->model(), {}, "Table");
        view->expand(list);
        const QModelIndex orders = childWithText(*view->model(), list, "ORDERS");
        view->expand(orders);
        view->expand(childWithText(*view->model(), orders, "Columns"));
        QApplication::processEvents();
    }

    opf::object* root_ = nullptr;
};

const QStringList kOpened{"/Table", "/Table/ORDERS", "/Table/ORDERS/Columns"};

TEST_F(ExpansionStateTest, TheOpenItemsSurviveARebuildOfTheTree) {
    openSome();
    ASSERT_EQ(openPaths(objectsTree()), kOpened);
    QByteArray record;
    {
        QDataStream out(&record, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        writeExpandedItems(out, objectsTree(), true);
    }
    // The record: top index 0, one open list (group, key 6, its id), within it
    // one table (not a group, key 6, its id) with its open Columns category.
    const opf::object* list = nullptr;
    for (opf::object* child : root_->children())
        if (child->type() == nbx::meta_type::explorer_list && opf::object_name(child) == "Table") list = child;
    ASSERT_NE(list, nullptr);
    const opf::object* orders = root_->child_at(nbx::meta_type::table, 1);
    QByteArray expected;
    {
        QDataStream out(&expected, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out << qint32(0) << qint32(1) << quint8(1) << qint32(6) << qint32(list->id());
        out << qint32(1) << quint8(0) << qint32(6) << qint32(orders->id());
        out << qint32(1) << quint8(1) << qint32(7) << qint32(0) << qint32(0);
    }
    EXPECT_EQ(record.toHex().toStdString(), expected.toHex().toStdString());

    frame().modelExplorer()->objectsModel()->refresh();  // made again: everything closed
    ASSERT_TRUE(openPaths(objectsTree()).isEmpty());
    QDataStream in(record);
    in.setByteOrder(QDataStream::LittleEndian);
    bool damaged = true;
    EXPECT_TRUE(readExpandedItems(in, objectsTree(), true, &damaged));
    EXPECT_FALSE(damaged);
    EXPECT_EQ(openPaths(objectsTree()), kOpened);
    screenshot("explorer-expansion-restored");
}

TEST_F(ExpansionStateTest, ADamagedRecordIsRefusedWithoutReadingPastItsEnd) {
    struct Case {
        const char* name;
        QByteArray record;
        bool damaged;
    };
    auto ints = [](std::initializer_list<qint32> values) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        for (qint32 v : values) out << v;
        return bytes;
    };
    const std::vector<Case> cases = {
        {"a count far beyond the bytes left", ints({0, 0x7FFFFFFF}), true},
        {"a negative count", ints({0, -1}), true},
        {"a count beyond the entries that follow",
         ints({0, 3}) + QByteArray(1, '\0') + ints({6, 0, 0}) + QByteArray(1, '\0') + ints({6, 0, 0}), true},
        {"cut short in an entry", ints({0, 1}) + QByteArray(1, '\1') + QByteArray(2, '\0'), true},
        {"a group flag that is no flag", ints({0, 1}) + QByteArray(1, '\7') + ints({6, 0, 0}), true},
        {"no bytes at all", QByteArray(), true},
        {"an entry of an object gone", ints({0, 1}) + QByteArray(1, '\0') + ints({6, 999999, 0}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDataStream in(c.record);
        in.setByteOrder(QDataStream::LittleEndian);
        bool damaged = false;
        EXPECT_FALSE(readExpandedItems(in, objectsTree(), true, &damaged));
        EXPECT_EQ(damaged, c.damaged);
    }
}

// Kept in the model's workspace file and read back when the model opens again.
TEST_F(ExpansionStateTest, TheWorkspaceKeepsTheOpenItems) {
    const QString path = tempPath("kept.nbx");
    ASSERT_TRUE(frame().saveModelAs(path));
    openSome();
    ASSERT_TRUE(frame().saveModel());
    ASSERT_TRUE(frame().commands().run(command::fileClose));
    ASSERT_NE(frame().openModel(path), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(openPaths(objectsTree()), kOpened);
}

}  // namespace
}  // namespace qm::shell::testing
