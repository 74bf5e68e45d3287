#pragma once

#include <QIcon>
#include <QString>
#include <QUrl>

namespace tarnwick::shell {

// The main window's caption: the application title, the home page and the support telephone.
QString mainWindowCaption();
// Status panel 6's text at start-up.
QString supportContactLine();
QUrl homePageUrl();
QUrl supportMailUrl();
// The program icon (window and tray).
QIcon programIcon();

} // namespace tarnwick::shell
