#pragma once

#include "harvest/RunWindow.h"

namespace tarnwick::shell {

class Dialogs;
class TForm1;
class WindowResultStore;

// The main window's controls and dialogs as the harvest run sees them: GBK texts in and out,
// every value read from the control at the moment it is asked for.
class MainWindowRunPorts : public harvest::RunWindow, public harvest::RunDialogs {
public:
    MainWindowRunPorts(TForm1& form, Dialogs& dialogs) : m_form(form), m_dialogs(dialogs) {}
    // Where the window's runs are recorded (none: nowhere).
    void setResultStore(WindowResultStore* resultStore) { m_resultStore = resultStore; }

    std::string keywordText() const override;
    void setKeywordText(const std::string& text) override;
    std::string engineText() const override;
    void setEngineText(const std::string& text) override;
    int pacingSeconds() const override;
    void setPacingSeconds(int seconds) override;
    bool dedupe() const override;
    void setDedupe(bool on) override;
    std::optional<extract::ContactKind> contactKind() const override;
    void setContactKind(extract::ContactKind kind) override;
    void setSearchEnabled(bool enabled) override;
    void setStopEnabled(bool enabled) override;
    void setStatusText(int panel, const std::string& text) override;
    void repaint() override;
    void showLineInProgress(std::int32_t row) override;

    void information(const std::string& text) override;
    void message(const std::string& text) override;
    std::optional<std::string> promptStartRow(const std::string& initialText) override;
    void showError(const std::string& message) override;
    void runStarted() override;
    void pageBlocked(const std::string& engineTitle, const std::string& address, int inARow) override;
    void runEnded(harvest::RunEnd end, const std::string& problem) override;

private:
    TForm1& m_form;
    Dialogs& m_dialogs;
    WindowResultStore* m_resultStore = nullptr;
};

} // namespace tarnwick::shell
