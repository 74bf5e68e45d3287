#pragma once

#include <QApplication>
#include <QTest>

#include "shell/ProgramIcon.h"

// QTEST_MAIN for windows that hold a browser view: WebEngine wants shared OpenGL contexts before
// the application object exists.
#define TARNWICK_QTEST_MAIN(TestClass)                                                                                 \
    int main(int argc, char** argv) {                                                                                  \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                                    \
        QApplication app(argc, argv);                                                                                  \
        tarnwick::shell::initShellResources();                                                                         \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
