#pragma once

#include <optional>
#include <string_view>

namespace tarnwick::extract {

// The five contact kinds, in the order of their radio buttons ("电邮", "传真", "手机", "QQ号", "网址").
enum class ContactKind { Email, Fax, Mobile, QQ, WebAddress };

// The word stored in the checkpoint file: "eml", "fax", "mob", "qq", "http".
std::string_view checkpointWord(ContactKind kind);

// The kind whose checkpoint word equals word byte for byte, or none.
std::optional<ContactKind> kindFromCheckpointWord(std::string_view word);

// The command-line name: "email", "fax", "mobile", "qq", "http".
std::string_view commandLineName(ContactKind kind);
std::optional<ContactKind> kindFromCommandLineName(std::string_view name);

} // namespace tarnwick::extract
