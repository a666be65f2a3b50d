// The canvas menu's display toggles on the real window: each entry is one
// named change of the diagram (or of its perspective's column entry) whose
// check mark follows the model, the boxes and lines show it at once, and
// undo and redo take it back and bring it again; primary-key columns only
// takes the key-first order with it; the entries a notation or database has
// no use for are not offered. The property-browser entries show the pane
// with the diagram, its perspective or its theme's templates, on the page
// they name, the diagram's own selection left alone.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "box_content.h"
#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "diagram_fixture.h"
#include "diagram_view.h"
#include "display_commands.h"
#include "frame/main_frame.h"
#include "link_components.h"
#include "nbx/display_definition.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "relation_labels.h"

namespace qm::diagram::testing {
namespace {

namespace dc = display_command;
using Def = nbx::diagrams::NBXDisplayDefinition;
using links::LabelKind;

class DisplayCommands : public DiagramWindowTest {
public:
    // What the cases' probes look at.
    using DiagramWindowTest::activeView;

    void SetUp() override {
        DiagramWindowTest::SetUp();
        openSample({1000, 760});
        ASSERT_NE(activeView(), nullptr);
        currentModel()->clear_history();
    }
    opf::object* diagram() const { return activeView()->modelView(); }
    opf::object* columns() const { return columnDisplayOptions(diagram()); }

    // The canvas menu's display entries as they stand now.
    QMenu* menu() {
        delete menu_;
        menu_ = new QMenu(&frame());
        menu_->addAction(QStringLiteral("&Auto Layout"));
        addDisplayMenus(*menu_, frame(), *activeView());
        addDiagramPropertiesEntry(*menu_, frame(), *activeView());
        return menu_;
    }
    QAction* entry(int command) {
        QMenu* built = menu();
        for (QMenu* popup : built->findChildren<QMenu*>())
            for (QAction* action : popup->actions())
                if (action->data().toInt() == command) return action;
        for (QAction* action : built->actions())
            if (action->data().toInt() == command) return action;
        return nullptr;
    }
    std::vector<QString> popupTexts(const char* popup) {
        std::vector<QString> out;
        auto* found = menu()->findChild<QMenu*>(QString::fromLatin1(popup));
        if (found != nullptr)
            for (QAction* action : found->actions()) out.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
        return out;
    }
    bool choose(int command) {
        QAction* chosen = entry(command);
        if (chosen == nullptr || !chosen->isEnabled()) return false;
        chosen->trigger();
        settle();
        return true;
    }

    std::vector<std::string> customerRows() const {
        CnubixObjectComp* box = boxNamed("CUSTOMER");
        return box != nullptr ? shownRows(*box) : std::vector<std::string>{};
    }
    // The texts of one kind of label over every relation line.
    std::vector<QString> labels(LabelKind kind) const {
        std::vector<QString> out;
        for (QGraphicsItem* item : activeView()->canvas().components())
            if (auto* line = dynamic_cast<links::LinkComponent*>(item); line != nullptr && line->relation() != nullptr)
                if (const QString text = line->labelText(kind); !text.isEmpty()) out.push_back(text);
        return out;
    }
    // Within the key and the non-key part of every box, the columns in name order.
    bool everyBoxListsItsColumnsByName() const {
        for (CnubixObjectComp* box : boxes()) {
            std::vector<std::string> part;
            std::string area;
            for (const std::string& row : shownRows(*box)) {
                const std::string rowArea = row.substr(0, row.find(':'));
                if (rowArea != "key" && rowArea != "nonkey") continue;
                if (rowArea != area) part.clear(), area = rowArea;
                part.push_back(row);
                if (!std::is_sorted(part.begin(), part.end())) return false;
            }
        }
        return true;
    }
    int undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return static_cast<int>(names.size());
    }

