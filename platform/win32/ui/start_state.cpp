#include "start_state.h"

#include "win32.h"

int StartShowCommand(unsigned long startFlags, unsigned short startShowWindow)
{
    if (!(startFlags & STARTF_USESHOWWINDOW) || startShowWindow == SW_SHOWDEFAULT)
        return SW_SHOWNORMAL;
    return startShowWindow;
}

bool Minimises(int showCommand)
{
    return showCommand == SW_MINIMIZE || showCommand == SW_SHOWMINIMIZED || showCommand == SW_SHOWMINNOACTIVE ||
           showCommand == SW_FORCEMINIMIZE;
}

int StartShowCommand()
{
    STARTUPINFOA start{};
    start.cb = sizeof start;
    GetStartupInfoA(&start);
    return StartShowCommand(start.dwFlags, start.wShowWindow);
}
