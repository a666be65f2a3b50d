// The Property Browser's path after a rename in the program's window: typed
// in the box's in-place editor or in the Table page's Name field, left by
// Return, Tab or a click elsewhere, to a longer and to a shorter name, and
// each undone, the path buttons show the new name whole and stand where a
// path made afresh for the same objects puts them, the history box beside
// them, the pane as wide as before.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QGraphicsItem>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <vector>

#include "core/canvas_model.h"
#include "core/object_box.h"
#include "diagram_view.h"
#include "documents/child_frame.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "page_driving.h"
#include "relational/table_page.h"
#include "selection/selection_request.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using pages::testing::Leave;
using pages::testing::pageOf;

// What the path line shows: each button's text and place, and the history
// box's place, in the bar; the pane's width.
struct PathLook {
    QStringList texts;
    std::vector<QRect> places;
    QRect history;
    int paneWidth = 0;
    bool operator==(const PathLook&) const = default;
};

std::string describe(const PathLook& look) {
    std::string out;
    for (std::size_t at = 0; at < look.places.size(); ++at) {
        const QRect& r = look.places[at];
        out += look.texts.value(static_cast<int>(at)).toStdString() + " at " + std::to_string(r.x()) + "," +
               std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" + std::to_string(r.height()) + "; ";
    }
    const QRect& h = look.history;
    return out + "history at " + std::to_string(h.x()) + "," + std::to_string(h.y()) + " " +
           std::to_string(h.width()) + "x" + std::to_string(h.height()) + "; pane " + std::to_string(look.paneWidth);
}

class PathAfterRenameTest : public shell::testing::WindowTest {
protected:
    pages::CnubixPropEditControlBar& bar() const {
        auto* found = dynamic_cast<pages::CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(found, nullptr);
        return *found;
    }
    diagram::CnubixView* activeView() const {
        const shell::CnubixDoc* document = frame().documents().activeDocument();
        QMdiSubWindow* window = document != nullptr ? document->frame() : nullptr;
        return window != nullptr ? qobject_cast<diagram::CnubixView*>(window->widget()) : nullptr;
    }

    // Until every layout has placed what it holds: a request handed up
    // from the fenced content to the pane and the window takes one pass of
    // the event loop per level, and the window system's events of a pass
    // under load may come in between.
    static void settle() {
        for (int i = 0; i < 12; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
    }
    PathLook look() const {
        settle();
        PathLook out;
        for (QWidget* w : bar().pathButtons()) {
            auto* button = qobject_cast<QToolButton*>(w);
            EXPECT_NE(button, nullptr);
            if (button == nullptr) continue;
            out.texts << button->text();
            out.places.emplace_back(button->mapTo(&bar(), QPoint(0, 0)), button->size());
            EXPECT_TRUE(button->isVisible()) << button->text().toStdString();
            EXPECT_GE(button->width(), button->sizeHint().width()) << "the text is cut: " << button->text().toStdString();
        }
        out.history = QRect(bar().history()->mapTo(&bar(), QPoint(0, 0)), bar().history()->size());
        out.paneWidth = frame().propertyBrowserPane()->width();
        return out;
    }
    // The same objects selected again after others: their path made afresh.
    PathLook freshLook() {
        const std::vector<opf::object*> edited = bar().editedObjects();
        EXPECT_FALSE(edited.empty());
        clickObjectPath({"Table", "CUSTOMER"});
        settle();
        EXPECT_NE(bar().editedObjects(), edited) << "another object in between";
        frame().SelectObjects(shell::singleObjectRequest(edited));
        settle();
        return look();
    }

    // The table's name typed into the Table page's Name field and left as asked.
    void renameOnPage(const QString& name, Leave leave) {
        auto* page = pageOf<pages::CPPTable>(frame(), "Table");
        ASSERT_NE(page, nullptr);
        auto* field = qobject_cast<QLineEdit*>(page->control(pages::control::name));
        ASSERT_NE(field, nullptr);
        pages::testing::typeAndLeave(frame(), field, name, leave, objectsTree());
        settle();
    }
    // A point of the viewport on no figure, for a click that leaves the editor.
    QPoint emptyPoint(diagram::CnubixView& view) const {
        for (int y = 4; y < view.viewport()->height(); y += 16)
            for (int x = 4; x < view.viewport()->width(); x += 16)
                if (view.items(QPoint(x, y)).isEmpty()) return {x, y};
        ADD_FAILURE() << "the viewport has no empty point";
        return {};
    }
    // The table's name typed into its box's in-place editor and left as asked.
    void renameOnBox(opf::object* table, const QString& name, Leave leave) {
        diagram::CnubixView* view = activeView();
        ASSERT_NE(view, nullptr);
        auto* box = dynamic_cast<diagram::CnubixObjectComp*>(view->canvas().componentForModelObject(table));
        ASSERT_NE(box, nullptr);
        view->ensureVisible(box, 10, 10);
        settle();
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        // Away from the box first: the click selects it, Return opens its name.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, emptyPoint(*view));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->mapFromScene(box->sceneBoundingRect().topLeft() + QPointF(30, 8)));
        settle();
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : view->viewport(),
                        Qt::Key_Return);
        QLineEdit* editor = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return (editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr &&
                   view->isAncestorOf(editor);
        }));
        editor->selectAll();
        QTest::keyClicks(editor, name);
        switch (leave) {
        case Leave::returnKey: QTest::keyClick(editor, Qt::Key_Return); break;
        case Leave::tab: QTest::keyClick(editor, Qt::Key_Tab); break;
        // Elsewhere on the table's own row in the explorer: it stays selected.
        default: clickObjectPath({"Table", QString::fromStdString(opf::object_name(table))}); break;
        }
        settle();
        // Tab goes on to the name of the box's next row: the column, selected
        // now with the table on its path; Escape leaves that one as it is.
        if (auto* next = qobject_cast<QLineEdit*>(QApplication::focusWidget()); next != nullptr && view->isAncestorOf(next))
            QTest::keyClick(next, Qt::Key_Escape);
        settle();
    }
    void undo() {
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
        settle();
    }
};

