// Why an action on files failed, kept whole until the outer function: the
// error number of the system call that failed, or a rule of ours that
// refused what the system would have done, with the error number it stands
// for. As systemd's path walker answers -errno, each step answers a result,
// and only the platform's own function flattens it (to FALSE, to errno), so
// that a test can ask why a write was refused.
#pragma once

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace outcome {

// The rules that refuse a write or a read.
enum class Refusal
{
    NoFileName,             // the path ends in a folder, not in a file's name
    OtherUsersFile,         // a file or folder of another user on the way, or at its end
    LinkNotFollowed,        // a link whose target, walked, is not where the kernel's own following led
    LinkIntoProc,           // a link through /proc, which leads into other processes
    CannotActAsOwner,       // root could not take on the identity of the path's owner
    NotARegularFile,        // a folder, a FIFO, a device where the file should be
    ReadOnly,               // a file with no write bit at all
    HardLinked,             // a file with other names, which a replacement would lose
    ChangedMeanwhile,       // replaced, linked to or cut short while it was written
    LockHeld,               // another process holds the lock for longer than the wait
    LockNotUsable,          // the lock file is no regular file of the writer's own with one name
    LineBreak,              // a section, key or value that holds CR, LF or NUL
    MixedEncoding,          // a UTF-16LE file and names or a value of no UTF-8, or the file cut within a unit
    AttributesNotKept,      // the new file could not have the old one's owner, group, mode
};

class Failure
{
public:
    // The system call that just failed, as errno says.
    static Failure OfErrno() { return Failure(errno, std::nullopt); }
    static Failure Of(int error) { return Failure(error, std::nullopt); }
    static Failure Refused(Refusal rule, int error) { return Failure(error, rule); }

    int error() const { return error_; }
    std::optional<Refusal> rule() const { return rule_; }
    std::string Text() const { return std::strerror(error_); }

    bool operator==(const Failure&) const = default;

private:
    Failure(int error, std::optional<Refusal> rule) : error_(error), rule_(rule) {}

    int error_;
    std::optional<Refusal> rule_;
};

// A value, or why there is none.
template <typename T>
class [[nodiscard]] Result
{
public:
    Result(T value) : outcome_(std::move(value)) {}
    Result(Failure failure) : outcome_(failure) {}

    explicit operator bool() const { return std::holds_alternative<T>(outcome_); }
    T& operator*() { return std::get<T>(outcome_); }
    const T& operator*() const { return std::get<T>(outcome_); }
    T* operator->() { return &std::get<T>(outcome_); }
    const T* operator->() const { return &std::get<T>(outcome_); }
    const Failure& failure() const { return std::get<Failure>(outcome_); }

private:
    std::variant<T, Failure> outcome_;
};

// Done, or why not.
template <>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : failure_(failure) {}

    explicit operator bool() const { return !failure_; }
    const Failure& failure() const { return *failure_; }

private:
    std::optional<Failure> failure_;
};

}  // namespace outcome