    QMenu* menu_ = nullptr;
};

struct ToggleCase {
    const char* name;
    int command;
    bool onColumnEntry;   // the property is the perspective's column entry's, not the diagram's
    std::uint32_t property;
    bool flag;            // a boolean switched over; else a number set to `stored`
    std::int16_t stored;
    const char* undoName;
    // What the window shows of it: true while the option is in effect.
    std::function<bool(DisplayCommands&)> shows;
};

std::int16_t valueOf(const opf::object* o, const ToggleCase& c) {
    return c.flag ? static_cast<std::int16_t>(nbx::NBXObject::boolProp(o, c.property, false))
                  : nbx::NBXObject::shortProp(o, c.property, 0);
}

TEST_F(DisplayCommands, EachToggleIsOneNamedChangeTheWindowFollowsAndUndoAndRedoTakeBack) {
    const std::vector<ToggleCase> cases = {
        {"table owner", dc::tableOwner, false, diagram_prop::display_table_owner, true, 0,
         "Change Diagram Display Table Owner",
         [](DisplayCommands& t) { return t.activeView()->canvas().options().displayTableOwner; }},
        {"table shadow", dc::tableShadow, false, diagram_prop::display_table_shadow, true, 0,
         "Change Diagram Display Table Shadow",
         [](DisplayCommands& t) { return t.activeView()->canvas().options().displayTableShadow; }},
        {"relation name", dc::relationName, false, diagram_prop::display_rel_name, true, 0,
         "Change Diagram Display Rel Name", [](DisplayCommands& t) { return !t.labels(LabelKind::Name).empty(); }},
        {"parent to child phrase", dc::parentToChildPhrase, false, diagram_prop::display_rel_parent_to_child_phrase,
         true, 0, "Change Diagram Display Rel Parent To Child Phrase",
         [](DisplayCommands& t) { return t.activeView()->canvas().options().displayRelParentToChildPhrase; }},
        {"child to parent phrase", dc::childToParentPhrase, false, diagram_prop::display_rel_child_to_parent_phrase,
         true, 0, "Change Diagram Display Rel Child To Parent Phrase",
         [](DisplayCommands& t) { return t.activeView()->canvas().options().displayRelChildToParentPhrase; }},
        {"primary-key columns only", dc::keyColumnsOnly, true, Def::display_columns_filter, false, 1,
         "Toggle Display PK Only",
         [](DisplayCommands& t) {
             const auto rows = t.customerRows();
             return std::none_of(rows.begin(), rows.end(), [](const std::string& row) { return row.starts_with("nonkey:"); });
         }},
        {"alphabetical", dc::alphabetical, true, Def::alphabetically, true, 0, "Change Displayed Child Type Alphabetically",
         [](DisplayCommands& t) { return t.everyBoxListsItsColumnsByName(); }},
        {"generation order", dc::generationOrder, true, Def::column_order, false, 1,
         "Change Displayed Child Type Column Order",
         [](DisplayCommands& t) { return !Def::logicalColumnSort(t.diagram()); }},
        {"foreign-key columns", dc::foreignKeyColumns, true, Def::display_fk_attributes, true, 0, "Toggle FK Display",
         [](DisplayCommands& t) { return nbx::NBXObject::boolProp(t.columns(), Def::display_fk_attributes, false); }},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        opf::object* holder = c.onColumnEntry ? columns() : diagram();
        ASSERT_NE(holder, nullptr);
        const std::int16_t before = valueOf(holder, c);
        QAction* offered = entry(c.command);
        ASSERT_NE(offered, nullptr);
        EXPECT_TRUE(offered->isCheckable());
        const bool checkedBefore = offered->isChecked();
        EXPECT_EQ(checkedBefore, before == (c.flag ? 1 : c.stored)) << "the mark says what the model holds";
        EXPECT_EQ(c.shows(*this), checkedBefore) << "the window shows what the mark says";
        const std::int16_t after = c.flag ? static_cast<std::int16_t>(before == 0) : c.stored;

        ASSERT_TRUE(choose(c.command));
        EXPECT_EQ(valueOf(holder, c), after);
        EXPECT_EQ(entry(c.command)->isChecked(), c.flag ? !checkedBefore : true);
        EXPECT_EQ(undoCount(), 1) << "one change";
        EXPECT_EQ(lastUndoName(), c.undoName);
        EXPECT_EQ(c.shows(*this), entry(c.command)->isChecked()) << "the window follows";
        diagramScreenshot(QStringLiteral("display-toggle-%1").arg(c.command));

        currentModel()->undo();
        settle();
        EXPECT_EQ(valueOf(holder, c), before);
        EXPECT_EQ(entry(c.command)->isChecked(), checkedBefore);
        EXPECT_EQ(c.shows(*this), checkedBefore) << "undo takes it back";
        currentModel()->redo();
        settle();
        EXPECT_EQ(valueOf(holder, c), after);
        EXPECT_EQ(c.shows(*this), entry(c.command)->isChecked()) << "redo brings it again";
        currentModel()->undo();
        settle();
        currentModel()->clear_history();
    }
}

// A second choice puts an option back as it was, in a change of its own.
TEST_F(DisplayCommands, ChosenTwiceAnOptionIsOffAgainInTwoChanges) {
    for (int command : {dc::tableShadow, dc::alphabetical, dc::foreignKeyColumns, dc::keyColumnsOnly}) {
        SCOPED_TRACE(command);
        const bool start = entry(command)->isChecked();
        ASSERT_TRUE(choose(command));
        EXPECT_NE(entry(command)->isChecked(), start);
        ASSERT_TRUE(choose(command));
        EXPECT_EQ(entry(command)->isChecked(), start);
        EXPECT_EQ(undoCount(), 2);
        currentModel()->undo();
        currentModel()->undo();
        settle();
        currentModel()->clear_history();
    }
}

TEST_F(DisplayCommands, PrimaryKeyColumnsOnlyTakesTheKeyFirstOrderAndLeavesItWhenTurnedOff) {
    ASSERT_TRUE(choose(dc::generationOrder));
    EXPECT_TRUE(entry(dc::generationOrder)->isChecked());
    EXPECT_FALSE(entry(dc::keyColumnsFirst)->isChecked());
    currentModel()->clear_history();

    ASSERT_TRUE(choose(dc::keyColumnsOnly));
    EXPECT_EQ(nbx::NBXObject::shortProp(columns(), Def::column_order, 0), 0);
    EXPECT_EQ(nbx::NBXObject::shortProp(columns(), Def::display_columns_filter, 0), 1);
    EXPECT_TRUE(entry(dc::keyColumnsFirst)->isChecked());
    EXPECT_FALSE(entry(dc::generationOrder)->isChecked());
    EXPECT_EQ(undoCount(), 1) << "the order and the filter in one change";

    ASSERT_TRUE(choose(dc::keyColumnsOnly));
    EXPECT_EQ(nbx::NBXObject::shortProp(columns(), Def::display_columns_filter, 0), 0);
    EXPECT_EQ(nbx::NBXObject::shortProp(columns(), Def::column_order, 0), 0) << "the order stays key-first";

    currentModel()->undo();
    currentModel()->undo();
    settle();
    EXPECT_EQ(nbx::NBXObject::shortProp(columns(), Def::column_order, 0), 1) << "one undo step puts the order back";
    EXPECT_EQ(nbx::NBXObject::shortProp(columns(), Def::display_columns_filter, 0), 0);
}

// Cardinality is a label only in IDEF1X and Barker; the other notations
// have no entry for it.
TEST_F(DisplayCommands, TheRelationMenuOffersCardinalityOnlyWhereTheNotationDrawsIt) {
    struct Case {
        std::int16_t notation;
        bool cardinality;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.notation);
        ASSERT_TRUE(nbx::NBXModel::setNotation(currentModel()->as_object(),
                                               static_cast<nbx::NBXModel::NOTATION>(c.notation)));
        settle();
        const auto texts = popupTexts("displayRelationMenu");
        EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("&Cardinality")), c.cardinality ? 1 : 0);
        EXPECT_EQ(texts.back(), QStringLiteral("&Properties"));
    }
}

