#include "shell/mainwindow/WindowRunSettings.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>
#include <array>

#include "shell/QtText.h"
#include "shell/mainwindow/EngineSelector.h"
#include "shell/mainwindow/KeywordEditor.h"
#include "shell/mainwindow/MainWindow.h"

namespace tarnwick::shell {

namespace {

// The editor keeps lines separated by LF; the core speaks of CR LF.
QString editorText(const std::string& gbk) {
    QString text = fromGbk(gbk);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::array<QRadioButton*, 5> kindButtons(const TForm1& form) {
    return {form.RadioButton1, form.RadioButton2, form.RadioButton3, form.RadioButton4, form.RadioButton5};
}

} // namespace

std::string WindowRunSettings::keywordText() const {
    QString text = m_form.Memo2->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return toGbk(text);
}

void WindowRunSettings::setKeywordText(const std::string& text) {
    m_form.Memo2->setPlainText(editorText(text));
}

std::string WindowRunSettings::engineText() const {
    return toGbk(m_form.ComboBox1->engineText());
}

void WindowRunSettings::setEngineText(const std::string& text) {
    m_form.ComboBox1->setText(fromGbk(text));
}

int WindowRunSettings::pacingSeconds() const {
    return m_form.SpinEdit1->value();
}

void WindowRunSettings::setPacingSeconds(int seconds) {
    m_form.SpinEdit1->setValue(std::clamp(seconds, harvest::kMinPacingSeconds, harvest::kMaxPacingSeconds));
}

bool WindowRunSettings::dedupe() const {
    return m_form.CheckBox1->isChecked();
}

void WindowRunSettings::setDedupe(bool on) {
    m_form.CheckBox1->setChecked(on);
}

std::optional<extract::ContactKind> WindowRunSettings::contactKind() const {
    const auto buttons = kindButtons(m_form);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked()) {
            return static_cast<extract::ContactKind>(i);
        }
    }
    return std::nullopt;
}

void WindowRunSettings::setContactKind(extract::ContactKind kind) {
    kindButtons(m_form)[static_cast<std::size_t>(kind)]->setChecked(true);
}

} // namespace tarnwick::shell
