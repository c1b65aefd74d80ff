// What the program's entry is called with, as the platform's start-up code
// passes it.
#pragma once

using HINSTANCE = void*;
using LPSTR = char*;
#define WINAPI

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
