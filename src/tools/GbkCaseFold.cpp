#include "tools/GbkCaseFold.h"

#include <array>
#include <memory>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include "text/Gbk.h"
#include "text/TextPrimitives.h"

namespace tarnwick::tools {

namespace {

// The folded UTF-16 unit of every GBK character that decodes to one unit and folds to one unit;
// 0 for every other byte sequence (ASCII is folded without the table).
class FoldTable {
public:
    FoldTable() {
        for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
            if (!text::isLeadByte(static_cast<unsigned char>(byte))) {
                m_single[byte] = foldedUnit(std::string(1, static_cast<char>(byte)));
            }
        }
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (text::isTrailByte(static_cast<unsigned char>(trail))) {
                    const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                    m_pairs[(lead << 8) | trail] = foldedUnit(std::string_view(pair, 2));
                }
            }
        }
    }

    char16_t single(unsigned char byte) const { return m_single[byte]; }
    char16_t pair(unsigned char lead, unsigned char trail) const { return m_pairs[(lead << 8) | trail]; }

private:
    // The one UTF-16 unit the character decodes and folds to, or 0.
    static char16_t foldedUnit(std::string_view character) {
        const std::u16string decoded = gbk::toUtf16(character);
        if (decoded.size() != 1 || decoded[0] == u'\uFFFD') {
            return 0;
        }
        UChar folded[4];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            u_strFoldCase(folded, 4, reinterpret_cast<const UChar*>(decoded.data()), 1, U_FOLD_CASE_DEFAULT, &status);
        return U_SUCCESS(status) && length == 1 && folded[0] != 0 ? static_cast<char16_t>(folded[0]) : 0;
    }

    std::array<char16_t, 256> m_single{};
    std::array<char16_t, 65536> m_pairs{};
};

const FoldTable& foldTable() {
    static const std::unique_ptr<const FoldTable> table = std::make_unique<const FoldTable>();
    return *table;
}

} // namespace

bool foldGbkByTable(std::string_view gbkLine, std::u16string& out) {
    out.resize(gbkLine.size()); // a character never folds to more units than it has bytes here
    const auto* at = reinterpret_cast<const unsigned char*>(gbkLine.data());
    const unsigned char* const end = at + gbkLine.size();
    char16_t* folded = out.data();
    const FoldTable& table = foldTable();
    while (at != end) {
        const unsigned char byte = *at;
        if (byte < 0x80) {
            *folded++ = static_cast<char16_t>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
            ++at;
            continue;
        }
        char16_t unit = 0;
        if (text::isLeadByte(byte) && end - at >= 2) {
            // 0 also for a second byte that cannot close the character: the decoder's way with
            // such bytes depends on what follows, so the whole line goes to the decoder.
            unit = table.pair(byte, at[1]);
            at += 2;
        } else {
            unit = table.single(byte);
            ++at;
        }
        if (unit == 0) {
            return false;
        }
        *folded++ = unit;
    }
    out.resize(static_cast<std::size_t>(folded - out.data()));
    return true;
}

} // namespace tarnwick::tools
