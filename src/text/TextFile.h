#pragma once

#include <string>
#include <string_view>

// Whole-file reading and atomic writing. Paths are file-system paths (UTF-8 on Linux);
// contents are bytes.
namespace tarnwick::textfile {

bool exists(const std::string& path);

// The file's bytes. Raises tarnwick::Error "Cannot open file %s" when it cannot be read.
std::string read(const std::string& path);

// Replaces the file with contents: written to a temporary file beside it, flushed to disk, then
// renamed over the old one, so a failure leaves the previous file whole. Raises tarnwick::Error
// "Cannot create file %s" when the file cannot be written.
void writeAtomically(const std::string& path, std::string_view contents);

} // namespace tarnwick::textfile
