#include "shell/Startup.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include "shell/ProgramIcon.h"

namespace tarnwick::shell {

void setUpApplication(QApplication& app) {
    QCoreApplication::setApplicationName(QStringLiteral("tarnwick"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tarnwick"));
    initShellResources();
    QApplication::setWindowIcon(programIcon());
    applyWindowFont();
    installQtTranslations(app, qtTranslationsFolder());
}

void applyWindowFont() {
    QFont font(QStringLiteral("宋体"), 9);
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("WenQuanYi Zen Hei")});
    QApplication::setFont(font);
}

QTranslator* installQtTranslations(QCoreApplication& app, const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

QString qtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace tarnwick::shell
