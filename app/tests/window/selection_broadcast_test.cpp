#include <QApplication>
#include <QItemSelectionModel>
#include <QTest>
#include <QTreeView>

#include "application/nubix_singleton.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class SelectionBroadcastTest : public WindowTest {
protected:
    void startCounting() {
        QObject::connect(&frame(), &CMainFrame::selectionBroadcast, &frame(),
                         [this](const std::vector<opf::object*>& objects, SelectionSource source) {
                             told_.push_back({names(objects), source});
                         });
    }
    static QString names(const std::vector<opf::object*>& objects) {
        QStringList out;
        for (const opf::object* o : objects) out << QString::fromStdString(opf::object_name(o));
        return out.join(',');
    }
    QString selectedIn(QTreeView* tree) const {
        QStringList out;
        for (const QModelIndex& index : tree->selectionModel()->selectedIndexes()) out << index.data().toString();
        return out.join(',');
    }
    opf::object* tableNamed(const QString& name) const {
        for (opf::object* o : nbxTables())
            if (QString::fromStdString(opf::object_name(o)) == name) return o;
        ADD_FAILURE() << "no table " << name.toStdString();
        return nullptr;
    }
    std::vector<opf::object*> nbxTables() const {
        std::vector<opf::object*> out;
        auto* model = frame().modelExplorer()->objectsModel();
        for (int row = 0; row < model->rowCount({}); ++row) {
            const QModelIndex category = model->index(row, 0, {});
            if (category.data().toString() != "Tables") continue;
            for (int member = 0; member < model->rowCount(category); ++member)
                out.push_back(model->objectAt(model->index(member, 0, category)));
        }
        return out;
    }
    bool runCommand(int id) {
        const bool ran = frame().commands().run(id);
        QApplication::processEvents();
        return ran;
    }

    struct Told {
        QString objects;
        SelectionSource source;
    };
    std::vector<Told> told_;
};

TEST_F(SelectionBroadcastTest, AClickInTheTreeIsToldOnceAndRecorded) {
    start({examplePath("orders-postgresql.nbx")});
    startCounting();
    clickObjectRow("Tables", "ORDERS");
    ASSERT_EQ(told_.size(), 1u) << "the tree's own report, and nothing it set off";
    EXPECT_EQ(told_[0].objects, "ORDERS");
    EXPECT_EQ(told_[0].source, SelectionSource::objectsTree);
    EXPECT_EQ(names(frame().observedSelection()), "ORDERS");
    EXPECT_EQ(nubixSingleton::instance().selectionHistory().back().size(), 1u);
    EXPECT_TRUE(frame().commands().isEnabled(command::deleteItem));
}

TEST_F(SelectionBroadcastTest, PreviousAndNextSelectionWalkWhatWasClicked) {
    start({examplePath("orders-postgresql.nbx")});
    EXPECT_FALSE(frame().commands().isEnabled(command::previousSelection));
    clickObjectRow("Tables", "CUSTOMER");
    clickObjectRow("Tables", "ORDERS");
    clickObjectRow("Tables", "PRODUCT");
    startCounting();
    ASSERT_TRUE(runCommand(command::previousSelection));
    EXPECT_EQ(selectedIn(objectsTree()), "ORDERS");
    EXPECT_EQ(names(frame().observedSelection()), "ORDERS");
    ASSERT_TRUE(runCommand(command::previousSelection));
    EXPECT_EQ(selectedIn(objectsTree()), "CUSTOMER");
    EXPECT_FALSE(frame().commands().isEnabled(command::previousSelection)) << "the first selection is reached";
    ASSERT_TRUE(runCommand(command::nextSelection));
    ASSERT_TRUE(runCommand(command::nextSelection));
    EXPECT_EQ(selectedIn(objectsTree()), "PRODUCT");
    EXPECT_FALSE(frame().commands().isEnabled(command::nextSelection));
    ASSERT_EQ(told_.size(), 4u) << "each step is told once";
    for (const Told& t : told_) EXPECT_EQ(t.source, SelectionSource::singleObject);
    EXPECT_EQ(nubixSingleton::instance().selectionHistory().back().size(), 3u) << "walking records nothing";

    // A new click after stepping back drops the steps ahead.
    ASSERT_TRUE(runCommand(command::previousSelection));
    clickObjectRow("Tables", "CUSTOMER");
    EXPECT_FALSE(frame().commands().isEnabled(command::nextSelection));
    screenshot("selection-history");
}

TEST_F(SelectionBroadcastTest, AProgramSelectionOpensTheTreeDownToTheObject) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* column = nullptr;
    std::vector<opf::object*> children;
    orders->children(children, nullptr, nullptr);
    for (opf::object* child : children)
        if (QString::fromStdString(opf::object_name(child)) == "CUSTOMER_CUSTOMER_ID") column = child;
    ASSERT_NE(column, nullptr);
    startCounting();
    frame().SelectObject(column);
    EXPECT_EQ(selectedIn(objectsTree()), "CUSTOMER_CUSTOMER_ID");
    EXPECT_TRUE(objectsTree()->isExpanded(objectsTree()->selectionModel()->selectedIndexes().value(0).parent()));
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0].source, SelectionSource::diagram);
    EXPECT_EQ(selectedIn(frame().modelExplorer()->diagramsTree()), "") << "the diagrams tree does not show columns";
}

