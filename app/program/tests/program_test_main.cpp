// The program window tests' main: one QApplication on the test display, the
// window's parts installed by the function the program's main calls, then
// GoogleTest.

#include <gtest/gtest.h>

#include <QApplication>

#include "support/leak_check.h"

#include "window_parts.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QApplication application(argc, argv);
        qm::program::installWindowParts();
        result = RUN_ALL_TESTS();
    }
    // The application and its threads are gone; the statics are not.
    qm::window_tests::checkLeaksNow();
    return result;
}
