// Whether the window has anywhere to go, asked before Qt is started.
#pragma once

// True, after saying so in one line on standard error, when the process has
// no display at all: neither DISPLAY nor WAYLAND_DISPLAY is set and no Qt
// platform is chosen (QT_QPA_PLATFORM, -platform, -display). Qt would
// otherwise abort with a paragraph about reinstalling.
bool ReportedNoDisplay(int argc, char** argv);
