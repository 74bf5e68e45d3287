#pragma once

#include "harvest/RunSettings.h"

namespace tarnwick::shell {

class MainWindow;

// The main window's option controls and keyword list editor as the harvest run's settings: GBK
// texts in and out, every value read from its control at the moment it is asked for.
class WindowRunSettings : public harvest::RunSettings {
public:
    explicit WindowRunSettings(MainWindow& window) : m_window(window) {}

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

private:
    MainWindow& m_window;
};

} // namespace tarnwick::shell
