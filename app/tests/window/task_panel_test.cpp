// The Shortcuts pane: its default groups from the table, the first open;
// an item runs its command and is enabled as the command is; the Window
// command shows and hides the pane; the context menu of an item and of a
// group, and what each of its entries does; dragging an item.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "frame/task_panel.h"
#include "results/model_validation.h"
#include "results/result_panes.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class TaskPanelTest : public WindowTest {
protected:
    QDockWidget& pane() const { return *frame().findChild<QDockWidget*>("taskPanelPane"); }
    TaskPanel& panel() const { return *frame().findChild<TaskPanel*>("taskPanel"); }
    void showPane() const {
        pane().show();
        pane().raise();
        QApplication::processEvents();
    }

    // Right-clicks the widget as the user does; answers the menu that opened.
    // The panel itself is clicked below its groups.
    QMenu* rightClick(QWidget* target) const {
        EXPECT_NE(target, nullptr);
        if (target == nullptr) return nullptr;
        const QPoint at(4, target == &panel() ? target->height() - 2 : target->height() / 2);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr) << "no menu opened";
        if (menu != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        }
        return menu;
    }
    // The menu's entries: text, " [x]" when checked, " (off)" when disabled.
    static QStringList entries(const QMenu& menu) {
        QStringList texts;
        for (const QAction* entry : menu.actions())
            texts << entry->text() + (entry->isChecked() ? " [x]" : "") + (entry->isEnabled() ? "" : " (off)");
        return texts;
    }
    // The entries of the widget's menu (closed again).
    QStringList menuOf(QWidget* target) const {
        QMenu* menu = rightClick(target);
        if (menu == nullptr) return {};
        const QStringList texts = entries(*menu);
        menu->close();
        return texts;
    }
    // Right-clicks the widget and clicks the menu's entry of that text.
    void choose(QWidget* target, const QString& text) {
        QMenu* menu = rightClick(target);
        ASSERT_NE(menu, nullptr);
        QAction* chosen = nullptr;
        for (QAction* entry : menu->actions())
            if (entry->text() == text) chosen = entry;
        ASSERT_NE(chosen, nullptr) << text.toStdString();
        ASSERT_TRUE(chosen->isEnabled()) << text.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        QApplication::processEvents();
    }
    // Types the caption into the rename editor and ends with the key.
    void typeRename(const QString& text, Qt::Key end = Qt::Key_Return) const {
        QLineEdit* editor = panel().renameEditor();
        ASSERT_NE(editor, nullptr) << "no rename started";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        if (!text.isEmpty()) QTest::keyClicks(editor, text);
        if (text.isEmpty()) QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, end);
        QApplication::processEvents();
    }
    QToolButton* header(int group) const { return panel().groupHeader(group); }
    QToolButton* link(int group, int position) const { return panel().itemAt(group, position); }
    std::vector<int> itemIds(int group) const {
        std::vector<int> ids;
        for (const TaskPanelItem& entry : panel().content()[static_cast<std::size_t>(group)].items)
            ids.push_back(entry.id);
        return ids;
    }
    QStringList groupCaptions() const {
        QStringList captions;
        for (const TaskPanelGroup& group : panel().content()) captions << group.caption;
        return captions;
    }
    // Opens every group, so that every link can be clicked.
    void openAllGroups() const {
        for (int g = 0; g < panel().groupCount(); ++g) panel().expandGroup(g);
        QApplication::processEvents();
    }
    // Drags the link with the left button as the user does and lets it go at
    // that point of the widget `over`.
    static void drag(QWidget* link, QWidget* over, QPoint at) {
        ASSERT_TRUE(link != nullptr && over != nullptr);
        // The drop finds its window by the point on the screen: it must be in view.
        for (QWidget* up = over->parentWidget(); up != nullptr; up = up->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) scroll->ensureWidgetVisible(over, 0, 0);
        QApplication::processEvents();
        const QPoint grip = link->rect().center();
        QTest::mousePress(link, Qt::LeftButton, {}, grip);
        // The drag runs an event loop of its own until the button goes up.
        bool letGo = false;
        QTimer release;
        release.setSingleShot(true);
        QObject::connect(&release, &QTimer::timeout, [&] {
            QTest::mouseMove(over, at);
            QTest::mouseMove(over, at + QPoint(0, 1));
            QTest::mouseMove(over, at);
            QTest::mouseRelease(over, Qt::LeftButton, {}, at);
            letGo = true;
        });
        release.start(50);
        QTest::mouseMove(link, grip + QPoint(QApplication::startDragDistance() + 4, 0));
        release.stop();
        if (!letGo) QTest::mouseRelease(link, Qt::LeftButton, {}, grip);
        EXPECT_TRUE(letGo) << "no drag started";
        QApplication::processEvents();
    }
    // The point of a link's upper or lower half.
    static QPoint upperHalf(const QWidget* w) { return {w->width() / 2, w->height() / 4}; }
    static QPoint lowerHalf(const QWidget* w) { return {w->width() / 2, w->height() * 3 / 4}; }
};

