// Whether the window has anywhere to go, asked before Qt is started.
#pragma once

struct xcb_connection_t;

class DisplayCheck
{
public:
    // Looks whether the window can be shown, and when it cannot, says why in
    // one line on standard error: the process has no display at all
    // (neither DISPLAY nor WAYLAND_DISPLAY is set and no Qt platform is
    // chosen), or none of the displays that Qt is going to try can be
    // opened: a Wayland display whose compositor is gone (a dead socket) or
    // that Qt has no plug-in for, an X display that is not there, refuses,
    // is not a display name or has no such screen. Qt would otherwise abort
    // with a paragraph about reinstalling. Where Qt would pass over a
    // Wayland display to reach X, it is sent to X at once, so that it warns
    // of nothing.
    DisplayCheck(int argc, char** argv);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // Whether it said that the window cannot be shown.
    bool Reported() const { return reported_; }

    // Lets go of the X connection the check made, once Qt has made its own:
    // an X server that loses its last client resets itself, and the next
    // client waits for that. Takes back the platform named for Qt's start.
    void LetGo();

private:
    bool reported_ = false;
    bool namedXForStart_ = false;
    xcb_connection_t* connection_ = nullptr;
};
