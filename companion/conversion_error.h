// A request of the companion command that cannot be answered; its message
// is one line for the user, which may hold any byte of what it names (a NUL
// of a recorded value too): the command escapes it as it shows it.
#pragma once

#include <stdexcept>
#include <string>

class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const std::string& message) : std::runtime_error(message), message_(message) {}
    // The whole message, where what() ends at its first NUL.
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};
