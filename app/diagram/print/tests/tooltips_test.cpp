// The tool tips of the diagram's symbols in the program's window: the
// heading names the object's type and path, the sections follow the
// "Settings" switches, and "ShowTooltips" 0 or a
// point beside every symbol gives none.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "core/canvas_model.h"
#include "core/object_box.h"
#include "display_tree.h"
#include "on_diagram_rows.h"
#include "row_proxies.h"
#include "rows_area.h"
#include "diagram_view.h"
#include "output_fixture.h"
#include "settings/settings_store.h"
#include "symbol_tooltips.h"

namespace qm::diagram::testing {
namespace {

class SymbolToolTips : public DiagramOutputTest {
protected:
    QPointF onBox(const opf::object* table) const {
        return activeView()->canvas().componentForModelObject(table)->sceneBoundingRect().center();
    }
    static void set(const char* name, int value) {
        shell::settings().writeInt(QStringLiteral("Settings"), QString::fromLatin1(name), value);
    }
};

struct TipCase {
    const char* name;
    std::vector<std::pair<const char*, int>> settings;
    std::vector<const char*> shows;
    std::vector<const char*> hides;
};

TEST_F(SymbolToolTips, TheSectionsFollowTheSettings) {
    build({{"CUSTOMER", {60, 60}}, {"ORDERS", {400, 60}}});
    const TipCase cases[] = {
        {"AllOn", {}, {"<b>Table: </b>", "CUSTOMER", "Keyboard Shortcuts", "Enter: "}, {"ORDERS"}},
        {"KeysOff", {{"ShowTooltipKbd", 0}}, {"<b>Table: </b>"}, {"Keyboard Shortcuts", "Enter: "}},
        {"AllSectionsOff",
         {{"ShowTooltipKbd", 0},
          {"ShowTooltipDefs", 0},
          {"ShowTooltipNote", 0},
          {"ShowTooltipCmt", 0},
          {"ShowTooltipIncomplete", 0}},
         {"<b>Table: </b>", "CUSTOMER"},
         {"Keyboard Shortcuts", "Definition", "Note", "Comment", "Why Incomplete?"}},
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"ShowTooltips", "ShowTooltipKbd", "ShowTooltipDefs", "ShowTooltipNote",
                                 "ShowTooltipCmt", "ShowTooltipIncomplete"})
            set(name, 1);
        for (const auto& [name, value] : c.settings) set(name, value);
        const QString tip = exporting::symbolToolTip(*activeView(), onBox(tables[0]));
        for (const char* text : c.shows)
            EXPECT_TRUE(tip.contains(QString::fromUtf8(text))) << text << " in " << tip.toStdString();
        for (const char* text : c.hides) EXPECT_FALSE(tip.contains(QString::fromUtf8(text))) << text;
    }
    set("ShowTooltips", 0);
    EXPECT_TRUE(exporting::symbolToolTip(*activeView(), onBox(tables[0])).isEmpty()) << "tips switched off";
    set("ShowTooltips", 1);
    EXPECT_TRUE(exporting::symbolToolTip(*activeView(), QPointF(5000, 5000)).isEmpty()) << "beside every symbol";
}

TEST_F(SymbolToolTips, ARowOfABoxGivesTheTipOfWhatItShows) {
    build({{"CUSTOMER", {60, 60}}});
    for (const char* name : {"ShowTooltips", "ShowTooltipKbd"}) set(name, 1);
    auto* box = dynamic_cast<CnubixObjectComp*>(activeView()->canvas().componentForModelObject(tables[0]));
    ASSERT_NE(box, nullptr);
    rows::RowsArea* area = rowsAreaOf(*box);
    ASSERT_NE(area, nullptr);
    std::vector<rows::COnDiagramObject*> columns;
    for (const auto& child : area->root()->children())
        if (child->isCategory()) static_cast<const rows::CClientDisplayCategory&>(*child).allRows(columns);
    ASSERT_FALSE(columns.empty());
    struct Case {
        const char* name;
        QPointF at;
        std::vector<const char*> shows;
        std::vector<const char*> hides;
    };
    const Case cases[] = {
        {"a column's row",
         box->contentToScene(columns.front()->rect().center()),
         {"<b>Column: </b>", "<b>Enter: </b>toggle on-diagram editing mode", "You can also Drag/Drop Column(s)"},
         {"<b>Table: </b>"}},
        {"the name row", box->contentToScene(area->nameRow()->rect().center()), {"<b>Table: </b>", "CUSTOMER"},
         {"<b>Column: </b>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString tip = exporting::symbolToolTip(*activeView(), c.at);
        for (const char* text : c.shows)
            EXPECT_TRUE(tip.contains(QString::fromUtf8(text))) << text << " in " << tip.toStdString();
        for (const char* text : c.hides) EXPECT_FALSE(tip.contains(QString::fromUtf8(text))) << text;
    }
}

TEST_F(SymbolToolTips, TheMouseRestingOnABoxShowsItsTip) {
    build({{"CUSTOMER", {60, 60}}});
    CnubixView* view = activeView();
    const QPoint at = view->mapFromScene(onBox(tables[0]));
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
    EXPECT_TRUE(QToolTip::text().contains("CUSTOMER")) << QToolTip::text().toStdString();
    // The tip is a window of its own.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible()) {
            EXPECT_TRUE(top->grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/symbol-tooltip.png"));
        }
    QToolTip::hideText();
}

}  // namespace
}  // namespace qm::diagram::testing
