// The wizard window tests' main: one QApplication on the test display, the
// program's wizards installed as the program installs them, then GoogleTest.

#include <gtest/gtest.h>

#include <QApplication>

#include "support/leak_check.h"

#include "model_compare_sheet.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QApplication application(argc, argv);
        qm::wizards::installWizards();
        result = RUN_ALL_TESTS();
    }
    // The application and its threads are gone; the statics are not.
    qm::window_tests::checkLeaksNow();
    return result;
}
