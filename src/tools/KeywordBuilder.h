#pragma once

#include <string>
#include <vector>

namespace tarnwick::tools {

// Every product line joined with every marker line by one space, grouped by product line;
// each built line followed by CR LF. Lines are used exactly as they stand.
std::string buildKeywordText(const std::vector<std::string>& productLines, const std::vector<std::string>& markerLines);

// Writes the built text (GBK) to path atomically. Raises tarnwick::Error "Cannot create file %s".
void saveKeywordText(const std::string& path, const std::string& text);

} // namespace tarnwick::tools
