// The main form's first show command, from the start-up information (the
// program started so: tests/wine/start_cases.py).
#include "start_state.h"
#include "win32.h"

#include <gtest/gtest.h>

namespace {

TEST(StartState, TheStartUpInformationsShowStateWhenItGivesOne)
{
    struct Case { const char* name; DWORD flags; WORD show; int command; };
    // The show value counts only when STARTF_USESHOWWINDOW is among the flags: with flags 0,
    // SW_SHOWMAXIMIZED still gives SW_SHOWNORMAL. SW_SHOWDEFAULT refers back to the start-up
    // information itself, so it names no state and becomes SW_SHOWNORMAL too. The last row has a
    // second flag set, which a comparison of the whole value would miss.
    const Case cases[] = {
        {"start /max", STARTF_USESHOWWINDOW, SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED},
        {"start /min", STARTF_USESHOWWINDOW, SW_SHOWMINNOACTIVE, SW_SHOWMINNOACTIVE},
        {"minimised, active", STARTF_USESHOWWINDOW, SW_SHOWMINIMIZED, SW_SHOWMINIMIZED},
        {"normal", STARTF_USESHOWWINDOW, SW_SHOWNORMAL, SW_SHOWNORMAL},
        {"hidden", STARTF_USESHOWWINDOW, SW_HIDE, SW_HIDE},
        {"the default, given", STARTF_USESHOWWINDOW, SW_SHOWDEFAULT, SW_SHOWNORMAL},
        {"none given", 0, SW_SHOWMAXIMIZED, SW_SHOWNORMAL},
        {"other flags alone", STARTF_USESTDHANDLES | STARTF_USEPOSITION, SW_SHOWMINIMIZED, SW_SHOWNORMAL},
        {"with other flags", STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES, SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartShowCommand(c.flags, c.show), c.command) << c.name;
}

TEST(StartState, TheCommandsThatMinimise)
{
    for (int command : {SW_MINIMIZE, SW_SHOWMINIMIZED, SW_SHOWMINNOACTIVE, SW_FORCEMINIMIZE})
        EXPECT_TRUE(Minimises(command)) << command;
    // Showing a window without activating it, as SW_SHOWNOACTIVATE and SW_SHOWNA do, is not
    // minimising; nor is hiding it.
    for (int command : {SW_HIDE, SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWNOACTIVATE, SW_SHOW, SW_SHOWNA, SW_RESTORE})
        EXPECT_FALSE(Minimises(command)) << command;
}

}  // namespace
