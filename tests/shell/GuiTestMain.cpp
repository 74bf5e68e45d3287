#include <QApplication>
#include <gtest/gtest.h>

// Entry point of the Qt test programs: one application object for all tests of the program.
// The offscreen platform is the default, so that listing the tests needs no display either.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
