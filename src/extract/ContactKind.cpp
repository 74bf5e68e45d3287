/*
 * Maps each contact kind to its checkpoint word and its command-line name through one table.
 * Lookups from a kind index the table by the enum's value, and lookups from text scan it for an
 * exact, case-sensitive match, giving nullopt when nothing matches.
 */
#include "extract/ContactKind.h"

#include <array>

namespace tarnwick::extract {

namespace {

struct KindNames {
    ContactKind kind;
    std::string_view checkpointWord;
    std::string_view commandLineName;
};

// Rows must keep the enum's order, because both lookups from a kind index by its value; for
// example, Mobile is 2 and reads row 2, "mob" and "mobile".
constexpr std::array<KindNames, 5> kNames{{
    {ContactKind::Email, "eml", "email"},
    {ContactKind::Fax, "fax", "fax"},
    {ContactKind::Mobile, "mob", "mobile"},
    {ContactKind::QQ, "qq", "qq"},
    {ContactKind::WebAddress, "http", "http"},
}};

} // namespace

std::string_view checkpointWord(ContactKind kind) {
    return kNames[static_cast<std::size_t>(kind)].checkpointWord;
}

std::optional<ContactKind> kindFromCheckpointWord(std::string_view word) {
    for (const auto& names : kNames) {
        if (names.checkpointWord == word) {
            return names.kind;
        }
    }
    return std::nullopt;
}

std::string_view commandLineName(ContactKind kind) {
    return kNames[static_cast<std::size_t>(kind)].commandLineName;
}

std::optional<ContactKind> kindFromCommandLineName(std::string_view name) {
    for (const auto& names : kNames) {
        if (names.commandLineName == name) {
            return names.kind;
        }
    }
    return std::nullopt;
}

} // namespace tarnwick::extract
