#include "shell/browser/QuietPage.h"

namespace tarnwick::shell {

void QuietPage::javaScriptAlert(const QUrl& /*origin*/, const QString& text) {
    dialogAnswered(QStringLiteral("alert \"%1\"").arg(text));
}

bool QuietPage::javaScriptConfirm(const QUrl& /*origin*/, const QString& text) {
    dialogAnswered(QStringLiteral("confirmation \"%1\" (answered No)").arg(text));
    return false;
}

bool QuietPage::javaScriptPrompt(const QUrl& /*origin*/, const QString& text, const QString& /*defaultValue*/,
                                 QString* /*result*/) {
    dialogAnswered(QStringLiteral("prompt \"%1\" (cancelled)").arg(text));
    return false;
}

} // namespace tarnwick::shell
