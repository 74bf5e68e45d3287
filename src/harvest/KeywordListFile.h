#pragma once

#include <optional>
#include <string>

#include "harvest/RunSettings.h"

// The keyword list file "tarnwickbody.ini": the keyword editor's whole text, byte for byte (GBK,
// lines separated by CR LF, a break after the last line only when the text ends with one).
namespace tarnwick::harvest {

inline constexpr const char* kKeywordListFileName = "tarnwickbody.ini";

// Start-up: when the file exists in folder, its content replaces the editor's text, every line
// break (CR, LF or CR LF) shown as CR LF; returns that text (none when there is no file). Raises
// tarnwick::Error "Cannot open file %s" when the file exists but cannot be read.
std::optional<std::string> loadKeywordListFile(const std::string& folder, RunSettings& settings);

// Exit: writes the editor's text to the file in folder atomically, so a failed write leaves the
// previous list whole. Raises tarnwick::Error "Cannot create file %s" on failure.
void saveKeywordListFile(const std::string& folder, const RunSettings& settings);

// text with every CR, LF or CR LF replaced by CR LF.
std::string withCrLfBreaks(const std::string& text);

} // namespace tarnwick::harvest
