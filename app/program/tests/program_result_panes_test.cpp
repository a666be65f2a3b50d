// The Find Results and Validation Results panes in the program's whole
// window: filled as the user fills them (a quick search typed into the find
// box, a validation run from its dialog), each docks as wide as the window
// below the diagrams and shows every line whole.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "results/find_output.h"
#include "results/model_validation.h"
#include "results/result_panes.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

class ProgramResultPanesTest : public shell::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
        ASSERT_NE(currentModel(), nullptr);
    }

    // Every line's every text fits its column, and the pane spans the window.
    void expectWholeLines(QDockWidget* pane, QTreeWidget& lines, const char* picture) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return pane->isVisible(); }));
        ASSERT_GT(lines.topLevelItemCount(), 0);
        screenshot(picture);
        EXPECT_GE(pane->width(), frame().width() * 9 / 10) << "as wide as the window";
        const QFontMetrics metrics(lines.font());
        for (int row = 0; row < lines.topLevelItemCount(); ++row) {
            const QTreeWidgetItem* line = lines.topLevelItem(row);
            // A note line spans the columns.
            if (lines.isFirstColumnSpanned(row, {})) continue;
            for (int column = 0; column < lines.columnCount(); ++column)
                EXPECT_GE(lines.header()->sectionSize(column), metrics.horizontalAdvance(line->text(column)))
                    << "line " << row << " column " << column << ": " << line->text(column).toStdString();
        }
    }
};

TEST_F(ProgramResultPanesTest, FindResultsDockWideAndShowTheirLinesWhole) {
    auto* box = frame().findChild<QComboBox*>("findCombo");
    ASSERT_NE(box, nullptr);
    box->lineEdit()->setFocus();
    QTest::keyClicks(box->lineEdit(), "CUSTOMER");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QApplication::processEvents();
    expectWholeLines(frame().resultPanes().findPane(), *frame().resultPanes().findResults(), "find-results-pane");
}

TEST_F(ProgramResultPanesTest, ValidationResultsDockWideAndShowTheirLinesWhole) {
    ASSERT_TRUE(frame().commands().run(shell::command::validateModel));
    shell::ModelValidation* dialog = frame().resultPanes().validationDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTest::mouseClick(dialog->findChild<QPushButton*>("selectAllChecks"), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>("validateButton"), Qt::LeftButton);
    QApplication::processEvents();
    dialog->close();
    expectWholeLines(frame().resultPanes().validationPane(), *frame().resultPanes().validationResults(),
                     "validation-results-pane");
}

}  // namespace
}  // namespace qm::program
