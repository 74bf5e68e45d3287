#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>

// Entry point of the Qt test programs: one application object living through all tests of the
// program. They run headless also where ctest did not set the environment (test discovery at
// build time), and as root the browser's sandbox is off, as it must be there.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
