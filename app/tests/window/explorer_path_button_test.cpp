// The object path button: its click and its drop-down of child types and
// children select objects through the frame; Ctrl on a type makes a child.

#include <QApplication>
#include <QMenu>
#include <QTest>

#include "explorer/explorer_path_button.h"
#include "frame/main_frame.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class ExplorerPathButtonTest : public WindowTest {
protected:
    // The index of the type's entry.
    static std::size_t typeEntry(const std::vector<ExplorerButtonEntry>& entries, std::uint32_t type) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].isType() && entries[i].type == type) return i;
        return entries.size();
    }
};

TEST_F(ExplorerPathButtonTest, TheDropDownListsEachTypeThenItsChildren) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    CExplorerButton button(orders, &frame());
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    EXPECT_EQ(button.text(), "ORDERS");

    const std::vector<ExplorerButtonEntry> entries = explorerButtonEntries(orders);
    ASSERT_FALSE(entries.empty());
    EXPECT_TRUE(entries.front().isType());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].isType()) continue;
        // A type is followed by a separator and its children, or by the next type.
        std::vector<opf::object*> children;
        opf::children_by_type(orders, children, entries[i].type);
        std::erase_if(children, [](const opf::object* c) { return nbx::NBXObject::builtin(c); });
        std::size_t listed = 0;
        std::size_t next = i + 1;
        if (!children.empty()) {
            ASSERT_LT(next, entries.size());
            EXPECT_TRUE(entries[next].isSeparator());
            for (++next; next < entries.size() && !entries[next].isSeparator(); ++next, ++listed)
                EXPECT_EQ(entries[next].object->owner(), orders);
        }
        EXPECT_EQ(listed, children.size()) << entries[i].text.toStdString();
        if (next < entries.size()) {
            EXPECT_TRUE(entries[next].isSeparator());
            EXPECT_TRUE(entries[next + 1].isType()) << "a separator between types";
        }
    }

    // The click selects the button's object; a child chosen in the real menu selects the child.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(4, button.height() / 2));
    EXPECT_EQ(selectedName(), "ORDERS");
    const std::size_t columns = typeEntry(entries, nbx::meta_type::column);
    ASSERT_LT(columns + 2, entries.size());
    ASSERT_EQ(entries[columns + 2].type, nbx::meta_type::column) << "ORDERS has columns";
    chooseMenuEntry(button.menu(), entries[columns + 2].text);
    EXPECT_EQ(frame().observedSelection(), std::vector<opf::object*>{entries[columns + 2].object});
    EXPECT_TRUE(button.menu()->actions()[static_cast<int>(columns)]->text().endsWith("\tCtrl+Click (New)"));
}

TEST_F(ExplorerPathButtonTest, ChoosingTheThirdChildOfTheSecondTypeSelectsIt) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    // Three indexes beside its three columns: two types with three children each.
    opf::model* m = currentModel();
    m->begin_transaction("Add Indexes");
    for (const char* name : {"IX_1", "IX_2", "IX_3"}) {
        opf::object* index = opf::framework::instance().create_object(nbx::meta_type::index, orders);
        ASSERT_NE(index, nullptr);
        ASSERT_TRUE(index->set_property(1, opf::string_property(name)));
    }
    ASSERT_NE(m->end_transaction(), nullptr);
    CExplorerButton button(orders, &frame());
    chooseMenuEntry(button.menu(), "ORDER_ID");  // fills the entries as the user's drop-down does
    const std::vector<ExplorerButtonEntry>& entries = button.entries();
    int typesWithThree = 0;
    for (std::size_t i = 0; i + 4 < entries.size(); ++i) {
        const bool threeChildren = entries[i].isType() && entries[i + 1].isSeparator() && entries[i + 2].object &&
                                   entries[i + 3].object && entries[i + 4].object;
        if (!threeChildren || ++typesWithThree < 2) continue;
        button.chooseEntry(i + 4, Qt::NoModifier);
        EXPECT_EQ(frame().observedSelection(), std::vector<opf::object*>{entries[i + 4].object});
        return;
    }
    ADD_FAILURE() << "fewer than two types with three children";
}

TEST_F(ExplorerPathButtonTest, UnderTheModelOnlyExplorerTypesAndNoBuiltInObjects) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* root = currentModel()->as_object();
    std::vector<opf::meta_object*> offered;
    nbx::NBXObject::displayChildMetatypes(root, offered, nullptr);
    const std::vector<ExplorerButtonEntry> entries = explorerButtonEntries(root);
    int leftOut = 0;
    for (const opf::meta_object* meta : offered) {
        const auto* flag =
            dynamic_cast<const opf::bool_property*>(meta->find_attribute(nbx::meta_attr::model_explorer_object));
        const bool explorerType = flag != nullptr && flag->value();
        const bool listed = std::any_of(entries.begin(), entries.end(), [meta](const ExplorerButtonEntry& e) {
            return e.isType() && e.type == meta->id();
        });
        EXPECT_EQ(listed, explorerType) << meta->id();
        leftOut += explorerType ? 0 : 1;
    }
    EXPECT_GT(leftOut, 0) << "the model holds types the explorer does not show";
    std::vector<opf::object*> children;
    root->children(children, nullptr, nullptr);
    EXPECT_TRUE(std::any_of(children.begin(), children.end(), [](const opf::object* c) {
        return nbx::NBXObject::builtin(c);
    })) << "the model holds built-in objects";
    for (const ExplorerButtonEntry& e : entries)
        if (e.object != nullptr) {
            EXPECT_FALSE(nbx::NBXObject::builtin(e.object)) << e.text.toStdString();
        }
}

TEST_F(ExplorerPathButtonTest, CtrlOnATypeMakesAChildAsOneStep) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* product = tableNamed("PRODUCT");
    CExplorerButton button(product, &frame());
    chooseMenuEntry(button.menu(), "Column\tCtrl+Click (New)");
    EXPECT_EQ(selectedName(), "PRODUCT") << "a type without Ctrl selects the object";
    const std::string before = lastUndoName();
    const std::size_t columnsBefore =
        static_cast<std::size_t>(opf::num_children_of_type(product, nbx::meta_type::column));

    const std::vector<ExplorerButtonEntry>& entries = button.entries();
    const std::size_t column = typeEntry(entries, nbx::meta_type::column);
    ASSERT_LT(column, entries.size());
    button.chooseEntry(column, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(static_cast<std::size_t>(opf::num_children_of_type(product, nbx::meta_type::column)), columnsBefore + 1);
    EXPECT_EQ(lastUndoName(), "Create New Column");
    ASSERT_EQ(frame().observedSelection().size(), 1u);
    EXPECT_EQ(frame().observedSelection().front()->owner(), product);
    EXPECT_EQ(frame().observedSelection().front()->type(), nbx::meta_type::column);
    EXPECT_NE(before, lastUndoName());
}

}  // namespace
}  // namespace qm::shell::testing
