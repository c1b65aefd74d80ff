// How the main form is first shown: as the process was started (start
// /max, start /min, a shortcut's "Run: Maximized"), normal otherwise.
#pragma once

// The show command for the first ShowWindow, from the start-up
// information's flags and show state. The system's SW_SHOWDEFAULT would
// read the same, but Wine's does not.
int StartShowCommand(unsigned long startFlags, unsigned short startShowWindow);

// The same, for the start-up information of this process.
int StartShowCommand();

// Whether the show command minimises: the application then starts as its
// task-bar button alone.
bool Minimises(int showCommand);
