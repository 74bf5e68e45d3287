/*
 * Connects the harvest run's window and dialog interface to the main form's controls and dialogs.
 * Texts cross between GBK strings and QString in both directions, and keyword text also switches
 * between the editor's LF line ends and the core's CR LF. Contact kinds map by index onto the
 * form's five radio buttons. Run start and end are passed to the result store when one has been
 * set, and an end after repeated failed loads shows an error naming the limit and the problem.
 */
#include "shell/mainwindow/MainWindowRunPorts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>

#include "harvest/HarvestRun.h"
#include "shell/Dialogs.h"
#include "shell/QtText.h"
#include "shell/mainwindow/EngineNames.h"
#include "shell/mainwindow/EngineSelector.h"
#include "shell/mainwindow/KeywordEditor.h"
#include "shell/mainwindow/LoadProblemText.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/mainwindow/WindowResultStore.h"

namespace tarnwick::shell {

namespace {

// The editor keeps lines separated by LF; the core speaks of CR LF.
QString editorText(const std::string& gbk) {
    QString text = fromGbk(gbk);
    // CR LF pairs are replaced before lone CRs, so each pair becomes one LF rather than two:
    // "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

std::string MainWindowRunPorts::keywordText() const {
    QString text = m_form.Memo2->toPlainText();
    // toPlainText separates lines with LF only, so each one becomes CR LF: "a\nb" gives "a\r\nb".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return toGbk(text);
}

void MainWindowRunPorts::setKeywordText(const std::string& text) {
    m_form.Memo2->setPlainText(editorText(text));
}

std::string MainWindowRunPorts::engineText() const {
    return toGbk(m_form.ComboBox1->engineText());
}

void MainWindowRunPorts::setEngineText(const std::string& text) {
    m_form.ComboBox1->setText(fromGbk(text));
}

int MainWindowRunPorts::pacingSeconds() const {
    return m_form.SpinEdit1->value();
}

void MainWindowRunPorts::setPacingSeconds(int seconds) {
    // Values outside 1 to 1000 are clamped before reaching the spin box: 0 shows 1, 5000 shows
    // 1000.
    m_form.SpinEdit1->setValue(std::clamp(seconds, 1, 1000));
}

bool MainWindowRunPorts::dedupe() const {
    return m_form.CheckBox1->isChecked();
}

void MainWindowRunPorts::setDedupe(bool on) {
    m_form.CheckBox1->setChecked(on);
}

namespace {

std::array<QRadioButton*, 5> kindButtons(const TForm1& form) {
    return {form.RadioButton1, form.RadioButton2, form.RadioButton3, form.RadioButton4, form.RadioButton5};
}

} // namespace

std::optional<extract::ContactKind> MainWindowRunPorts::contactKind() const {
    const auto buttons = kindButtons(m_form);
    // A button's position in the array is the kind's value: RadioButton3 checked gives the kind
    // whose value is 2.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked()) {
            return static_cast<extract::ContactKind>(i);
        }
    }
    // No button checked means no kind is chosen.
    return std::nullopt;
}

void MainWindowRunPorts::setContactKind(extract::ContactKind kind) {
    // The kind's value indexes the same five buttons, so it must be below 5.
    kindButtons(m_form)[static_cast<std::size_t>(kind)]->setChecked(true);
}

void MainWindowRunPorts::setSearchEnabled(bool enabled) {
    m_form.SpeedButton2->setEnabled(enabled);
}

void MainWindowRunPorts::setStopEnabled(bool enabled) {
    m_form.SpeedButton3->setEnabled(enabled);
}

void MainWindowRunPorts::setStatusText(int panel, const std::string& text) {
    // Only panels 0 to 6 exist; any other index is ignored without a message.
    if (panel >= 0 && panel < 7) {
        m_form.statusPanel(panel)->setText(fromGbk(text));
    }
}

void MainWindowRunPorts::repaint() {
    m_form.repaint();
}

void MainWindowRunPorts::information(const std::string& text) {
    m_dialogs.information(&m_form, fromGbk(text));
}

void MainWindowRunPorts::message(const std::string& text) {
    m_dialogs.message(&m_form, fromGbk(text));
}

std::optional<std::string> MainWindowRunPorts::promptStartRow(const std::string& initialText) {
    // The answer is limited to 255 characters; a cancelled box gives nullopt.
    const auto entered =
        m_dialogs.inputText(&m_form, QStringLiteral("搜索参数设置"), QStringLiteral("请输入关键字搜索起始行数        "),
                            fromGbk(initialText), 255);
    if (!entered) {
        return std::nullopt;
    }
    return toGbk(*entered);
}

void MainWindowRunPorts::showError(const std::string& message) {
    showErrorMessage(m_dialogs, &m_form, message);
}

void MainWindowRunPorts::showLineInProgress(std::int32_t row) {
    m_form.Memo2->setLineInProgress(row);
}

void MainWindowRunPorts::pageBlocked(const std::string& engineTitle, const std::string& /*address*/, int /*inARow*/) {
    // The address and the count are not used; only the engine's display name reaches the tray
    // message.
    m_form.tellBlockPause(engineNameForTitle(m_form.run().engines(), engineTitle));
}

void MainWindowRunPorts::runStarted() {
    // Without a result store, run starts and ends are not recorded anywhere.
    if (m_resultStore != nullptr) {
        m_resultStore->runStarted(engineText(), contactKinds(), keywordText());
    }
}

// A line that was not searched stays marked: the next search proposes it.
void MainWindowRunPorts::runEnded(harvest::RunEnd end, const std::string& problem) {
    if (m_resultStore != nullptr) {
        m_resultStore->runEnded(end);
    }
    // Only a completed or stopped run clears the marker; other ends leave it on the keyword line.
    if (end == harvest::RunEnd::Completed || end == harvest::RunEnd::Stopped) {
        m_form.Memo2->setLineInProgress(std::nullopt);
    }
    // The message gives the failure limit and the last problem as loadProblemText renders it.
    if (end == harvest::RunEnd::LoadsFailed) {
        m_dialogs.error(
            &m_form, QStringLiteral("搜索结果页连续%1次未能打开，搜索已停止，下次搜索将从当前关键字行继续。\n原因：%2")
                         .arg(harvest::kMaxFailedLoads)
                         .arg(loadProblemText(fromGbk(problem))));
    }
}

} // namespace tarnwick::shell