TEST_F(TaskPanelTest, TheDefaultGroupsShowTheirItemsWithCaptionAndTip) {
    start({examplePath("orders-postgresql.nbx")});
    showPane();
    ASSERT_EQ(panel().groupCount(), 4);
    const QStringList titles{"Modeling", "Graphics", "Database", "Modeling"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(panel().groupHeader(i)->text(), titles[i]);
        EXPECT_EQ(panel().groupHeader(i)->isChecked(), i == 0) << "only the first group starts open";
    }
    struct Item {
        int group;
        int id;
        const char* caption;
        const char* tip;
    };
    const Item items[] = {
        {0, command::task::validateModel, "Validate Model", "Validate Model"},
        {1, command::task::autoLayoutDiagram, "Auto Re-Arrange All Tables in Diagram", "Auto-Layout Diagram"},
        {2, command::task::compareWithDatabase, "Compare Current Model With Database", "Compare With Database"},
        {2, command::task::targetDatabase, "Target Database", "Select Target Database"},
        {3, command::task::createEntity, "Create Entity", "Create Entity"},
    };
    for (const Item& item : items) {
        const QToolButton* link = panel().item(item.group, item.id);
        ASSERT_NE(link, nullptr) << item.id;
        EXPECT_EQ(link->text(), item.caption);
        EXPECT_EQ(link->toolTip(), item.tip);
    }
    // Every group lists its items in the table's order, each with its picture.
    for (std::size_t g = 0; g < defaultTaskGroups().size(); ++g)
        for (int id : defaultTaskGroups()[g].items) {
            const QToolButton* link = panel().item(static_cast<int>(g), id);
            ASSERT_NE(link, nullptr) << g << " " << id;
            EXPECT_FALSE(link->icon().pixmap(link->iconSize()).isNull()) << id;
        }
    // Opening a group by its header shows its items.
    QTest::mouseClick(panel().groupHeader(2), Qt::LeftButton);
    EXPECT_TRUE(panel().item(2, command::task::targetDatabase)->isVisible());
    // The panel fits the pane: a caption longer than the pane is wide is cut
    // short on the screen, and nothing is scrolled out of sight to the left.
    QApplication::processEvents();
    auto* scroll = pane().findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_LE(panel().width(), scroll->viewport()->width());
    EXPECT_EQ(scroll->horizontalScrollBar()->value(), 0);
    const QToolButton* longest = panel().item(2, command::task::compareWithDatabase);
    EXPECT_LE(longest->mapTo(&panel(), QPoint(longest->width(), 0)).x(), panel().width());
    EXPECT_EQ(longest->text(), "Compare Current Model With Database") << "the caption itself stays whole";
    screenshot("task-panel");
}