TEST_F(PathAfterRenameTest, ARenamedPathShowsItsButtonsWholeWhereAFreshPathPutsThemAndSoDoesItsUndo) {
    start({examplePath("orders-postgresql.nbx")});
    frame().propertyBrowserPane()->show();
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    ASSERT_NE(activeView(), nullptr) << "the model opens with its diagram";
    const QString longer = "ORDERS_OF_EVERY_CUSTOMER_WITH_A_NAME_FAR_LONGER_THAN_THE_PANE_IS_WIDE";
    struct Case {
        const char* what;
        bool onBox;  // the in-place editor; else the Name field
        QString name;
        Leave leave;
    };
    const Case cases[] = {
        {"a longer name on the box, left by Return", true, longer, Leave::returnKey},
        {"a shorter name on the box, left by Tab", true, "O", Leave::tab},
        {"a longer name on the box, left by a click", true, longer, Leave::click},
        {"a longer name in the Name field, left by Return", false, longer, Leave::returnKey},
        {"a shorter name in the Name field, left by Tab", false, "O", Leave::tab},
        {"a shorter name in the Name field, left by a click", false, "O", Leave::click},
    };
    int shot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.onBox) {
            renameOnBox(orders, c.name, c.leave);
        } else {
            clickObjectPath({"Table", "ORDERS"});
            settle();
            renameOnPage(c.name, c.leave);
        }
        ASSERT_EQ(QString::fromStdString(opf::object_name(orders)), c.name);
        ASSERT_FALSE(bar().pathButtons().empty());
        const PathLook renamed = look();
        // The table is the path's first step (a Tab on the box selects its next row).
        EXPECT_EQ(renamed.texts.front(), c.name);
        screenshot(QString("path-after-rename-%1").arg(++shot));
        const PathLook fresh = freshLook();
        EXPECT_EQ(renamed, fresh) << "renamed: " << describe(renamed) << "\nfresh:   " << describe(fresh);

        undo();
        ASSERT_EQ(opf::object_name(orders), "ORDERS");
        const PathLook undone = look();
        EXPECT_EQ(undone.texts.front(), "ORDERS");
        const PathLook freshUndone = freshLook();
        EXPECT_EQ(undone, freshUndone) << "undone: " << describe(undone) << "\nfresh:  " << describe(freshUndone);
    }
}

// A rename of an owner on the path, the table of the selected column, and
// its undo: the table's button takes the name whole and the column's button
// moves beside it as a fresh path puts it.
TEST_F(PathAfterRenameTest, AnOwnerRenamedOnThePathMovesTheButtonsAfterItAsAFreshPathDoes) {
    start({examplePath("orders-postgresql.nbx")});
    frame().propertyBrowserPane()->show();
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    const QString column = rowsUnder({"Table", "ORDERS", "Columns"}).value(0);
    ASSERT_FALSE(column.isEmpty());
    clickObjectPath({"Table", "ORDERS", "Columns", column});
    settle();
    ASSERT_EQ(look().texts, (QStringList{"ORDERS", column}));
    for (const std::string name : {"ORDERS_OF_EVERY_CUSTOMER_WITH_A_LONG_NAME", "O"}) {
        SCOPED_TRACE(name);
        {
            // As a script or the explorer's rename writes it.
            opf::transaction_object change(currentModel(), "Change Table Name");
            ASSERT_TRUE(orders->set_property(1, opf::string_property(name)));
            ASSERT_TRUE(change.commit());
        }
        const PathLook renamed = look();
        EXPECT_EQ(renamed.texts, (QStringList{QString::fromStdString(name), column}));
        const PathLook fresh = freshLook();
        EXPECT_EQ(renamed, fresh) << "renamed: " << describe(renamed) << "\nfresh:   " << describe(fresh);
        undo();
        const PathLook undone = look();
        EXPECT_EQ(undone.texts, (QStringList{"ORDERS", column}));
        const PathLook freshUndone = freshLook();
        EXPECT_EQ(undone, freshUndone) << "undone: " << describe(undone) << "\nfresh:  " << describe(freshUndone);
    }
}

}  // namespace
}  // namespace qm::program
