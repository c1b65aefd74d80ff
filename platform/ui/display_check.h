// Whether the window has anywhere to go, asked before Qt is started.
#pragma once

// True, after saying so in one line on standard error, when the window
// cannot be shown: the process has no display at all (neither DISPLAY nor
// WAYLAND_DISPLAY is set and no Qt platform is chosen), or Qt is going to
// use an X display that cannot be opened (none there, refused, not a
// display name). Qt would otherwise abort with a paragraph about
// reinstalling.
bool ReportedNoDisplay(int argc, char** argv);
