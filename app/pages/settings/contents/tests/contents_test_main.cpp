// The contents pages' tests: a QApplication for the trees the cases make
// (the offscreen platform: nothing is drawn), then GoogleTest.

#include <gtest/gtest.h>

#include <QApplication>

#include "support/leak_check.h"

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