TEST_F(SelectionBroadcastTest, TheSendingTreeIsNotSelectedAgain) {
    start({examplePath("orders-postgresql.nbx")});
    clickObjectRow("Tables", "CUSTOMER");
    startCounting();
    // As if the objects tree reported ORDERS while it still shows CUSTOMER.
    const std::vector<opf::object*> orders{tableNamed("ORDERS")};
    SelectionRequest request;
    request.objects = &orders;
    request.source = SelectionSource::objectsTree;
    frame().SelectObjects(request);
    EXPECT_EQ(selectedIn(objectsTree()), "CUSTOMER") << "the sender is left alone";
    EXPECT_EQ(names(frame().observedSelection()), "ORDERS");
    request.source = SelectionSource::modelViewsTree;
    frame().SelectObjects(request);
    EXPECT_EQ(selectedIn(objectsTree()), "ORDERS") << "another tree's request reaches the objects tree";
    EXPECT_EQ(told_.size(), 2u);
}

TEST_F(SelectionBroadcastTest, ADeletedObjectDropsOutAndARequestNamingOneIsRefused) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* product = tableNamed("PRODUCT");
    clickObjectRow("Tables", "CUSTOMER");
    clickObjectRow("Tables", "PRODUCT");
    ASSERT_TRUE(runCommand(command::deleteItem));
    EXPECT_TRUE(frame().observedSelection().empty()) << "the deleted table left the selection";
    EXPECT_FALSE(frame().commands().isEnabled(command::deleteItem));
    ASSERT_NE(product->state(), opf::state_normal);

    clickObjectRow("Tables", "ORDERS");
    startCounting();
    const std::vector<opf::object*> withDeleted{tableNamed("CUSTOMER"), product};
    SelectionRequest request;
    request.objects = &withDeleted;
    frame().SelectObjects(request);
    EXPECT_TRUE(told_.empty());
    EXPECT_EQ(names(frame().observedSelection()), "ORDERS") << "nothing changed";
    EXPECT_EQ(selectedIn(objectsTree()), "ORDERS");

    // The history skips the deleted table's entry: back from ORDERS lands on CUSTOMER.
    ASSERT_TRUE(runCommand(command::previousSelection));
    EXPECT_EQ(names(frame().observedSelection()), "CUSTOMER");
}

TEST_F(SelectionBroadcastTest, PreviousWithNothingSelectedShowsTheLatestAgain) {
    start({examplePath("orders-postgresql.nbx")});
    clickObjectRow("Tables", "CUSTOMER");
    clickObjectRow("Tables", "ORDERS");
    objectsTree()->clearSelection();
    QApplication::processEvents();
    ASSERT_TRUE(frame().observedSelection().empty());
    ASSERT_TRUE(runCommand(command::previousSelection));
    EXPECT_EQ(names(frame().observedSelection()), "ORDERS");
    EXPECT_EQ(nubixSingleton::instance().selectionHistory().back().size(), 2u);
    EXPECT_TRUE(nubixSingleton::instance().selectionHistory().forward().empty());
}

TEST_F(SelectionBroadcastTest, ARequestMadeWhileOneIsToldIsDropped) {
    start({examplePath("orders-postgresql.nbx")});
    const std::vector<opf::object*> orders{tableNamed("ORDERS")};
    int heard = 0;
    QObject::connect(&frame(), &CMainFrame::selectionBroadcast, &frame(), [&] {
        ++heard;
        frame().SelectObject(tableNamed("CUSTOMER"));  // a listener answering with a selection of its own
    });
    SelectionRequest request;
    request.objects = &orders;
    frame().SelectObjects(request);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(names(frame().observedSelection()), "ORDERS");
}

TEST_F(SelectionBroadcastTest, OpeningAnotherModelForgetsTheSelectionAndItsHistory) {
    start({examplePath("orders-postgresql.nbx")});
    clickObjectRow("Tables", "CUSTOMER");
    clickObjectRow("Tables", "ORDERS");
    ASSERT_NE(frame().openModel(examplePath("orders-mysql.nbx")), nullptr);
    EXPECT_TRUE(frame().observedSelection().empty());
    EXPECT_TRUE(nubixSingleton::instance().selectionHistory().back().empty());
    EXPECT_FALSE(frame().commands().isEnabled(command::previousSelection));
}

TEST_F(SelectionBroadcastTest, ScriptsAndTemplatesLeaveTheModelTreesEmpty) {
    start({examplePath("orders-postgresql.nbx")});
    std::vector<opf::object*> all;
    currentModel()->all_objects(all);
    opf::object* script = nullptr;
    opf::object* columnTemplate = nullptr;
    for (opf::object* o : all) {
        if (script == nullptr && (o->type() == nbx::meta_type::script || o->type() == nbx::meta_type::script_category))
            script = o;
        if (columnTemplate == nullptr && o->type() == nbx::meta_type::column_template) columnTemplate = o;
    }
    for (opf::object* chosen : {script, columnTemplate}) {
        if (chosen == nullptr) continue;  // the sample has none of that kind
        SCOPED_TRACE(opf::object_name(chosen));
        clickObjectRow("Tables", "ORDERS");
        ASSERT_EQ(selectedIn(objectsTree()), "ORDERS");
        startCounting();
        frame().SelectObject(chosen);
        EXPECT_EQ(selectedIn(objectsTree()), "") << "the model trees show neither scripts nor templates";
        EXPECT_EQ(selectedIn(frame().modelExplorer()->diagramsTree()), "");
        ASSERT_FALSE(told_.empty());
        EXPECT_EQ(told_.back().objects, QString::fromStdString(opf::object_name(chosen)));
        EXPECT_EQ(frame().observedSelection(), std::vector<opf::object*>{chosen});
        QObject::disconnect(&frame(), &CMainFrame::selectionBroadcast, &frame(), nullptr);
    }
    EXPECT_TRUE(script != nullptr || columnTemplate != nullptr) << "the sample model holds a script or a template";
}

}  // namespace
}  // namespace qm::shell::testing