TEST_F(DisplayCommands, TheTableAndColumnMenusNameTheDatabasesTypes) {
    const QMenu* built = menu();
    ASSERT_GE(built->actions().size(), 5);
    EXPECT_EQ(built->actions()[0]->text(), QStringLiteral("Display &Table"));
    EXPECT_EQ(built->actions()[1]->text(), QStringLiteral("Display &Column"));
    EXPECT_EQ(built->actions()[2]->text(), QStringLiteral("Display &Relation"));
    EXPECT_TRUE(built->actions()[3]->isSeparator());
    EXPECT_EQ(built->actions().back()->text(), QStringLiteral("&Properties"));
    EXPECT_EQ(popupTexts("displayTableMenu"),
              (std::vector<QString>{"&Schema", "&Shadow", "-", "&Contents", "&Default Font and Color"}));
    EXPECT_EQ(popupTexts("displayColumnMenu"),
              (std::vector<QString>{"PK/non-PK Order", "Generation Order", "&PK Columns Only", "-", "&FK Columns", "-",
                                    "&Alphabetical", "-", "&Contents", "&Default Font and Color"}));
    // The column popup as the user sees it: its marks follow the model.
    auto* columnMenu = menu()->findChild<QMenu*>(QStringLiteral("displayColumnMenu"));
    ASSERT_NE(columnMenu, nullptr);
    columnMenu->popup(frame().mapToGlobal(QPoint(300, 200)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(columnMenu));
    EXPECT_TRUE(columnMenu->grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/display-column-menu.png"));
    columnMenu->hide();
}

// The property-browser entries: what the pane then shows, on which page.
TEST_F(DisplayCommands, ThePropertyEntriesShowTheDisplaySettingInThePropertyBrowser) {
    QDockWidget* pane = frame().propertyBrowserPane();
    ASSERT_NE(pane, nullptr);
    const opf::object* theme = nbx::diagrams::NBXDiagramFigures::theme(diagram());
    struct Case {
        int command;
        const opf::object* shown;
    };
    const std::vector<Case> cases = {
        {dc::diagramProperties, diagram()},
        {dc::relationDisplayProperties, diagram()},
        {dc::diagramPage, diagram()},
        {dc::headerGraphics, diagram()},
        {dc::tableContents, Def::currentPerspective(diagram())},
        {dc::columnContents, Def::currentPerspective(diagram())},
        {dc::tableFontAndColor, nbx::diagrams::NBXDiagramFigures::templateForObjectType(theme, nbx::meta_type::table)},
        {dc::columnFontAndColor,
         nbx::diagrams::NBXDiagramFigures::templateForObjectType(theme, nbx::meta_type::column)},
    };
    CnubixObjectComp* customer = boxNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_NE(c.shown, nullptr);
        activeView()->canvas().clearSelection();
        customer->setSelected(true);
        settle();
        pane->hide();
        runPropertyCommand(frame(), *activeView(), c.command);
        settle();
        EXPECT_TRUE(pane->isVisible());
        EXPECT_EQ(frame().observedSelection(), (std::vector<opf::object*>{const_cast<opf::object*>(c.shown)}));
        EXPECT_TRUE(customer->isSelected()) << "the diagram's selection stays";
    }
    screenshot("display-relation-properties");
}

}  // namespace
}  // namespace qm::diagram::testing