TEST_F(TaskPanelTest, AnItemRunsItsCommandAndFollowsItsState) {
    start({examplePath("orders-postgresql.nbx")});
    showPane();
    QToolButton* validate = panel().item(0, command::task::validateModel);
    ASSERT_TRUE(validate->isEnabled());
    QTest::mouseClick(validate, Qt::LeftButton);
    ASSERT_NE(frame().resultPanes().validationDialog(), nullptr);
    EXPECT_TRUE(frame().resultPanes().validationDialog()->isVisible());
    frame().resultPanes().validationDialog()->close();

    QTest::mouseClick(panel().groupHeader(2), Qt::LeftButton);
    QTest::mouseClick(panel().item(2, command::task::targetDatabase), Qt::LeftButton);
    ASSERT_EQ(shown().size(), 1U);
    EXPECT_EQ(shown()[0].title, "Model Type");

    // What waits for windows the program does not have is shown disabled.
    for (int id : {command::task::createTable, command::task::editNamingOptions, command::task::compareModels})
        EXPECT_FALSE(panel().item(0, id)->isEnabled()) << id;

    ASSERT_TRUE(frame().commands().run(command::fileClose));
    EXPECT_FALSE(validate->isEnabled()) << "no model";
    EXPECT_FALSE(panel().item(2, command::task::targetDatabase)->isEnabled());
}

TEST_F(TaskPanelTest, TheWindowCommandShowsAndHidesThePane) {
    start();
    CommandRegistry& commands = frame().commands();
    commands.updateStates();
    EXPECT_TRUE(pane().isHidden()) << "closed until asked for";
    EXPECT_FALSE(commands.action(command::toggleTaskPanel)->isChecked());
    ASSERT_TRUE(commands.run(command::toggleTaskPanel));
    EXPECT_FALSE(pane().isHidden());
    EXPECT_TRUE(commands.action(command::toggleTaskPanel)->isChecked());
    ASSERT_TRUE(commands.run(command::toggleTaskPanel));
    EXPECT_TRUE(pane().isHidden());
    EXPECT_FALSE(commands.action(command::toggleTaskPanel)->isChecked());
}

