// Go To in Diagram in the program's whole window: from an item of the Model
// Objects tree (its menu entry, Ctrl+T, or Auto Go To In Diagram) to the
// symbol of its table, view or relation in the active diagram, selected and
// centred in the view; offered only where the active diagram shows one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QGraphicsItem>
#include <QLineF>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QDockWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "core/canvas_model.h"
#include "diagram_view.h"
#include "documents/child_frame.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "explorer/explorer_context_menu.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "go_to_dialog.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model_subsets.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using diagram::CnubixView;
using shell::testing::WindowTest;

const QString kGoToEntry = "&Go To in Diagram\tCtrl+t";

class ProgramGoToTest : public WindowTest {
protected:
    // The diagram window worked in last, whatever has the focus now.
    CnubixView* activeView() const {
        const shell::CnubixDoc* document = frame().documents().activeDocument();
        QMdiSubWindow* window = document != nullptr ? document->frame() : nullptr;
        return window != nullptr ? qobject_cast<CnubixView*>(window->widget()) : nullptr;
    }
    // The box (or line) that shows the model object in the view.
    static QGraphicsItem* symbolOf(const CnubixView& view, const opf::object* shown) {
        for (QGraphicsItem* item : view.canvas().components())
            if (nbx::diagrams::NBXDiagramFigures::modelObject(view.canvas().drawableForComponent(item)) == shown)
                return item;
        return nullptr;
    }
    static double distanceFromCentre(const CnubixView& view, const QGraphicsItem& symbol) {
        const QPointF centre = view.mapToScene(view.viewport()->rect().center());
        return QLineF(centre, symbol.sceneBoundingRect().center()).length();
    }
    // Zoomed in and scrolled to the far corner, away from every symbol.
    static void lookAway(CnubixView& view) {
        view.setMagnification(200);
        view.centerOn(view.sceneRect().bottomRight());
        QApplication::processEvents();
    }
    QModelIndex itemAt(const QStringList& path) const {
        const QAbstractItemModel& model = *objectsTree()->model();
        QModelIndex at;
        for (const QString& name : path) {
            QModelIndex next;
            for (int row = 0; row < model.rowCount(at) && !next.isValid(); ++row)
                if (model.index(row, 0, at).data().toString() == name) next = model.index(row, 0, at);
            at = next;
            if (!at.isValid()) return {};
        }
        return at;
    }
    // What an item's menu showed: its entries, and those of its "&Go To" submenu.
    struct ShownMenu {
        QStringList entries;
        QStringList goTo;
    };
    // Right-clicks the item as the user does and clicks the entry of that
    // text, in the menu or, through a click on "&Go To", in its submenu (else
    // closes the menus); answers the entries shown.
    ShownMenu chooseInItemMenu(const QStringList& path, const QString& entry) {
        clickObjectPath(path);
        QTreeView* tree = objectsTree();
        const QRect rect = tree->visualRect(itemAt(path));
        ShownMenu shown;
        QMenu* top = nullptr;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || menu == top) return;
            const bool submenu = top != nullptr;
            if (!submenu) top = menu;
            QAction* chosen = nullptr;
            QAction* goTo = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator()) continue;
                (submenu ? shown.goTo : shown.entries) << action->text();
                if (action->text() == entry) chosen = action;
                if (!submenu && action->menu() != nullptr && action->text() == "&Go To") goTo = action;
            }
            if (chosen == nullptr && goTo != nullptr) {
                // The submenu opens under the click; the next poll finds it.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(goTo).center());
                return;
            }
            poll.stop();
            if (chosen != nullptr) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
            } else {
                if (submenu) menu->close();
                top->close();
            }
        });
        poll.start();
        QContextMenuEvent request(QContextMenuEvent::Mouse, rect.center(),
                                  tree->viewport()->mapToGlobal(rect.center()));
        QApplication::sendEvent(tree->viewport(), &request);
        poll.stop();
        QApplication::processEvents();
        return shown;
    }
    // A new model subset, its diagram's window made the active one.
    CnubixView* activateNewSubsetDiagram(const std::string& name) {
        opf::framework& framework = opf::framework::instance();
        {
            opf::transaction_object change(currentModel(), "Create Model Subset");
            opf::object* subset = framework.create_object(nbx::meta_type::model_subset, currentModel()->as_object());
            if (subset == nullptr || !subset->set_property(opf::property_id::name, opf::string_property(name)) ||
                !change.commit())
                return nullptr;
        }
        QApplication::processEvents();
        for (QMdiSubWindow* window : frame().mdiArea()->subWindowList()) {
            auto* view = qobject_cast<CnubixView*>(window->widget());
            const opf::object* subset =
                view != nullptr ? view->modelView()->owner(nbx::meta_type::model_subset) : nullptr;
            if (subset == nullptr || opf::object_name(subset) != name) continue;
            frame().mdiArea()->setActiveSubWindow(window);
            QApplication::processEvents();
            return view;
        }
        return nullptr;
    }
};

