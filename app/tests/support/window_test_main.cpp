// The window tests' main: one QApplication on the test display for every
// case, then GoogleTest.

#include <gtest/gtest.h>

#include <QApplication>

#include "leak_check.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    // The application and its threads are gone; the statics are not.
    qm::window_tests::checkLeaksNow();
    return result;
}
