#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::tools {

// Every product line joined with every marker line by one space, grouped by product line, each
// built line followed by CR LF and handed to line in order. Lines are used exactly as they stand.
void forEachKeywordLine(const std::vector<std::string>& productLines, const std::vector<std::string>& markerLines,
                        const std::function<void(std::string_view line)>& line);

// The built lines as one text (the builder window shows them).
std::string buildKeywordText(const std::vector<std::string>& productLines, const std::vector<std::string>& markerLines);

// Writes the built lines to path as they are built, so that the memory they take stays small
// however many there are; the file replaces the old one atomically once every line is written.
// encode, when given, turns each line (GBK, with its CR LF) into the bytes written. Raises
// tarnwick::Error "Cannot create file %s".
void writeKeywordFile(const std::string& path, const std::vector<std::string>& productLines,
                      const std::vector<std::string>& markerLines,
                      const std::function<std::string(std::string_view gbkLine)>& encode = {});

// Writes the built text (GBK) to path atomically. Raises tarnwick::Error "Cannot create file %s".
void saveKeywordText(const std::string& path, const std::string& text);

} // namespace tarnwick::tools
