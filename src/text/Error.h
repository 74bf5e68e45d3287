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

// The operating system's reason for a SystemError, as strerror gives it ("No space left on
// device"); empty for any other error.
std::string systemReason(const std::exception& error);

// An error's message as the command line prints it: failureMessage, followed by the system's
// reason after a colon when there is one ("Cannot create file out.txt: No space left on device").
// The window's error box shows failureMessage alone, as it always has.
std::string messageWithReason(const std::exception& error);

// The text the standard error box shows for an error: a full stop is appended when the
// message's last byte is greater than the full stop's byte (0x2E).
std::string errorDisplayText(const std::string& message);

} // namespace tarnwick
