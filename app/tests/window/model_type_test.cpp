// Model Type and Target Database show the model's type and database; a
// choice converts the model in one undoable change and becomes the default
// of new models, Cancel changes nothing.

#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QTest>

#include "dialogs/model_type_dialog.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/database.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

constexpr std::uint32_t kLogicalKindOfModelType = 321;

class ModelTypeTest : public WindowTest {
protected:
    static void saveDialogPicture(QDialog& dialog, const QString& name) {
        const QString folder = QStringLiteral(QM_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        EXPECT_TRUE(dialog.grab().save(folder + '/' + name + ".png"));
    }
    // A click on the button's label (its middle may lie past the text).
    static void clickRadio(QRadioButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    static void chooseDatabase(ModelTypeDialog& dialog, std::uint32_t kind) {
        const int index = dialog.databaseCombo()->findData(kind);
        ASSERT_GE(index, 0) << kind;
        dialog.databaseCombo()->setCurrentIndex(index);
    }
};

TEST_F(ModelTypeTest, ChoosingLogicalConvertsTheModelInOneChangeThatUndoes) {
    start({examplePath("orders-postgresql.nbx")});
    const std::uint32_t postgres = nbx::NBXModel::databaseType(currentModel());
    ASSERT_TRUE(frame().commands().isEnabled(command::modelType));
    ASSERT_TRUE(frame().commands().isEnabled(command::targetDatabase));
    answerNext([&](QDialog& shown) {
        auto& dialog = dynamic_cast<ModelTypeDialog&>(shown);
        // The model as it is: physical, its database chosen.
        EXPECT_TRUE(dialog.physicalButton()->isChecked());
        EXPECT_TRUE(dialog.databaseCombo()->isEnabled());
        EXPECT_EQ(dialog.databaseCombo()->currentData().toUInt(), postgres);
        EXPECT_EQ(dialog.databaseCombo()->currentText().toStdString(), nbx::NBXDatabase::databaseName(postgres));
        EXPECT_EQ(dialog.databaseCombo()->findData(kLogicalKindOfModelType), -1) << "the logical kinds are the buttons";
        saveDialogPicture(dialog, "model-type-dialog");
        clickRadio(dialog.logicalButton());
        EXPECT_FALSE(dialog.databaseCombo()->isEnabled());
        EXPECT_EQ(dialog.databaseCombo()->currentIndex(), -1);
        QTest::mouseClick(dialog.findChild<QAbstractButton*>("okButton"), Qt::LeftButton);
        return dialog.result();
    });
    ASSERT_TRUE(frame().commands().run(command::modelType));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(nbx::NBXModel::databaseType(currentModel()), kLogicalKindOfModelType);
    EXPECT_EQ(lastUndoName(), "Set Model Type to Logical");
    EXPECT_EQ(settings().readInt("Database", "DefaultType"), static_cast<int>(kLogicalKindOfModelType));
    EXPECT_EQ(nbx::NBXModel::m_defaultDatabaseType, kLogicalKindOfModelType);
    EXPECT_FALSE(frame().commands().action(command::inferKeysRelations)->isVisible()) << "the window follows";
    EXPECT_TRUE(frame().commands().action(command::modelType)->isVisible()) << "a logical model can turn physical";

    ASSERT_TRUE(frame().commands().run(command::editUndo));
    EXPECT_EQ(nbx::NBXModel::databaseType(currentModel()), postgres);
}

TEST_F(ModelTypeTest, PhysicalAsksForADatabaseBeforeItConverts) {
    start({examplePath("orders-postgresql.nbx")});
    const std::uint32_t postgres = nbx::NBXModel::databaseType(currentModel());
    const std::vector<std::uint32_t> kinds = physicalDatabaseKinds();
    ASSERT_GT(kinds.size(), 5U);
    const std::uint32_t other = kinds.front() != postgres ? kinds.front() : kinds.back();
    // Logical first: its Database menu holds Model Type alone (Target Database is hidden).
    ASSERT_TRUE(changeModelDatabase(currentModel(), kLogicalKindOfModelType));
    EXPECT_FALSE(frame().commands().action(command::targetDatabase)->isVisible());
    answerNext([&](QDialog& shown) {
        auto& dialog = dynamic_cast<ModelTypeDialog&>(shown);
        EXPECT_TRUE(dialog.logicalButton()->isChecked());
        EXPECT_FALSE(dialog.databaseCombo()->isEnabled());
        clickRadio(dialog.physicalButton());
        EXPECT_TRUE(dialog.databaseCombo()->isEnabled());
        EXPECT_EQ(dialog.databaseCombo()->currentIndex(), -1) << "the model stays logical until one is chosen";
        // OK without a database says so and leaves the dialog open (the message is closed by Escape).
        QTest::mouseClick(dialog.findChild<QAbstractButton*>("okButton"), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        chooseDatabase(dialog, other);
        QTest::mouseClick(dialog.findChild<QAbstractButton*>("okButton"), Qt::LeftButton);
        return dialog.result();
    });
    ASSERT_TRUE(frame().commands().run(command::modelType));
    EXPECT_EQ(messages(), QStringList{"Choose the database of the physical model."});
    EXPECT_EQ(nbx::NBXModel::databaseType(currentModel()), other);
    EXPECT_EQ(lastUndoName(), "Change Current Database");
    EXPECT_EQ(settings().readInt("Database", "DefaultType"), static_cast<int>(other));
}

TEST_F(ModelTypeTest, CancelOrTheSameDatabaseChangesNothing) {
    start({examplePath("orders-postgresql.nbx")});
    const std::uint32_t postgres = nbx::NBXModel::databaseType(currentModel());
    ASSERT_FALSE(currentModel()->can_undo());
    // Escape: no answer queued.
    ASSERT_TRUE(frame().commands().run(command::modelType));
    answerNext(clickButtonNamed("okButton"));
    ASSERT_TRUE(frame().commands().run(command::targetDatabase));
    ASSERT_EQ(shown().size(), 2U);
    EXPECT_EQ(shown()[0].title, "Model Type");
    EXPECT_EQ(nbx::NBXModel::databaseType(currentModel()), postgres);
    EXPECT_FALSE(currentModel()->can_undo()) << "no change was recorded";

    ASSERT_TRUE(frame().commands().run(command::fileClose));
    EXPECT_FALSE(frame().commands().isEnabled(command::modelType));
    EXPECT_FALSE(frame().commands().isEnabled(command::targetDatabase));
}

}  // namespace
}  // namespace qm::shell::testing
