#include "shell/mainwindow/ProgramDetails.h"

#include <QPainter>
#include <QPixmap>

#include "shell/Dialogs.h"

namespace tarnwick::shell {

namespace {
const QString kHomePage = QStringLiteral("http://www.corvale.example.com");
const QString kTelephone = QStringLiteral("020-5550 1234");
const QString kSupportMail = QStringLiteral("support@corvale.example.com");
} // namespace

QString mainWindowCaption() {
    return applicationTitle() + QStringLiteral("  —主页: ") + kHomePage + QStringLiteral(" 电话: ") + kTelephone;
}

QString supportContactLine() {
    return QStringLiteral("技术支持 QQ: 10000 电话: ") + kTelephone;
}

QUrl homePageUrl() {
    return QUrl(kHomePage);
}

QUrl supportMailUrl() {
    return QUrl(QStringLiteral("mailto:") + kSupportMail);
}

QIcon programIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 120, 60));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 30, 30);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(20);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("T"));
    return QIcon(pixmap);
}

} // namespace tarnwick::shell
