// The system's wide functions that the program calls where they work
// (Windows NT), to see names that the ANSI code page cannot spell. They are
// looked up as the program runs, so that it imports none: Windows 98 has
// them as stubs that fail, and spells every name in its code page anyway.
#pragma once

#include "win32.h"

struct WideFunctions
{
    HANDLE(WINAPI* findFirstFile)(LPCWSTR pattern, WIN32_FIND_DATAW* found);
    BOOL(WINAPI* findNextFile)(HANDLE search, WIN32_FIND_DATAW* found);
    DWORD(WINAPI* getCurrentDirectory)(DWORD size, LPWSTR folder);
    DWORD(WINAPI* getShortPathName)(LPCWSTR path, LPWSTR shortPath, DWORD size);
};

// This system's, or null where they do not work.
const WideFunctions* SystemWideFunctions();