TEST_F(TaskPanelTest, TheMenusOfAnItemAndOfAGroupShowTheirEntries) {
    start({examplePath("orders-postgresql.nbx")});
    showPane();
    QApplication::clipboard()->clear();
    struct Case {
        const char* what;
        std::function<QWidget*()> target;
        const char* title;
        QStringList texts;
    };
    const Case cases[] = {
        {"the first item",
         [&] { return link(0, 0); },
         "Item",
         {"Cu&t", "&Copy", "&Paste (off)", "&Delete", "Re&name", "&Add Tab", "&List View [x]", "Move &Up (off)",
          "Move Do&wn"}},
        {"the last item",
         [&] { return link(0, static_cast<int>(itemIds(0).size()) - 1); },
         "Item",
         {"Cu&t", "&Copy", "&Paste (off)", "&Delete", "Re&name", "&Add Tab", "&List View [x]", "Move &Up",
          "Move Do&wn (off)"}},
        {"the first group",
         [&] { return header(0); },
         "Group",
         {"Cu&t", "&Copy", "&Paste (off)", "Delete Ta&b", "Re&name", "&Add Tab", "&List View [x]", "Move &Up (off)",
          "Move Do&wn"}},
        {"the last group",
         [&] { return header(3); },
         "Group",
         {"Cu&t", "&Copy", "&Paste (off)", "Delete Ta&b", "Re&name", "&Add Tab", "&List View [x]", "Move &Up",
          "Move Do&wn (off)"}},
        {"the panel outside its groups",
         [&] { return static_cast<QWidget*>(&panel()); },
         "Group",
         {"Cu&t (off)", "&Copy (off)", "&Paste (off)", "Delete Ta&b (off)", "Re&name (off)", "&Add Tab",
          "&List View (off)", "Move &Up (off)", "Move Do&wn (off)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QMenu* menu = rightClick(c.target());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), c.title);
        EXPECT_EQ(entries(*menu), c.texts);
        if (std::string(c.what) == "the first item") {
            QTest::qWait(50);
            const QString path = QStringLiteral(QM_SCREENSHOT_DIR) + "/task-panel-menu.png";
            QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
            // The menu is a window of its own: the screen shows both.
            EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(path));
        }
        menu->close();
    }

    // Something copied: an item pastes into a group, not onto the bare panel; a group pastes anywhere.
    choose(link(0, 0), "&Copy");
    EXPECT_TRUE(menuOf(header(1)).contains("&Paste"));
    EXPECT_TRUE(menuOf(&panel()).contains("&Paste (off)"));
    choose(header(2), "&Copy");
    EXPECT_TRUE(menuOf(&panel()).contains("&Paste"));
    // The clipboard holds text of the panel's kind that is damaged, or names a command the program lacks.
    for (const char* text : {"<Item Id=\"33032\"", "<Item Id=\"1\" Caption=\"x\"/>", "<Tab Caption=\"x\"/>"}) {
        auto* data = new QMimeData;
        data->setData("application/x-quillmarsh-task-panel-entry", text);
        QApplication::clipboard()->setMimeData(data);
        EXPECT_TRUE(menuOf(link(0, 1)).contains("&Paste (off)")) << text;
    }
}

TEST_F(TaskPanelTest, TheItemEntriesActOnTheItem) {
    using namespace command::task;
    start({examplePath("orders-postgresql.nbx")});
    showPane();
    openAllGroups();
    ASSERT_EQ(itemIds(2), (std::vector<int>{compareWithDatabase, targetDatabase, editCreateTableScript}));

    choose(link(2, 0), "Move Do&wn");
    ASSERT_EQ(itemIds(2), (std::vector<int>{targetDatabase, compareWithDatabase, editCreateTableScript}));
    choose(link(2, 2), "Move &Up");
    ASSERT_EQ(itemIds(2), (std::vector<int>{targetDatabase, editCreateTableScript, compareWithDatabase}));

    // Copy, then Paste on another group's header appends the item there.
    const std::size_t graphics = itemIds(1).size();
    choose(link(2, 0), "&Copy");
    choose(header(1), "&Paste");
    ASSERT_EQ(itemIds(1).size(), graphics + 1);
    EXPECT_EQ(itemIds(1).back(), targetDatabase);
    EXPECT_EQ(panel().content()[1].items.back().caption, "Target Database");
    ASSERT_EQ(itemIds(2).size(), 3U) << "a copy leaves the item where it was";

    // Cut removes it; Paste on an item of another group appends it to that group.
    choose(link(2, 1), "Cu&t");
    ASSERT_EQ(itemIds(2), (std::vector<int>{targetDatabase, compareWithDatabase}));
    choose(link(0, 2), "&Paste");
    EXPECT_EQ(itemIds(0).back(), editCreateTableScript);

    choose(link(2, 1), "&Delete");
    ASSERT_EQ(itemIds(2), (std::vector<int>{targetDatabase}));

    // Rename: Return keeps the text, Escape and an empty text keep the old caption.
    choose(link(2, 0), "Re&name");
    typeRename("Choose Database");
    EXPECT_EQ(panel().content()[2].items[0].caption, "Choose Database");
    EXPECT_EQ(link(2, 0)->text(), "Choose Database");
    EXPECT_EQ(panel().renameEditor(), nullptr);
    choose(link(2, 0), "Re&name");
    typeRename("Dropped", Qt::Key_Escape);
    choose(link(2, 0), "Re&name");
    typeRename("");
    EXPECT_EQ(panel().content()[2].items[0].caption, "Choose Database");
    // Renamed and moved, the item still runs its command and follows its state.
    EXPECT_TRUE(link(2, 0)->isEnabled());
    QTest::mouseClick(link(2, 0), Qt::LeftButton);
    ASSERT_EQ(shown().size(), 1U);
    EXPECT_EQ(shown()[0].title, "Model Type");
    EXPECT_TRUE(link(1, static_cast<int>(graphics))->isEnabled()) << "the pasted Target Database";

    // List View switches the item's group between the list and the icon layout.
    choose(link(2, 0), "&List View");
    EXPECT_FALSE(panel().content()[2].listView);
    EXPECT_EQ(link(2, 0)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(link(2, 0)->iconSize(), QSize(32, 32));
    EXPECT_TRUE(menuOf(link(2, 0)).contains("&List View"));
    choose(link(2, 0), "&List View");
    EXPECT_TRUE(panel().content()[2].listView);
    EXPECT_EQ(link(2, 0)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(link(2, 0)->iconSize(), QSize(16, 16));

    // Add Tab from an item's menu: a new group at the end, being renamed.
    choose(link(2, 0), "&Add Tab");
    ASSERT_EQ(panel().groupCount(), 5);
    typeRename("My Shortcuts");
    EXPECT_EQ(groupCaptions().back(), "My Shortcuts");
    EXPECT_TRUE(itemIds(4).empty());
}

TEST_F(TaskPanelTest, TheGroupEntriesActOnTheGroup) {
    start({examplePath("orders-postgresql.nbx")});
    showPane();
    const TaskPanelContent defaults = panel().content();

    choose(header(0), "Move Do&wn");
    ASSERT_EQ(groupCaptions(), QStringList({"Graphics", "Modeling", "Database", "Modeling"}));
    EXPECT_EQ(panel().content()[1], defaults[0]) << "the group moves with its items and state";
    choose(header(1), "Move &Up");
    EXPECT_EQ(panel().content(), defaults);

    // A copied group pastes as a new last group with its items.
    choose(header(2), "&Copy");
    choose(header(0), "&Paste");
    ASSERT_EQ(panel().groupCount(), 5);
    EXPECT_EQ(panel().content()[4], defaults[2]);
    // Cut takes it away and Paste brings it back.
    choose(header(4), "Cu&t");
    EXPECT_EQ(panel().content(), defaults);
    choose(link(0, 0), "&Paste");
    ASSERT_EQ(panel().groupCount(), 5);
    EXPECT_EQ(panel().content()[4], defaults[2]);
    choose(header(4), "Delete Ta&b");
    EXPECT_EQ(panel().content(), defaults);

    // List View, then Rename: the group is renamed in its list layout.
    choose(header(1), "&List View");
    EXPECT_FALSE(panel().content()[1].listView);
    choose(header(1), "Re&name");
    EXPECT_TRUE(panel().content()[1].listView);
    typeRename("Drawing");
    EXPECT_EQ(header(1)->text(), "Drawing");
    EXPECT_EQ(panel().content()[1].items, defaults[1].items);

    // Every group deleted, the panel's own menu still adds one.
    for (int g = panel().groupCount() - 1; g >= 0; --g) choose(header(g), "Delete Ta&b");
    EXPECT_EQ(panel().groupCount(), 0);
    choose(&panel(), "&Add Tab");
    typeRename("Again");
    EXPECT_EQ(groupCaptions(), QStringList({"Again"}));
    EXPECT_TRUE(panel().content()[0].expanded);
}

TEST_F(TaskPanelTest, AnItemIsDraggedWithinItsGroupAndIntoAnother) {
    using namespace command::task;
    start({examplePath("orders-postgresql.nbx")});
    showPane();
    openAllGroups();
    const std::vector<int> database{compareWithDatabase, targetDatabase, editCreateTableScript};
    ASSERT_EQ(itemIds(2), database);
    const std::vector<int> graphics = itemIds(1);

    // Within its group: below the last item's middle puts it last. A disabled item is dragged as well.
    ASSERT_FALSE(link(2, 0)->isEnabled());
    drag(link(2, 0), link(2, 2), lowerHalf(link(2, 2)));
    ASSERT_EQ(itemIds(2), (std::vector<int>{targetDatabase, editCreateTableScript, compareWithDatabase}));
    // Above an item's middle puts it before that item.
    drag(link(2, 2), link(2, 0), upperHalf(link(2, 0)));
    ASSERT_EQ(itemIds(2), database);
    // Let go over itself or beside itself: nothing moves.
    drag(link(2, 1), link(2, 1), lowerHalf(link(2, 1)));
    drag(link(2, 1), link(2, 2), upperHalf(link(2, 2)));
    ASSERT_EQ(itemIds(2), database);

    // Into another group: on its header it goes last, on an item before or after that item.
    drag(link(2, 1), header(1), header(1)->rect().center());
    std::vector<int> expected = graphics;
    expected.push_back(targetDatabase);
    ASSERT_EQ(itemIds(1), expected);
    ASSERT_EQ(itemIds(2), (std::vector<int>{compareWithDatabase, editCreateTableScript}));
    drag(link(2, 1), link(1, 0), upperHalf(link(1, 0)));
    expected.insert(expected.begin(), editCreateTableScript);
    ASSERT_EQ(itemIds(1), expected);
    EXPECT_EQ(panel().content()[1].items.front().caption, "Edit Default Create Table Script");
    ASSERT_EQ(itemIds(2), (std::vector<int>{compareWithDatabase}));
    // Into a closed group by its header.
    QTest::mouseClick(header(3), Qt::LeftButton);
    ASSERT_FALSE(panel().content()[3].expanded);
    drag(link(2, 0), header(3), header(3)->rect().center());
    EXPECT_EQ(itemIds(3).back(), compareWithDatabase);
    EXPECT_TRUE(itemIds(2).empty());
    screenshot("task-panel-dragged");

    // Let go outside the panel: nothing moves.
    const TaskPanelContent before = panel().content();
    drag(link(1, 0), frame().centralWidget(), frame().centralWidget()->rect().center());
    EXPECT_EQ(panel().content(), before);

    // The moved item still runs its command and follows its state.
    const int moved = static_cast<int>(expected.size()) - 1;
    ASSERT_EQ(link(1, moved)->objectName(), QString("taskItem%1").arg(targetDatabase));
    EXPECT_TRUE(link(1, moved)->isEnabled());
    QTest::mouseClick(link(1, moved), Qt::LeftButton);
    ASSERT_EQ(shown().size(), 1U);
    EXPECT_EQ(shown()[0].title, "Model Type");
}

TEST_F(TaskPanelTest, WhereADropPuts) {
    start({examplePath("orders-postgresql.nbx")});
    showPane();
    panel().expandGroup(2);
    QApplication::processEvents();
    const auto at = [this](const QWidget* w, QPoint point) { return w->mapTo(&panel(), point); };
    struct Case {
        const char* what;
        QPoint pos;
        TaskPanel::DropPlace place;
    };
    const Case cases[] = {
        {"a header", at(header(2), header(2)->rect().center()), {2, 3}},
        {"a closed group's header", at(header(1), header(1)->rect().center()), {1, 10}},
        {"the first item's upper half", at(link(2, 0), upperHalf(link(2, 0))), {2, 0}},
        {"the first item's lower half", at(link(2, 0), lowerHalf(link(2, 0))), {2, 1}},
        {"the last item's lower half", at(link(2, 2), lowerHalf(link(2, 2))), {2, 3}},
        {"below every group", {4, panel().height() - 2}, {-1, -1}},
    };
    for (const Case& c : cases) {
        const TaskPanel::DropPlace place = panel().dropPlaceAt(c.pos);
        EXPECT_EQ(place.group, c.place.group) << c.what;
        EXPECT_EQ(place.position, c.place.position) << c.what;
    }
}

}  // namespace
}  // namespace qm::shell::testing
