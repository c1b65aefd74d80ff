/*
 * Recodes text from the system's code page to the console's by way of UTF-16, calling each
 * conversion twice: once for the size, once for the text.
 */
#include "console_text.h"

#include "win32.h"

namespace console_text {

std::string ForConsole(const std::string& text, bool& exact)
{
    exact = true;
    const UINT console = GetConsoleOutputCP();
    // Empty text must leave here: the conversion fails for a length of 0, which would make exact
    // false.
    if (console == 0 || console == GetACP() || text.empty())
        return text;
    const int size = static_cast<int>(text.size());
    std::wstring wide(MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0), L'\0');
    if (wide.empty() || !MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()))) {
        exact = false;
        return text;
    }
    const int wideSize = static_cast<int>(wide.size());
    // UTF-8 has a place for every character, and takes no stand-in to report.
    BOOL standIn = FALSE;
    BOOL* usedStandIn = console == CP_UTF8 ? nullptr : &standIn;
    std::string shown(WideCharToMultiByte(console, 0, wide.data(), wideSize, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(console, 0, wide.data(), wideSize, shown.data(), static_cast<int>(shown.size()), nullptr,
                        usedStandIn);
    // For UTF-8 standIn was never handed over and is still FALSE, so exact stays true.
    exact = !standIn;
    return shown;
}

}  // namespace console_text
