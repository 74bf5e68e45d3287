#pragma once

#include <optional>
#include <string>
#include <vector>

#include "extract/ContactKind.h"

namespace tarnwick::harvest {

// The pacing range every front end keeps a value in.
inline constexpr int kMinPacingSeconds = 1;
inline constexpr int kMaxPacingSeconds = 1000;

// What a run is set to do, as its front end offers it: the keyword list, the engine, the pacing,
// the duplicate filter and the contact kinds. Every value is read afresh when it is needed, so a
// change made during a run counts from then on; nothing is snapshotted. The start-up load (the
// keyword list file, the checkpoint) writes them. Texts are GBK.
class RunSettings {
public:
    virtual ~RunSettings() = default;

    // The keyword list's whole text (lines separated by CR LF).
    virtual std::string keywordText() const = 0;
    virtual void setKeywordText(const std::string& text) = 0;

    // The engine's name as the selector holds it (its base URL names it).
    virtual std::string engineText() const = 0;
    virtual void setEngineText(const std::string& text) = 0;

    // Pacing in seconds; the setter keeps it within 1..1000.
    virtual int pacingSeconds() const = 0;
    virtual void setPacingSeconds(int seconds) = 0;

    // Whether duplicates are dropped ("去重").
    virtual bool dedupe() const = 0;
    virtual void setDedupe(bool on) = 0;

    // The chosen contact kind (none when none is chosen).
    virtual std::optional<extract::ContactKind> contactKind() const = 0;
    // The kinds a page is read for: the window offers its one chosen kind (none when none is
    // chosen); a front end may offer several, each then with a duplicate filter of its own.
    virtual std::vector<extract::ContactKind> contactKinds() const {
        const auto kind = contactKind();
        return kind ? std::vector<extract::ContactKind>{*kind} : std::vector<extract::ContactKind>{};
    }
    virtual void setContactKind(extract::ContactKind kind) = 0;
};

// Settings that are plain values (the command line, tests of the start-up load).
class HeldRunSettings : public RunSettings {
public:
    std::string keywordText() const override { return m_keywordText; }
    void setKeywordText(const std::string& text) override { m_keywordText = text; }
    std::string engineText() const override { return m_engineText; }
    void setEngineText(const std::string& text) override { m_engineText = text; }
    int pacingSeconds() const override { return m_pacingSeconds; }
    void setPacingSeconds(int seconds) override;
    bool dedupe() const override { return m_dedupe; }
    void setDedupe(bool on) override { m_dedupe = on; }
    std::optional<extract::ContactKind> contactKind() const override { return m_contactKind; }
    std::vector<extract::ContactKind> contactKinds() const override;
    void setContactKind(extract::ContactKind kind) override { m_contactKind = kind; }
    // Several kinds at once (empty: the one kind).
    void setContactKinds(std::vector<extract::ContactKind> kinds) { m_contactKinds = std::move(kinds); }

private:
    std::string m_keywordText;
    std::string m_engineText;
    int m_pacingSeconds = 5;
    bool m_dedupe = false;
    std::optional<extract::ContactKind> m_contactKind;
    std::vector<extract::ContactKind> m_contactKinds;
};

} // namespace tarnwick::harvest
