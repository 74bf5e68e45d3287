#include "text/Gbk.h"
#include "text/TextPrimitives.h"

#include <memory>
#include <stdexcept>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>

namespace tarnwick::gbk {

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// ICU's own substitution leaves out the default-ignorable characters (soft hyphen, zero-width
// space, joiners, variation selectors, ...) that GBK lacks, so they would vanish without a trace;
// here every character GBK cannot hold becomes the substitute "?".
void substituteEveryCharacter(const void* /*context*/, UConverterFromUnicodeArgs* args, const UChar* /*units*/,
                              int32_t /*length*/, UChar32 /*codePoint*/, UConverterCallbackReason reason,
                              UErrorCode* status) {
    if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR) {
        return; // reset, close or clone: nothing to write
    }
    *status = U_ZERO_ERROR;
    ucnv_cbFromUWriteSub(args, 0, status);
}

// One converter per thread: ICU converters carry state and are not thread-safe.
UConverter* converter() {
    thread_local std::unique_ptr<UConverter, ConverterCloser> instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UConverter, ConverterCloser> opened(ucnv_open("windows-936", &status));
        if (U_FAILURE(status)) {
            throw std::runtime_error(std::string("ICU has no windows-936 converter: ") + u_errorName(status));
        }
        status = U_ZERO_ERROR;
        ucnv_setSubstChars(opened.get(), "?", 1, &status);
        ucnv_setFromUCallBack(opened.get(), substituteEveryCharacter, nullptr, nullptr, nullptr, &status);
        if (U_FAILURE(status)) {
            throw std::runtime_error(std::string("cannot set up the GBK converter: ") + u_errorName(status));
        }
        return opened;
    }();
    return instance.get();
}

} // namespace

std::u16string toUtf16(std::string_view gbk) {
    if (text::isAscii(gbk)) {
        return std::u16string(gbk.begin(), gbk.end());
    }
    UConverter* conv = converter();
    ucnv_resetToUnicode(conv);
    std::u16string out(gbk.size() + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                                         gbk.data(), static_cast<int32_t>(gbk.size()), &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("GBK decoding failed: ") + u_errorName(status));
    }
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::string fromUtf16(std::u16string_view utf16) {
    bool ascii = true;
    for (char16_t c : utf16) {
        ascii = ascii && c < 0x80;
    }
    if (ascii) {
        return std::string(utf16.begin(), utf16.end());
    }
    UConverter* conv = converter();
    ucnv_resetFromUnicode(conv);
    std::string out(utf16.size() * 2 + 1, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_fromUChars(conv, out.data(), static_cast<int32_t>(out.size()),
                        reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()), &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("GBK encoding failed: ") + u_errorName(status));
    }
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::string fromUtf8(std::string_view utf8) {
    if (text::isAscii(utf8)) {
        return std::string(utf8);
    }
    std::u16string utf16(utf8.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()), &length,
                         utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("UTF-8 decoding failed: ") + u_errorName(status));
    }
    utf16.resize(static_cast<std::size_t>(length));
    return fromUtf16(utf16);
}

std::string toUtf8(std::string_view gbk) {
    if (text::isAscii(gbk)) {
        return std::string(gbk);
    }
    const std::u16string utf16 = toUtf16(gbk);
    std::string out(utf16.size() * 3 + 1, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length,
                       reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()), 0xFFFD,
                       nullptr, &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("UTF-8 encoding failed: ") + u_errorName(status));
    }
    out.resize(static_cast<std::size_t>(length));
    return out;
}

} // namespace tarnwick::gbk
