// What a program gives the platform's start-up code (main.cpp): its entry,
// called as the start-up code calls it, and its icon.
#pragma once

using HINSTANCE = void*;
using LPSTR = char*;
#define WINAPI

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

// The program's icon, in XPM form.
extern const char* const* const MAINICON;
