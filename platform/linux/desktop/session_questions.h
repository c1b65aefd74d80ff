// What the start asks the session bus before Qt connects to it: whether an
// assistive technology is on, and the desktop's colour scheme. Asked on a
// thread of its own while Qt starts, over a connection of its own, so that
// the interface thread waits for no bus.
//
// Qt's accessibility bridge asks the first question itself, on the interface
// thread, when the first widget is made: three calls to two processes and,
// where the accessibility bus's launcher has named its bus on the X display,
// a connection to that bus, all before the window is shown. Qt 6.4 takes part
// only when an assistive technology is on at that moment; it does not follow
// one that starts later.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct SessionAnswers
{
    // Whether the accessibility bus's launcher (org.a11y.Bus) answered.
    bool accessibilityBus = false;
    // Whether it says that an assistive technology is on: IsEnabled or
    // ScreenReaderEnabled, what Qt's bridge asks.
    bool assistiveTechnology = false;
    // The settings portal's color-scheme value, if it has answered yet.
    std::optional<std::uint32_t> colorScheme;
};

class SessionQuestions
{
public:
    // Starts asking the bus at that address.
    explicit SessionQuestions(const std::string& address);
    // The thread is let go: a bus that does not answer keeps it until
    // libdbus gives up, and keeps nobody else.
    ~SessionQuestions();
    SessionQuestions(const SessionQuestions&) = delete;
    SessionQuestions& operator=(const SessionQuestions&) = delete;

    // The answers once the accessibility bus's have come, waiting for them
    // at most that long; nothing when they have not. The colour scheme is
    // given when it has come by then, and not waited for: a portal that is
    // not running yet is started by the question.
    std::optional<SessionAnswers> Answers(std::chrono::milliseconds wait);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};
