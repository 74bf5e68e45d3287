#pragma once

#include <string>
#include <string_view>

namespace tarnwick::tools {

// The full Unicode case folding of a GBK line, one character at a time from a table that ICU's
// windows-936 decoder and case folding filled once: the same text as decoding the whole line and
// folding it, at a small part of the cost.
//
// Writes the folded UTF-16 text to out and returns true; returns false (out unspecified) when
// the line holds bytes the table cannot take on their own: bytes that are no GBK character
// (their decoding depends on the bytes around them) or a character that folds to more than one
// UTF-16 unit. The caller then decodes and folds the line as a whole.
bool foldGbkByTable(std::string_view gbkLine, std::u16string& out);

} // namespace tarnwick::tools
