// What a program gives the platform: its entry, which the system's start-up
// code calls. The system's own declaration, without the system's headers.
#pragma once

struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef char* LPSTR;
#ifndef WINAPI
#define WINAPI __stdcall
#endif

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
