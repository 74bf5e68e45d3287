/*
 * Reads and writes the run's settings straight from the main window's controls, converting between
 * Qt strings and the GBK strings the run works with. The keyword list is turned from the editor's
 * LF lines into CR LF on the way out and back on the way in. The pacing is clamped to the run's
 * bounds before it reaches the spin box.
 */
#include "shell/mainwindow/WindowRunSettings.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

#include "shell/QtText.h"
#include "shell/mainwindow/EngineSelector.h"
#include "shell/mainwindow/KeywordEditor.h"
#include "shell/mainwindow/MainWindow.h"

namespace tarnwick::shell {

namespace {

// The editor keeps lines separated by LF; the core speaks of CR LF.
QString editorText(const std::string& gbk) {
    // CR LF is replaced before a lone CR, so each pair becomes one LF rather than two: "a\r\nb\rc"
    // gives "a\nb\nc".
    QString text = fromGbk(gbk);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

std::string WindowRunSettings::keywordText() const {
    QString text = m_window.keywordEditor()->toPlainText();
    // Every LF becomes CR LF, a final one included, so "a\nb\n" gives "a\r\nb\r\n".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return toGbk(text);
}

void WindowRunSettings::setKeywordText(const std::string& text) {
    m_window.keywordEditor()->setPlainText(editorText(text));
}

std::string WindowRunSettings::engineText() const {
    return toGbk(m_window.engineSelector()->engineText());
}

void WindowRunSettings::setEngineText(const std::string& text) {
    m_window.engineSelector()->setText(fromGbk(text));
}

int WindowRunSettings::pacingSeconds() const {
    return m_window.pacingBox()->value();
}

void WindowRunSettings::setPacingSeconds(int seconds) {
    m_window.pacingBox()->setValue(std::clamp(seconds, harvest::kMinPacingSeconds, harvest::kMaxPacingSeconds));
}

bool WindowRunSettings::dedupe() const {
    return m_window.dropDuplicatesBox()->isChecked();
}

void WindowRunSettings::setDedupe(bool on) {
    m_window.dropDuplicatesBox()->setChecked(on);
}

std::optional<extract::ContactKind> WindowRunSettings::contactKind() const {
    // Scans the kinds from value 0 up to WebAddress and returns the first whose button is checked;
    // when none is checked there is no kind.
    for (int i = 0; i <= static_cast<int>(extract::ContactKind::WebAddress); ++i) {
        if (const auto kind = static_cast<extract::ContactKind>(i); m_window.kindButton(kind)->isChecked()) {
            return kind;
        }
    }
    return std::nullopt;
}

void WindowRunSettings::setContactKind(extract::ContactKind kind) {
    m_window.kindButton(kind)->setChecked(true);
}

} // namespace tarnwick::shell
