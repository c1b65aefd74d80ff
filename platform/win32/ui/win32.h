// The system's headers, at the Windows 95 / NT 4 level and ANSI only, for
// the layer's own sources; never included by a header that the program sees.
#pragma once

#ifndef WINVER
#error "WINVER comes from the build (0x0400)"
#endif
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <windowsx.h>
