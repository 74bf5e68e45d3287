#include "text/Error.h"

#include <cstring>
#include <new>

namespace tarnwick {

std::string formatMessage(const std::string& pattern, const std::string& argument) {
    std::string result = pattern;
    if (auto at = result.find("%s"); at != std::string::npos) {
        result.replace(at, 2, argument);
    }
    return result;
}

std::string failureMessage(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return "Out of memory";
    }
    return error.what();
}

std::string systemReason(const std::exception& error) {
    if (const auto* system = dynamic_cast<const SystemError*>(&error)) {
        return std::strerror(system->code());
    }
    return {};
}

std::string messageWithReason(const std::exception& error) {
    const std::string reason = systemReason(error);
    return reason.empty() ? failureMessage(error) : failureMessage(error) + ": " + reason;
}

std::string errorDisplayText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > 0x2E) {
        return message + ".";
    }
    return message;
}

} // namespace tarnwick
