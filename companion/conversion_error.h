// A request of the companion command that cannot be answered; its message
// is one line for the user.
#pragma once

#include <stdexcept>

class ConversionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
