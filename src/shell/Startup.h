#pragma once

class QApplication;
class QCoreApplication;
class QString;
class QTranslator;

namespace tarnwick::shell {

// The window program's application-wide settings, made once before its first window: its names
// for the desktop, the program icon for every window that sets none of its own, the window font
// and Qt's own texts (file dialogs, standard questions) in Chinese.
void setUpApplication(QApplication& app);

// The window font: 宋体 9 points where it exists, WenQuanYi Zen Hei for the Chinese texts
// otherwise.
void applyWindowFont();

// Installs Qt's Chinese texts from qtbase_zh_CN.qm in folder. When the file is missing or cannot
// be read, nothing is installed and Qt's texts stay English: the returned translator is then null.
QTranslator* installQtTranslations(QCoreApplication& app, const QString& folder);

// The folder Qt keeps its translations in.
QString qtTranslationsFolder();

} // namespace tarnwick::shell