TEST_F(ProgramGoToTest, TheItemMenuGoesToTheSymbolOfATableARelationAColumnsTableOrNothing) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    enum class Symbol { none, itself, itsTable };
    struct Case {
        QStringList path;
        Symbol symbol;  // whose symbol is shown: none (no entry), the item's object, its table
        // The "&Go To" submenu: the object's parent and child, "In &Diagram" first; empty: none.
        QStringList goTo;
    };
    const QString inDiagram = "In &Diagram\tCtrl+t";
    const Case cases[] = {
        {{"Table", "ORDERS"}, Symbol::itself, {inDiagram, "&Parent: CUSTOMER\tCtrl+9"}},
        {{"Table", "CUSTOMER"}, Symbol::itself, {inDiagram, "&Child: ORDERS\tCtrl+0"}},
        {{"Table", "ORDERS", "Columns", "ORDERED_ON"}, Symbol::itsTable, {}},
        {{"Table", "ORDERS", "Relations", "Relation_1"}, Symbol::itself,  // its line
         {inDiagram, "&Parent: CUSTOMER\tCtrl+9", "&Child: ORDERS\tCtrl+0"}},
        {{"Table", "ORDERS", "Indexes"}, Symbol::none, {}},  // a category
        {{"Table"}, Symbol::none, {}},                        // a list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.join('/').toStdString());
        lookAway(*view);
        const bool inSubmenu = !c.goTo.isEmpty();
        const ShownMenu shown = chooseInItemMenu(c.path, inSubmenu ? inDiagram : kGoToEntry);
        const QStringList& entries = shown.entries;
        ASSERT_FALSE(entries.isEmpty()) << "the item's menu was shown";
        if (c.symbol == Symbol::none) {
            EXPECT_FALSE(entries.contains(kGoToEntry)) << entries.join(", ").toStdString();
            EXPECT_FALSE(entries.contains("&Go To")) << entries.join(", ").toStdString();
            continue;
        }
        if (inSubmenu) {
            EXPECT_EQ(entries.back(), "&Go To") << "the last entry";
            EXPECT_EQ(shown.goTo, c.goTo);
            EXPECT_FALSE(entries.contains(kGoToEntry));
        } else {
            EXPECT_EQ(entries.back(), kGoToEntry) << "the last entry";
        }
        const opf::object* item = frame().modelExplorer()->objectsModel()->objectAt(itemAt(c.path));
        ASSERT_NE(item, nullptr);
        QGraphicsItem* symbol = symbolOf(*view, c.symbol == Symbol::itsTable ? item->owner() : item);
        ASSERT_NE(symbol, nullptr);
        EXPECT_TRUE(symbol->isSelected());
        const QRectF seen = view->mapToScene(view->viewport()->rect()).boundingRect();
        EXPECT_TRUE(seen.contains(symbol->sceneBoundingRect().center())) << "the symbol is in view";
        EXPECT_LT(distanceFromCentre(*view, *symbol), 40.0) << "and in its middle";
        if (c.symbol == Symbol::itsTable) screenshot("program-go-to-in-diagram-from-a-column");
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(ProgramGoToTest, CtrlTGoesFromTheSelectedItemOnlyWhereTheActiveDiagramShowsIt) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* first = activeView();
    ASSERT_NE(first, nullptr);
    clickObjectPath({"Table", "PRODUCT"});
    lookAway(*first);
    QGraphicsItem* box = symbolOf(*first, tableNamed("PRODUCT"));
    ASSERT_NE(box, nullptr);
    const double away = distanceFromCentre(*first, *box);
    ASSERT_GT(away, 100.0) << "the view looks away from the box";
    // The keys go to the window the user works in.
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    // With the focus in the explorer, where the user picked the table.
    objectsTree()->setFocus();
    QTest::keyClick(objectsTree(), Qt::Key_T, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_LT(distanceFromCentre(*first, *box), 40.0) << "Ctrl+T centred the box";
    EXPECT_TRUE(box->isSelected());

    // A diagram that shows no table: neither the entry nor the key moves anything.
    CnubixView* empty = activateNewSubsetDiagram("Nothing Shown");
    ASSERT_NE(empty, nullptr);
    ASSERT_EQ(activeView(), empty);
    lookAway(*empty);
    const QPointF before = empty->mapToScene(empty->viewport()->rect().center());
    const ShownMenu shown = chooseInItemMenu({"Table", "PRODUCT"}, kGoToEntry);
    EXPECT_FALSE(shown.entries.contains(kGoToEntry));
    EXPECT_FALSE(shown.goTo.contains("In &Diagram\tCtrl+t"));
    QTest::keyClick(objectsTree(), Qt::Key_T, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(empty->mapToScene(empty->viewport()->rect().center()), before);
    EXPECT_EQ(activeView(), empty) << "the active window stays";
}

TEST_F(ProgramGoToTest, AutoGoToCentresEachSelectedItemAndLeavesWhatTheTreeListsAlone) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    frame().modelExplorer()->contextMenu()->run(shell::explorer_command::autoGoTo);
    for (const char* table : {"CUSTOMER", "ORDERS", "PRODUCT"}) {
        SCOPED_TRACE(table);
        lookAway(*view);
        clickObjectPath({"Table", QString() + table});
        QApplication::processEvents();
        QGraphicsItem* box = symbolOf(*view, tableNamed(table));
        ASSERT_NE(box, nullptr);
        EXPECT_LT(distanceFromCentre(*view, *box), 40.0);
    }
    // Auto Go To lists every object still, whatever diagram is active; the
    // active diagram's objects alone are an option of their own.
    EXPECT_FALSE(frame().modelExplorer()->contextMenu()->showsActiveDiagramObjectsOnly());
    ASSERT_NE(activateNewSubsetDiagram("Nothing Shown"), nullptr);
    EXPECT_EQ(rowsUnder({"Table"}), (QStringList{"CUSTOMER", "ORDERS", "PRODUCT"}));
    frame().modelExplorer()->contextMenu()->run(shell::explorer_command::activeDiagramObjectsOnly);
    EXPECT_EQ(rowsUnder({"Table"}), QStringList());
    frame().mdiArea()->setActiveSubWindow(frame().mdiArea()->subWindowList().front());
    QApplication::processEvents();
    EXPECT_EQ(rowsUnder({"Table"}), (QStringList{"CUSTOMER", "ORDERS", "PRODUCT"}));
    frame().modelExplorer()->contextMenu()->run(shell::explorer_command::activeDiagramObjectsOnly);
    // Turned off: the option stays as it is.
    frame().modelExplorer()->contextMenu()->run(shell::explorer_command::autoGoTo);
    EXPECT_FALSE(frame().modelExplorer()->contextMenu()->autoGoesToDiagram());
    ASSERT_NE(activateNewSubsetDiagram("Still Nothing"), nullptr);
    EXPECT_EQ(rowsUnder({"Table"}), (QStringList{"CUSTOMER", "ORDERS", "PRODUCT"}));
}

// A double click on a table (or a column) that the active diagram does not
// show brings up the diagram of a subset that holds it, centred on its box,
// and the Property Browser; on one the active diagram shows, that diagram is
// centred on it.
TEST_F(ProgramGoToTest, ADoubleClickedTableGoesToADiagramThatShowsIt) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* first = activeView();
    ASSERT_NE(first, nullptr);
    struct Case {
        QStringList path;
        const char* table;  // whose box is centred
    };
    const Case cases[] = {
        {{"Table", "CUSTOMER"}, "CUSTOMER"},
        {{"Table", "ORDERS", "Columns", "ORDERED_ON"}, "ORDERS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.join('/').toStdString());
        for (const bool onActive : {true, false}) {
            SCOPED_TRACE(onActive ? "the active diagram shows it" : "another diagram is active");
            frame().propertyBrowserPane()->hide();
            if (onActive) {
                frame().mdiArea()->setActiveSubWindow(frame().mdiArea()->subWindowList().front());
                QApplication::processEvents();
            } else {
                ASSERT_NE(activateNewSubsetDiagram(std::string("Nothing Shown ") + c.table), nullptr);
            }
            lookAway(*first);
            clickObjectPath(c.path);
            QTreeView* tree = objectsTree();
            const QRect rect = tree->visualRect(itemAt(c.path));
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
            QApplication::processEvents();
            EXPECT_EQ(activeView(), first) << "the diagram of the subset that holds it";
            QGraphicsItem* box = symbolOf(*first, tableNamed(c.table));
            ASSERT_NE(box, nullptr);
            EXPECT_LT(distanceFromCentre(*first, *box), 40.0) << "centred on its box";
            EXPECT_TRUE(frame().propertyBrowserPane()->isVisible());
        }
    }
    screenshot("program-double-click-goes-to-diagram");
}

// A table picked in the explorer while the user works in the window (the
// explorer has the focus, the diagram's window is not the area's active one)
// is selected on the diagram worked in last.
TEST_F(ProgramGoToTest, ATablePickedInTheExplorerIsSelectedOnTheDiagramWorkedInLast) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    for (const char* table : {"ORDERS", "CUSTOMER"}) {
        SCOPED_TRACE(table);
        clickObjectPath({"Table", QString() + table});
        QApplication::processEvents();
        ASSERT_TRUE(objectsTree()->hasFocus());
        QGraphicsItem* box = symbolOf(*view, tableNamed(table));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isSelected());
        EXPECT_EQ(view->canvas().selectedItems().size(), 1) << "that box alone";
    }
}

