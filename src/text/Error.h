#pragma once

#include <stdexcept>
#include <string>

namespace tarnwick {

// An error that ends the event handler it escapes from and is shown to the user.
// The message is GBK text, as every text of the core.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// An error of the operating system: the message, and the errno value that caused it.
class SystemError : public Error {
public:
    SystemError(const std::string& message, int code) : Error(message), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

// Formats a message pattern holding one "%s" (the run-time library's texts, such as
// "Cannot open file %s") with the given argument.
std::string formatMessage(const std::string& pattern, const std::string& argument);

// The message of an error that escaped a command, as the user is shown it: exhausted memory
// (std::bad_alloc, whose own text says nothing to a user) reads "Out of memory", as the run-time
// library has always said it; any other error gives its own message.
std::string failureMessage(const std::exception& error);

// The text the standard error box shows for an error: a full stop is appended when the
// message's last byte is greater than the full stop's byte (0x2E).
std::string errorDisplayText(const std::string& message);

} // namespace tarnwick
