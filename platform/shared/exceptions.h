// The exception family that every failure of the layer is reported with.
#pragma once

#include <stdexcept>
#include <string>

using AnsiString = std::string;

class Exception : public std::exception
{
public:
    explicit Exception(AnsiString message) : message_(std::move(message)) {}
    const AnsiString& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    AnsiString message_;
};

// A failed file or device operation, carrying the Windows error number.
class EInOutError : public Exception
{
public:
    explicit EInOutError(int errorCode);
    int ErrorCode() const { return errorCode_; }

private:
    int errorCode_;
};