// "Go To In Diagram" (Ctrl+G in a diagram window): the subset's objects by
// name; typing a prefix selects the first match in any case (further
// letters keep a match, a prefix not found changes nothing, the search
// wraps to the top, the minus key types "_", a pause starts anew); OK
// selects and centres the chosen symbol; Cancel moves nothing.
TEST_F(ProgramGoToTest, CtrlGListsTheDiagramsObjectsAndGoesToTheOneTyped) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    // Two more tables of the diagram whose names share a beginning with others.
    opf::model* m = currentModel();
    {
        opf::transaction_object change(m, "Add Tables");
        for (const char* name : {"CUSTOMER_NOTE", "ORDER_LINE"}) {
            opf::object* t = opf::framework::instance().create_object(nbx::meta_type::table, m->as_object());
            ASSERT_NE(t, nullptr);
            ASSERT_TRUE(t->set_property(1, opf::string_property(name)));
            ASSERT_TRUE(nbx::NBXModelSubsets::addObject(view->modelView()->owner(0), t));
        }
        ASSERT_TRUE(change.commit());
    }
    QApplication::processEvents();
    lookAway(*view);
    QGraphicsItem* box = symbolOf(*view, tableNamed("ORDER_LINE"));
    ASSERT_NE(box, nullptr);
    ASSERT_GT(distanceFromCentre(*view, *box), 100.0);

    // Typed one after another; "." is a pause of more than a second.
    struct Typing {
        const char* keys;
        const char* selected;
    };
    const Typing kTyping[] = {
        {"cu", "CUSTOMER"},
        {"s", "CUSTOMER"},            // still a match: the choice stays
        {"tomer-", "CUSTOMER_NOTE"},  // the minus key is an underscore
        {"x", "CUSTOMER_NOTE"},       // no match: the selection stays
        {".p", "PRODUCT"},            // a pause: a new prefix
        {".o", "ORDERS"},             // past every match: from the top
        {"rder-", "ORDER_LINE"},
    };
    auto keyOf = [](char k) {
        if (k == '-') return Qt::Key_Minus;
        return static_cast<Qt::Key>(Qt::Key_A + (k - 'a'));
    };
    auto goToDialog = [](QDialog& dialog) {
        auto* goTo = dynamic_cast<diagram::GoToInDiagram*>(&dialog);
        EXPECT_NE(goTo, nullptr) << dialog.metaObject()->className();
        return goTo;
    };
    QStringList listed;
    answerNext([&](QDialog& dialog) {
        diagram::GoToInDiagram* goTo = goToDialog(dialog);
        if (goTo == nullptr) return static_cast<int>(QDialog::Rejected);
        EXPECT_EQ(goTo->windowTitle(), "Go To In Diagram");
        QComboBox* objects = goTo->findChild<QComboBox*>("goToObjects");
        if (objects == nullptr) return static_cast<int>(QDialog::Rejected);
        for (int i = 0; i < objects->count(); ++i) listed << objects->itemText(i);
        EXPECT_EQ(objects->currentIndex(), -1) << "nothing chosen at first";
        for (const Typing& t : kTyping) {
            for (const char* k = t.keys; *k != 0; ++k) {
                if (*k == '.')
                    EXPECT_TRUE(QTest::qWaitFor([&] { return goTo->typedPrefix().isEmpty(); }, 3000));
                else
                    QTest::keyClick(objects, keyOf(*k));
            }
            EXPECT_EQ(objects->currentText().toStdString(), t.selected) << "after " << t.keys;
        }
        QDir().mkpath(QM_SCREENSHOT_DIR);
        EXPECT_TRUE(goTo->grab().save(QString(QM_SCREENSHOT_DIR) + "/go-to-in-diagram.png"));
        goTo->accept();
        return goTo->QDialog::result();
    });
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_G, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(listed, (QStringList{"CUSTOMER", "CUSTOMER_NOTE", "ORDERS", "ORDER_LINE", "PRODUCT"}))
        << listed.join(',').toStdString();
    EXPECT_LT(distanceFromCentre(*view, *box), 40.0) << "OK centred the chosen box";
    EXPECT_TRUE(box->isSelected());

    // Cancel, and OK without a choice, leave the view where it is.
    lookAway(*view);
    const QPointF before = view->mapToScene(view->viewport()->rect().center());
    answerNext([&](QDialog& dialog) {
        diagram::GoToInDiagram* goTo = goToDialog(dialog);
        if (goTo != nullptr) QTest::keyClick(goTo->findChild<QComboBox*>("goToObjects"), Qt::Key_P);
        return static_cast<int>(QDialog::Rejected);
    });
    answerNext([&](QDialog& dialog) {
        diagram::GoToInDiagram* goTo = goToDialog(dialog);
        if (goTo != nullptr) goTo->accept();
        return dialog.result();
    });
    for (int twice = 0; twice < 2; ++twice) {
        QTest::keyClick(view, Qt::Key_G, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(view->mapToScene(view->viewport()->rect().center()), before);
    }
}

struct PrefixCase {
    const char* prefix;
    const char* candidate;
    std::size_t n;
    bool matches;
};

TEST(GoToPrefix, MatchesPrefixNoCaseComparesTheFirstNCharactersOfBoth) {
    const PrefixCase kCases[] = {
        {"AB", "abc", 2, true}, {"AB", "a", 2, false},       {"a", "ABC", 2, false},        {"", "", 0, true},
        {"xy", "z", 0, true},   {"Cu_", "CU_NOTE", 3, true}, {"cux", "customer", 3, false},
    };
    for (const PrefixCase& c : kCases)
        EXPECT_EQ(diagram::matchesPrefixNoCase(QString::fromLatin1(c.prefix), QString::fromLatin1(c.candidate), static_cast<int>(c.n)), c.matches)
            << c.prefix << " / " << c.candidate << " / " << c.n;
}

}  // namespace
}  // namespace qm::program
