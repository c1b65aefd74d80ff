// The runtime's calls of functions that Windows 98 has only as stubs, or
// perhaps not at all, answered here by the ANSI and Windows 95 forms.
//
// The program calls the ANSI functions alone, but the runtime linked into it
// imports four others (found with the linker's -y and its map):
// - CreateSemaphoreW, from libgcc's win32 threads (gthr-win32) and its
//   unwinder: the semaphore of each lock the runtime makes, for the first
//   function-local static that is built (libstdc++'s guard), and for the
//   unwinder's table of frames and the emulated thread-locals (emutls) of
//   the exception being handled, at the first exception thrown;
// - GetModuleHandleW and LoadLibraryW, from mingw-w64's stand-ins for
//   functions that an older MSVCRT.DLL lacks: ___lc_codepage_func, which
//   looks for the real one in MSVCRT.DLL (for mbrtowc and wcrtomb, which
//   mingw-w64's printf reaches from libstdc++'s demangler), and rand_s,
//   which looks in MSVCRT.DLL and ADVAPI32.DLL (libstdc++'s random_device);
// - IsDBCSLeadByteEx, from mingw-w64's mbrtowc.
// Windows 98's wide functions fail: a lock without its semaphore still
// serves one thread, but a second one that has to wait for it fails at once;
// the look-ups would find nothing; and a function that Windows 98 does not
// export at all would keep the program from loading. Each import's entry is
// defined here, so the linker takes no entry of the system's import library
// for it (tests/win32/allowed_imports.txt lists none of the four).
#include "win32.h"

namespace {

// A wide name in the ANSI code page, or false (the error set) when it does
// not fit; the runtime's names are those of modules, in ASCII.
bool ToAnsi(LPCWSTR wide, char (&ansi)[MAX_PATH])
{
    return WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi, MAX_PATH, nullptr, nullptr) > 0;
}

HANDLE WINAPI CreateSemaphoreThroughAnsi(LPSECURITY_ATTRIBUTES security, LONG initial, LONG maximum, LPCWSTR name)
{
    char ansi[MAX_PATH];
    if (name && !ToAnsi(name, ansi))
        return nullptr;
    return CreateSemaphoreA(security, initial, maximum, name ? ansi : nullptr);
}

HMODULE WINAPI GetModuleHandleThroughAnsi(LPCWSTR name)
{
    char ansi[MAX_PATH];
    if (name && !ToAnsi(name, ansi))
        return nullptr;
    return GetModuleHandleA(name ? ansi : nullptr);
}

HMODULE WINAPI LoadLibraryThroughAnsi(LPCWSTR name)
{
    char ansi[MAX_PATH];
    if (!name || !ToAnsi(name, ansi)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return LoadLibraryA(ansi);
}

// Whether the byte starts a character of two in the code page, from the
// code page's ranges of lead bytes.
BOOL WINAPI IsLeadByteOfCodePage(UINT codePage, BYTE byte)
{
    CPINFO info{};
    if (!GetCPInfo(codePage, &info))
        return FALSE;
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i]; i += 2)
        if (byte >= info.LeadByte[i] && byte <= info.LeadByte[i + 1])
            return TRUE;
    return FALSE;
}

}  // namespace

// The import entries, by the names under which the runtime's objects call
// through them (i686: the function's decorated name after "__imp_").
extern "C" {
extern decltype(&CreateSemaphoreThroughAnsi) const createSemaphoreW __asm__("__imp__CreateSemaphoreW@16");
extern decltype(&GetModuleHandleThroughAnsi) const getModuleHandleW __asm__("__imp__GetModuleHandleW@4");
extern decltype(&LoadLibraryThroughAnsi) const loadLibraryW __asm__("__imp__LoadLibraryW@4");
extern decltype(&IsLeadByteOfCodePage) const isDBCSLeadByteEx __asm__("__imp__IsDBCSLeadByteEx@8");
decltype(&CreateSemaphoreThroughAnsi) const createSemaphoreW = CreateSemaphoreThroughAnsi;
decltype(&GetModuleHandleThroughAnsi) const getModuleHandleW = GetModuleHandleThroughAnsi;
decltype(&LoadLibraryThroughAnsi) const loadLibraryW = LoadLibraryThroughAnsi;
decltype(&IsLeadByteOfCodePage) const isDBCSLeadByteEx = IsLeadByteOfCodePage;
}
