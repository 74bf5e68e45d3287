#include <QApplication>
#include <QLabel>

#include "shell/QtText.h"

// Placeholder entry point until the main window lands.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(tarnwick::shell::fromGbk("\xA1\xBA" "Tarnwick" "\xA1\xBB V2.5"));
    label.show();
    return app.exec();
}
