// Grouping through Tools, Structure: two tables and the line between them
// group as the two tables; a click on a member picks the group, a drag moves
// the group whole; ungrouping gives the members back and deletes the group.
// Each is one transaction, undone and redone to the same model.

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "core/canvas_model.h"
#include "core/object_box.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "interaction_fixture.h"
#include "nbx/meta_type_ids.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::diagram::interaction::testing {
namespace {

class Grouping : public InteractionTest {
protected:
    bool run(int command) {
        frame().commands().updateStates();
        const bool ran = frame().commands().run(command);
        settle();
        return ran;
    }
    std::size_t groupsOnDiagram() const {
        std::size_t n = 0;
        for (opf::object* child : activeView()->modelView()->children()) n += child->type() == nbx::meta_type::group;
        return n;
    }
    opf::object* figureOf(const char* table) const {
        return activeView()->canvas().drawableForComponent(boxNamed(table));
    }
};

TEST_F(Grouping, SymbolsGroupAndUngroupAsOneChangeEach) {
    open();
    click(namePoint("PRODUCT"));
    EXPECT_FALSE(run(qm::shell::command::structure::group)) << "one symbol does not group";
    click(namePoint("CUSTOMER"), Qt::ShiftModifier);
    click(namePoint("ORDERS"), Qt::ShiftModifier);
    const std::string before = fileBytes();
    ASSERT_TRUE(run(qm::shell::command::structure::group));
    ASSERT_EQ(groupsOnDiagram(), 1u);
    opf::object* group = figureOf("CUSTOMER")->owner();
    EXPECT_EQ(group->type(), nbx::meta_type::group);
    EXPECT_EQ(figureOf("ORDERS")->owner(), group);
    EXPECT_EQ(figureOf("PRODUCT")->owner(), group);
    diagramScreenshot("interaction-grouped");
    const std::string grouped = fileBytes();
    expectUndoAndRedo("Group Graphics", before, grouped);

    // A click on a member picks the group; a drag moves every member.
    click(at({720, 560}));
    click(namePoint("ORDERS"));
    EXPECT_EQ(interaction().canUngroup(), true) << "the click picked the group";
    const QPointF customer = boxNamed("CUSTOMER")->pos();
    const QPointF product = boxNamed("PRODUCT")->pos();
    drag(namePoint("ORDERS"), namePoint("ORDERS") + QPoint(40, 60));
    settle();
    EXPECT_EQ(boxNamed("CUSTOMER")->pos(), customer + QPointF(40, 60));
    EXPECT_EQ(boxNamed("PRODUCT")->pos(), product + QPointF(40, 60));
    EXPECT_EQ(currentModel()->undo_name(), "Move Graphics");
    currentModel()->undo();
    settle();

    click(namePoint("ORDERS"));
    const std::string beforeUngroup = fileBytes();
    ASSERT_TRUE(run(qm::shell::command::structure::ungroup));
    EXPECT_EQ(groupsOnDiagram(), 0u);
    EXPECT_EQ(figureOf("ORDERS")->owner(), activeView()->modelView());
    EXPECT_EQ(boxNamed("ORDERS")->parentItem(), nullptr) << "the symbols stand on the canvas again";
    expectUndoAndRedo("Ungroup Graphics", beforeUngroup, fileBytes());
}

}  // namespace
}  // namespace qm::diagram::interaction::testing
