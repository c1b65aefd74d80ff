// What a program gives the platform's start-up code (main.cpp): its entry,
// called as the start-up code calls it, and the name of its desktop entry.
// Its icon comes as the resources :/window-icons/NAME-SIZE.argb
// (add_platform_program).
#pragma once

using HINSTANCE = void*;
using LPSTR = char*;
#define WINAPI

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

// Without ".desktop"; empty for none.
extern const char* const DESKTOP_ENTRY;
