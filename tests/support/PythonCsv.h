#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace tarnwick::testing {

// The rows of a csv file as Python's csv module reads them, as a JSON array of arrays of strings.
// The interpreter is TARNWICK_PYTHON when set, else python3.
inline nlohmann::json rowsReadByPython(const std::string& csvPath) {
    const char* python = std::getenv("TARNWICK_PYTHON");
    const std::string command = std::string(python != nullptr ? python : "python3") +
                                " -c 'import csv, json, sys\n"
                                "with open(sys.argv[1], newline=\"\", encoding=\"utf-8\") as f:\n"
                                "    print(json.dumps(list(csv.reader(f))))' " +
                                csvPath;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), &::pclose);
    std::string output;
    std::array<char, 4096> buffer{};
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;) {
        output.append(buffer.data(), got);
    }
    return nlohmann::json::parse(output);
}

} // namespace tarnwick::testing
