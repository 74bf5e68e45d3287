#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct UCollator;

namespace tarnwick::tools {

// The ICU locale whose collation orders the user's text: the first non-empty of LC_ALL,
// LC_COLLATE and LANG, without its codeset and modifier ("zh_CN.GBK@x" gives "zh_CN"); the root
// locale ("") for C, POSIX or nothing set.
std::string userCollationLocale();

// Orders GBK lines as the locale does while ignoring letter case. Keys are taken from the
// case-folded text at secondary strength, so lines that differ only in letter case get identical
// keys; lines with identical keys may still differ (ignorable characters, width, kana), and
// tieText() tells those apart.
class CaselessCollator {
public:
    // A locale whose collation ICU cannot open (a malformed or overlong name, as a stray LC_ALL
    // may hold) gives the root collation instead, and fallbackWarning() says so.
    explicit CaselessCollator(const std::string& locale);
    ~CaselessCollator();
    CaselessCollator(const CaselessCollator&) = delete;
    CaselessCollator& operator=(const CaselessCollator&) = delete;

    // Appends the line's sort key (ending in its 0 byte) to arena; returns the key's length.
    // Several threads may take keys at the same time, each into its own arena.
    std::size_t appendKey(std::string_view gbkLine, std::vector<std::uint8_t>& arena) const;

    // The first bytes of the line's sort key, at most count, without the key's closing 0 byte:
    // fewer than count when the key ends before. Only as much of the line is collated as these
    // bytes need, so for a long line this costs a fraction of the whole key. Thread-safe as
    // appendKey is.
    std::size_t keyPrefix(std::string_view gbkLine, std::uint8_t* out, std::size_t count) const;

    // Equal for two lines exactly when they differ at most in letter case: the full case folding
    // of the line's Unicode text, followed by the raw bytes when some bytes were no GBK character
    // (they all decode to U+FFFD, which must not make different lines equal), with the ASCII
    // letters among them that stand as characters of their own folded too.
    std::u16string tieText(std::string_view gbkLine) const;
    void tieText(std::string_view gbkLine, std::u16string& out) const;

    // The full case folding of the line's Unicode text, always by decoding the whole line and
    // folding it with ICU: the way for lines the fold table cannot take (GbkCaseFold.h), and the
    // reference that table is held to.
    static void foldWhole(std::string_view gbkLine, std::u16string& out);

    // Why the root collation stands in for the locale asked for; empty when it does not.
    const std::string& fallbackWarning() const { return m_fallbackWarning; }

private:
    // The full case folding of the line's Unicode text, into out.
    void fold(std::string_view gbkLine, std::u16string& out) const;

    UCollator* m_collator = nullptr;
    std::string m_fallbackWarning;
};

} // namespace tarnwick::tools
