// What a screen reader finds of the program's whole window: every button it
// shows has a name (a picture-only button the name of its command), and the
// explorer's item menu, while open, stands in the application's
// accessibility tree.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "explorer/model_explorer.h"
#include "frame/main_frame.h"
#include "item_menu_driving.h"
#include "program_commands_driving.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

QString accessibleName(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

// Whether the object is among the accessibility tree's windows of the application.
bool inAccessibilityTree(QObject* object) {
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    if (application == nullptr) return false;
    for (int i = 0; i < application->childCount(); ++i)
        if (QAccessibleInterface* child = application->child(i); child != nullptr && child->object() == object)
            return true;
    return false;
}

class ProgramAccessibilityTest : public shell::testing::WindowTest {};

TEST_F(ProgramAccessibilityTest, EveryButtonOfTheWindowHasAName) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(openSomeDiagram(frame()), nullptr);
    showTaskPanel(frame());
    QStringList unnamed;
    int pictureOnly = 0;
    for (QAbstractButton* button : frame().findChildren<QAbstractButton*>()) {
        if (!button->isVisible()) continue;
        const QString name = accessibleName(button);
        if (name.trimmed().isEmpty())
            unnamed << QString("%1 \"%2\" (tip \"%3\")")
                           .arg(button->metaObject()->className(), button->objectName(), button->toolTip());
        if (button->text().isEmpty() && !name.isEmpty()) ++pictureOnly;
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join('\n').toStdString();
    EXPECT_GT(pictureOnly, 0) << "the picture-only buttons were among them";
}

TEST_F(ProgramAccessibilityTest, APictureOnlyButtonIsNamedByItsCommandAndFollowsItsTip) {
    start();
    auto* button = new QToolButton(&frame());
    button->setIcon(frame().style()->standardIcon(QStyle::SP_ArrowRight));
    button->setToolTip("Copy To Target");
    button->show();
    QApplication::processEvents();
    EXPECT_EQ(accessibleName(button), "Copy To Target");
    button->setToolTip("Copy To Source\nThe selected differences");
    QApplication::processEvents();
    EXPECT_EQ(accessibleName(button), "Copy To Source") << "the tip's first line";
    button->setAccessibleName("Given");
    button->setToolTip("Other");
    QApplication::processEvents();
    EXPECT_EQ(accessibleName(button), "Given") << "a name the program gave stands";
    delete button;
}

TEST_F(ProgramAccessibilityTest, TheExplorersItemMenuStandsInTheAccessibilityTreeWhileOpen) {
    start({examplePath("orders-postgresql.nbx")});
    QTreeView* tree = objectsTree();
    ASSERT_TRUE(clickObject(tableNamed("CUSTOMER")));
    bool listed = false;
    // Looked at before the menu's driver closes it.
    QTimer::singleShot(20, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup != nullptr) listed = inAccessibilityTree(popup);
    });
    const explorer::testing::ItemMenu menu = explorer::testing::openItemMenu(tree, tree->currentIndex(), {});
    ASSERT_FALSE(menu.entries.isEmpty()) << "the menu opened";
    EXPECT_TRUE(listed) << "the open menu is a window of the application's accessibility tree";

    // A drop-down list (the privilege grid's, the find box's) while open too.
    auto* box = frame().findChild<QComboBox*>("findCombo");
    ASSERT_NE(box, nullptr);
    box->addItem("CUSTOMER");
    box->showPopup();
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    EXPECT_TRUE(inAccessibilityTree(list));
    box->hidePopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inAccessibilityTree(list); }));
}

}  // namespace
}  // namespace qm::program
