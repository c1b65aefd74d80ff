// What a program gives the platform's start-up code (main.cpp): its entry,
// called as the start-up code calls it. Its icon comes as the resources
// :/window-icons/NAME-SIZE.png (add_platform_program).
#pragma once

using HINSTANCE = void*;
using LPSTR = char*;
#define WINAPI

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
