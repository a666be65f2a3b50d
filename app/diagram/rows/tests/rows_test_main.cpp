// The rows tests measure text and paint into images through a GUI
// application on the platform the test environment names (ctest runs them
// on an X display; Qt's offscreen platform when none is named).
#include <QGuiApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "support/leak_check.h"

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int result = 0;
    {
        QGuiApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    // The application and its threads are gone; the statics are not.
    qm::window_tests::checkLeaksNow();
    return result;
}
