// Selecting on the diagram as the user does: clicks with and without Shift
// and Ctrl, a rubber band over empty canvas, rows inside a box; a line
// selected together with symbols drops out; the frame hears the selection.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsItem>
#include <algorithm>
#include <string>
#include <vector>

#include "core/canvas_model.h"
#include "core/object_box.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "interaction_fixture.h"
#include "link_item.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"

namespace qm::diagram::interaction::testing {
namespace {

class Selecting : public InteractionTest {
protected:
    // What is selected, by name, sorted; "line" for a relation line.
    std::string selection() const {
        std::vector<std::string> names;
        for (QGraphicsItem* item : activeView()->canvas().selectedItems()) {
            if (item->type() == links::LinkItem::kType)
                names.push_back("line");
            else if (auto* box = dynamic_cast<CnubixObjectComp*>(item))
                names.push_back(nbx::NBXObject::stringProp(box->shownObject(), 1));
        }
        for (opf::object* row : interaction().selectedRows()) names.push_back("row " + opf::object_name(row));
        std::sort(names.begin(), names.end());
        std::string out;
        for (const std::string& n : names) out += (out.empty() ? "" : ",") + n;
        return out;
    }
    QPoint linePoint() const {
        for (QGraphicsItem* item : activeView()->canvas().components())
            if (auto* link = dynamic_cast<links::LinkItem*>(item); link != nullptr && link->route().size() >= 2) {
                const auto& r = link->route();
                return at(QPointF((r[0].x + r[1].x) / 2.0, (r[0].y + r[1].y) / 2.0));
            }
        ADD_FAILURE() << "the sample's relation has a line";
        return {};
    }
    QPoint pointOf(const std::string& what) {
        if (what == "line") return linePoint();
        if (what == "empty") return at(QPointF(720, 560));
        return namePoint(what.c_str());
    }
};

TEST_F(Selecting, ClicksWithShiftAndCtrlSelectAndUnselectSymbols) {
    open();
    struct Click {
        std::string on;
        Qt::KeyboardModifiers keys;
    };
    struct Case {
        const char* name;
        std::vector<Click> clicks;
        const char* selected;
    };
    const Case cases[] = {
        {"a click selects the box", {{"CUSTOMER", {}}}, "CUSTOMER"},
        {"a click elsewhere selects only that", {{"CUSTOMER", {}}, {"ORDERS", {}}}, "ORDERS"},
        {"Shift adds", {{"CUSTOMER", {}}, {"ORDERS", Qt::ShiftModifier}}, "CUSTOMER,ORDERS"},
        {"Ctrl adds, and takes a selected one away",
         {{"CUSTOMER", {}}, {"ORDERS", Qt::ControlModifier}, {"CUSTOMER", Qt::ControlModifier}},
         "ORDERS"},
        {"Shift on a selected one takes it away",
         {{"CUSTOMER", {}}, {"PRODUCT", Qt::ShiftModifier}, {"PRODUCT", Qt::ShiftModifier}},
         "CUSTOMER"},
        {"empty canvas selects nothing", {{"CUSTOMER", {}}, {"empty", {}}}, ""},
        {"a line alone stays selected", {{"line", {}}}, "line"},
        {"a line with a table keeps the table only", {{"CUSTOMER", {}}, {"line", Qt::ShiftModifier}}, "CUSTOMER"},
        {"a table added to a line drops the line", {{"line", {}}, {"PRODUCT", Qt::ShiftModifier}}, "PRODUCT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(pointOf("empty"));
        for (const Click& k : c.clicks) click(pointOf(k.on), k.keys);
        EXPECT_EQ(selection(), c.selected);
    }
    click(pointOf("CUSTOMER"));
    EXPECT_EQ(selectedName(), "CUSTOMER") << "the frame holds the diagram's selection";
    EXPECT_TRUE(currentModel()->undo_name().empty()) << "selecting changes no model";
}

TEST_F(Selecting, ARubberBandOverEmptyCanvasSelectsTheSymbolsItTouchesButNoLines) {
    open();
    struct Case {
        QPointF from, to;
        Qt::KeyboardModifiers keys;
        const char* selected;
    };
    const Case cases[] = {
        {{20, 20}, {140, 90}, {}, "CUSTOMER"},
        {{20, 20}, {900, 700}, {}, "CUSTOMER,ORDERS,PRODUCT"},
        {{440, 20}, {900, 120}, Qt::ShiftModifier, "CUSTOMER,PRODUCT"},
        {{700, 500}, {900, 700}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        click(at({720, 560}));
        if (c.keys != Qt::NoModifier) click(namePoint("CUSTOMER"));
        drag(at(c.from), at(c.to), c.keys);
        EXPECT_EQ(selection(), c.selected);
    }
    diagramScreenshot("interaction-rubber-band");
}

TEST_F(Selecting, ClicksOnRowsSelectRowsAndShiftExtendsFromTheAnchor) {
    open();
    opf::object* id = columnNamed("CUSTOMER", "CUSTOMER_ID");
    opf::object* name = columnNamed("CUSTOMER", "NAME");
    ASSERT_NE(id, nullptr);
    ASSERT_NE(name, nullptr);
    click(rowPoint("CUSTOMER", id));
    EXPECT_EQ(selection(), "row CUSTOMER_ID") << "a click on a row selects the row, not its box";
    EXPECT_EQ(selectedName(), "CUSTOMER_ID") << "the frame shows the column";
    click(rowPoint("CUSTOMER", name), Qt::ShiftModifier);
    EXPECT_EQ(selection(), "row CUSTOMER_ID,row NAME");
    click(rowPoint("CUSTOMER", id), Qt::ControlModifier);
    EXPECT_EQ(selection(), "row NAME") << "Ctrl takes a selected row away";
    diagramScreenshot("interaction-row-selected");
    click(namePoint("ORDERS"));
    EXPECT_EQ(selection(), "ORDERS") << "a symbol selected unselects the rows";
    activeView()->setMagnification(30);
    settle();
    click(rowPoint("CUSTOMER", id));
    EXPECT_EQ(selection(), "CUSTOMER") << "at 30 % a click on a row selects its box";
}

}  // namespace
}  // namespace qm::diagram::interaction::testing
