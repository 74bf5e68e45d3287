#include "tools/CaselessCollator.h"

#include <cstdlib>
#include <stdexcept>

#include <unicode/ucol.h>
#include <unicode/uiter.h>
#include <unicode/ustring.h>

#include "text/Gbk.h"
#include "text/TextPrimitives.h"
#include "tools/GbkCaseFold.h"

namespace tarnwick::tools {

namespace {

std::string firstLocaleVariable() {
    for (const char* name : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

bool isRootLocale(const std::string& language) {
    return language.empty() || language == "C" || language == "POSIX";
}

void throwOnFailure(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
    }
}

} // namespace

std::string userCollationLocale() {
    std::string locale = firstLocaleVariable();
    locale = locale.substr(0, locale.find_first_of(".@"));
    return isRootLocale(locale) ? std::string() : locale;
}

CaselessCollator::CaselessCollator(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    m_collator = ucol_open(locale.c_str(), &status);
    if (U_FAILURE(status) && !locale.empty()) {
        m_fallbackWarning = "no collation for the locale \"" + locale + "\" (" + u_errorName(status) +
                            "); lines sort in the root order";
        status = U_ZERO_ERROR;
        m_collator = ucol_open("", &status);
    }
    throwOnFailure(status, "cannot open the collator");
    // Secondary strength leaves out letter case (and the other tertiary differences, which the
    // tie text brings back).
    ucol_setStrength(m_collator, UCOL_SECONDARY);
}

CaselessCollator::~CaselessCollator() {
    ucol_close(m_collator);
}

void CaselessCollator::fold(std::string_view gbkLine, std::u16string& out) const {
    if (foldGbkByTable(gbkLine, out)) {
        return; // every character folded on its own: nearly every line
    }
    foldWhole(gbkLine, out);
}

void CaselessCollator::foldWhole(std::string_view gbkLine, std::u16string& out) {
    out.clear();
    const std::u16string text = gbk::toUtf16(gbkLine);
    // Full case folding may lengthen the text (ß gives ss), at most threefold.
    out.resize(text.size() * 3 + 1);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_strFoldCase(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                                         reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                                         U_FOLD_CASE_DEFAULT, &status);
    throwOnFailure(status, "case folding failed");
    out.resize(static_cast<std::size_t>(length));
}

std::size_t CaselessCollator::appendKey(std::string_view gbkLine, std::vector<std::uint8_t>& arena) const {
    // One folding buffer per thread: ICU's collator itself may take keys on several threads.
    thread_local std::u16string folded;
    fold(gbkLine, folded);
    const auto* source = reinterpret_cast<const UChar*>(folded.data());
    const auto sourceLength = static_cast<int32_t>(folded.size());
    const std::size_t start = arena.size();
    std::size_t room = folded.size() * 4 + 16;
    for (;;) {
        arena.resize(start + room);
        const int32_t length =
            ucol_getSortKey(m_collator, source, sourceLength, arena.data() + start, static_cast<int32_t>(room));
        if (static_cast<std::size_t>(length) <= room) {
            arena.resize(start + static_cast<std::size_t>(length));
            return static_cast<std::size_t>(length);
        }
        room = static_cast<std::size_t>(length);
    }
}

std::size_t CaselessCollator::keyPrefix(std::string_view gbkLine, std::uint8_t* out, std::size_t count) const {
    thread_local std::u16string folded;
    fold(gbkLine, folded);
    UCharIterator text;
    uiter_setString(&text, reinterpret_cast<const UChar*>(folded.data()), static_cast<int32_t>(folded.size()));
    std::uint32_t state[2] = {0, 0};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucol_nextSortKeyPart(m_collator, &text, state, out, static_cast<int32_t>(count), &status);
    throwOnFailure(status, "cannot take a sort key");
    return static_cast<std::size_t>(length);
}

void CaselessCollator::tieText(std::string_view gbkLine, std::u16string& out) const {
    fold(gbkLine, out);
    if (out.find(u'\uFFFD') == std::u16string::npos) {
        return;
    }
    // The folded length first, so that folded text and raw bytes cannot run into each other.
    const std::size_t foldedLength = out.size();
    out.insert(out.begin(), {static_cast<char16_t>(foldedLength >> 16), static_cast<char16_t>(foldedLength & 0xFFFF)});
    // Letter case counts no more in the raw bytes than in the folded text: an ASCII letter that
    // stands as a character of its own is folded; one that is the second byte of a double-byte
    // character is part of that character and stays.
    for (std::size_t at = 0; at < gbkLine.size();) {
        const std::size_t length = text::charLength(gbkLine, at);
        for (std::size_t i = at; i < at + length; ++i) {
            const auto byte = static_cast<unsigned char>(gbkLine[i]);
            out.push_back(length == 1 && byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
        }
        at += length;
    }
}

std::u16string CaselessCollator::tieText(std::string_view gbkLine) const {
    std::u16string text;
    tieText(gbkLine, text);
    return text;
}

} // namespace tarnwick::tools
