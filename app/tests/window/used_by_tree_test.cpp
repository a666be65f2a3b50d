// The used-by tree: what refers to an object, grouped by type, each branch
// built once when first opened, following deletions and changes of the
// referring property while it is shown.

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "explorer/used_by_tree.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

constexpr std::uint32_t kUsedByParentTable = 57;

class UsedByTreeTest : public WindowTest {
protected:
    // The item of the relation under the top item, or null.
    static CUsedByTreeItem* relationItem(const CUsedByTreeItem* top) {
        for (int g = 0; g < top->childCount(); ++g)
            for (int i = 0; i < top->child(g)->childCount(); ++i) {
                auto* item = dynamic_cast<CUsedByTreeItem*>(top->child(g)->child(i));
                if (item != nullptr && item->object() != nullptr && item->object()->type() == nbx::meta_type::relation)
                    return item;
            }
        return nullptr;
    }
    void change(const std::function<void(opf::model*)>& edit) {
        opf::model* m = currentModel();
        m->begin_transaction("Edit");
        edit(m);
        ASSERT_NE(m->end_transaction(), nullptr);
        QApplication::processEvents();
    }
};

TEST_F(UsedByTreeTest, ABranchIsBuiltOnceWhenFirstOpened) {
    start({examplePath("orders-postgresql.nbx")});
    CUsedByTree tree(&frame());
    opf::object* customer = tableNamed("CUSTOMER");
    tree.setObject(customer);
    CUsedByTreeItem* top = tree.findTopItem(customer);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->childCount(), 0) << "nothing is built before the branch opens";
    EXPECT_EQ(tree.branchesBuilt(), 0);
    top->setExpanded(true);
    EXPECT_EQ(tree.branchesBuilt(), 1);
    CUsedByTreeItem* relation = relationItem(top);
    ASSERT_NE(relation, nullptr) << "the relation from ORDERS refers to CUSTOMER";
    EXPECT_EQ(relation->propertyId(), kUsedByParentTable);
    EXPECT_TRUE(relation->refersToParent());
    EXPECT_EQ(dynamic_cast<CUsedByTreeItem*>(relation->parent())->kind(), CUsedByTreeItem::groupItem);
    top->setExpanded(false);
    top->setExpanded(true);
    EXPECT_EQ(tree.branchesBuilt(), 1) << "opening it again builds nothing";

    QSignalSpy selected(&tree, &CUsedByTree::objectSelected);
    tree.setCurrentItem(relation);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][0].value<opf::object*>(), relation->object());
}

TEST_F(UsedByTreeTest, ChangingTheReferringPropertyShowsItAndOtherChangesDoNot) {
    start({examplePath("orders-postgresql.nbx")});
    CUsedByTree tree(&frame());
    opf::object* customer = tableNamed("CUSTOMER");
    tree.setObject(customer);
    tree.findTopItem(customer)->setExpanded(true);
    CUsedByTreeItem* relation = relationItem(tree.findTopItem(customer));
    ASSERT_NE(relation, nullptr);
    const QBrush before = relation->foreground(0);
    opf::object* relationObject = relation->object();
    change([&](opf::model*) { ASSERT_TRUE(relationObject->set_property(1, opf::string_property("R_RENAMED"))); });
    EXPECT_EQ(relation->foreground(0), before) << "another property of the object";
    change([&](opf::model*) {
        ASSERT_TRUE(relationObject->set_property(kUsedByParentTable, opf::reference_property(tableNamed("PRODUCT"))));
    });
    EXPECT_FALSE(relation->refersToParent());
    EXPECT_NE(relation->foreground(0), before);
}

TEST_F(UsedByTreeTest, ADeletedObjectLeavesTheTreeWithItsEmptyGroup) {
    start({examplePath("orders-postgresql.nbx")});
    CUsedByTree tree(&frame());
    opf::object* customer = tableNamed("CUSTOMER");
    tree.setObject(customer);
    CUsedByTreeItem* top = tree.findTopItem(customer);
    top->setExpanded(true);
    CUsedByTreeItem* relation = relationItem(top);
    ASSERT_NE(relation, nullptr);
    QTreeWidgetItem* group = relation->parent();
    const bool alone = group->childCount() == 1;
    const int groups = top->childCount();
    const int inGroup = group->childCount();
    opf::object* relationObject = relation->object();
    change([&](opf::model*) { ASSERT_TRUE(opf::framework::instance().delete_object(relationObject)); });
    EXPECT_EQ(relationItem(top), nullptr);
    if (alone) {
        EXPECT_EQ(top->childCount(), groups - 1) << "its group went with it";
    } else {
        EXPECT_EQ(group->childCount(), inGroup - 1);
    }
    // The tree lets go of the model before it closes.
    answerNext(clickMessageButton(QMessageBox::Discard));
    ASSERT_TRUE(frame().commands().run(command::fileClose));
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

}  // namespace
}  // namespace qm::shell::testing
