// The one road from a window message to component code. Every window of
// the layer has this procedure; it finds the control the window belongs to
// and passes the message to the control's WindowProc, catching whatever
// that throws and handing it to the application's exception display: with
// the i686 toolchain's unwinding an exception cannot cross the system's
// frames, and one that tried would end the process.
#pragma once

#include "win32.h"

LRESULT CALLBACK DispatchingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The same road for the application's window, to its TApplication.
LRESULT CALLBACK ApplicationProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
