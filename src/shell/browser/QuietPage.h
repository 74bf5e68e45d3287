#pragma once

#include <QWebEnginePage>

namespace tarnwick::shell {

// A page whose JavaScript dialogs are answered without being shown: an alert would otherwise hold a
// run behind a modal box until someone clicks it. Alerts are dismissed, confirmations and prompts
// answered No; each is told to dialogAnswered.
class QuietPage : public QWebEnginePage {
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    // description: what the dialog was and said, in English ("alert \"hello\"").
    virtual void dialogAnswered(const QString& /*description*/) {}

    void javaScriptAlert(const QUrl& origin, const QString& text) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& text) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& text, const QString& defaultValue,
                          QString* result) override;
};

} // namespace tarnwick::shell
