/*
 * Looks up four wide KERNEL32 functions at run time and gives them out as one table, or null if
 * one is missing or the search is a stub. The first call does the lookup and the trial; later
 * calls reuse the result.
 */
#include "wide_functions.h"

namespace {

template <typename Function>
bool Find(HMODULE module, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    return function != nullptr;
}

// Looked up in KERNEL32 and tried once: a stub says it is not implemented
// (an empty pattern touches no disk).
bool Work(WideFunctions& functions)
{
    HMODULE kernel = GetModuleHandleA("KERNEL32.DLL");
    if (!kernel || !Find(kernel, "FindFirstFileW", functions.findFirstFile) ||
        !Find(kernel, "FindNextFileW", functions.findNextFile) ||
        !Find(kernel, "GetCurrentDirectoryW", functions.getCurrentDirectory) ||
        !Find(kernel, "GetShortPathNameW", functions.getShortPathName))
        return false;
    WIN32_FIND_DATAW found;
    HANDLE search = functions.findFirstFile(L"", &found);
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
        return true;
    }
    // Any other error shows that a real function turned the empty pattern down.
    return GetLastError() != ERROR_CALL_NOT_IMPLEMENTED;
}

}  // namespace

const WideFunctions* SystemWideFunctions()
{
    // Must stand before work, whose initialiser fills it in.
    static WideFunctions functions{};
    static const bool work = Work(functions);
    return work ? &functions : nullptr;
}
