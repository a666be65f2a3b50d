#pragma once
// Driving the generation sheet of "&Generate Database..." and "Generate
// Change &Script..." as the user does, for the program tests of both.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "generate_database_sheet.h"
#include "support/window_fixture.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::program {

// The window with a generation sheet's command given as the user does.
class GenerationSheetTest : public shell::testing::WindowTest {
protected:
    // Gives the command (which must be enabled); `drive` works the sheet it
    // opens, `then` answers the dialogs the sheet shows, in order.
    void runSheetCommand(int command, const std::function<void(tools::GenerateDatabaseSheet&)>& drive,
                         const std::vector<Answer>& then = {}) {
        bool reached = false;
        answerNext([&](QDialog& dialog) {
            auto* sheet = dynamic_cast<tools::GenerateDatabaseSheet*>(&dialog);
            EXPECT_NE(sheet, nullptr) << dialog.metaObject()->className();
            if (sheet != nullptr) {
                reached = true;
                drive(*sheet);
            }
            return dialog.result();
        });
        for (const Answer& a : then) answerNext(a);
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().action(command)->isEnabled());
        ASSERT_TRUE(frame().commands().run(command));
        EXPECT_TRUE(reached);
    }
};

// Next from the options page, then waits for the run to end.
inline void runSheetGeneration(tools::GenerateDatabaseSheet& sheet) {
    ASSERT_EQ(sheet.currentPage(), sheet.optionSetPage());
    ASSERT_TRUE(sheet.nextButton()->isEnabled());
    QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
    ASSERT_EQ(sheet.currentPage(), sheet.progressPage());
    QApplication::processEvents();  // the run starts from its own message
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.progressPage()->running(); }, 120000));
}

// The lines of one box of the run's page.
inline QStringList boxLines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; list != nullptr && i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

// The run's messages, then its warnings and errors (in a box of their own).
inline QStringList runLogLines(tools::GenerateDatabaseSheet& sheet) {
    return boxLines(sheet.progressPage()->runLog()->lines()) + boxLines(sheet.progressPage()->runLog()->problems());
}
// The warnings and errors alone.
inline QStringList runLogProblems(tools::GenerateDatabaseSheet& sheet) {
    return boxLines(sheet.progressPage()->runLog()->problems());
}

inline void saveSheetPicture(QWidget& sheet, const QString& name) {
    QDir().mkpath(QM_SCREENSHOT_DIR);
    EXPECT_TRUE(sheet.grab().save(QString(QM_SCREENSHOT_DIR) + "/" + name + ".png"));
}

// Tables enough for a run to last past its first line, in one transaction.
inline void addManyTables(opf::model* m) {
    m->begin_transaction("Add Tables");
    for (int n = 0; n < 2000; ++n) {
        opf::object* t = opf::framework::instance().create_object(nbx::meta_type::table, m->as_object());
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->set_property(1, opf::string_property("T" + std::to_string(n))));
    }
    ASSERT_NE(m->end_transaction(), nullptr);
}

// Runs the generation with Cancel clicked as soon as the run shows its
// first line: the run stops, the sheet stays with Next disabled and Back
// open, no script made, and Cancel then closes it.
inline void runCancelledAtFirstLine(tools::GenerateDatabaseSheet& sheet, const QString& picture = {}) {
    bool cancelled = false;
    QObject::connect(sheet.progressPage()->runLog()->lines()->model(), &QAbstractItemModel::rowsInserted, &sheet,
                     [&] {
                         if (cancelled) return;
                         cancelled = true;
                         QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
                     });
    runSheetGeneration(sheet);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(sheet.isVisible()) << "Cancel during the run stops the run, not the sheet";
    EXPECT_FALSE(sheet.progressPage()->succeeded());
    EXPECT_FALSE(sheet.nextButton()->isEnabled());
    EXPECT_TRUE(sheet.backButton()->isEnabled());
    EXPECT_TRUE(runLogLines(sheet).contains("The generation was cancelled; no script was made."))
        << runLogLines(sheet).join('\n').toStdString();
    EXPECT_TRUE(sheet.script.isEmpty());
    if (!picture.isEmpty()) saveSheetPicture(sheet, picture);
    QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet.isVisible());
}

}  // namespace qm::program
