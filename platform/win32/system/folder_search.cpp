/*
 * Searches a folder for entries that match a pattern and passes each one that has a name to a
 * callback. ForEachEntry picks the wide or the ANSI search; both open it with the first find call,
 * let Visit walk on from there, and leave the closing to SearchHandle, even when the callback
 * throws. Failures are read from GetLastError, so no other system call may come between a failed
 * find and the check after it.
 */
#include "folder_search.h"

#include "entry_names.h"
#include "exceptions.h"
#include "wide_functions.h"
#include "win32.h"

namespace {

// A search's handle, closed with it.
class SearchHandle
{
public:
    explicit SearchHandle(HANDLE handle) : handle_(handle) {}
    ~SearchHandle()
    {
        // A search that fails to open gives INVALID_HANDLE_VALUE, not null, so this is the value
        // to leave unclosed.
        if (handle_ != INVALID_HANDLE_VALUE)
            FindClose(handle_);
    }
    SearchHandle(const SearchHandle&) = delete;
    SearchHandle& operator=(const SearchHandle&) = delete;

    HANDLE Get() const { return handle_; }
    bool Found() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

std::string Joined(const std::string& folder, const std::string& pattern)
{
    // "C:\" with "*.*" gives "C:\*.*" and "C:\WIN98" gives "C:\WIN98\*.*"; an empty folder leaves
    // the pattern bare, which searches the current folder.
    return folder.empty() || folder.back() == '\\' ? folder + pattern : folder + "\\" + pattern;
}

// Whether the search found nothing because the folder holds nothing that
// matches; else it could not read the folder.
bool NothingFound()
{
    // A missing folder gives ERROR_PATH_NOT_FOUND, which is neither of these, so it raises instead
    // of passing for an empty one.
    return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_NO_MORE_FILES;
}

[[noreturn]] void FailWith(DWORD error)
{
    throw EInOutError(static_cast<int>(error));
}

// Calls next(found) until it fails, passing each entry that has a name;
// then the search must have ended, not failed.
template <typename Data, typename Next, typename Name>
void Visit(const SearchHandle& search, Data& found, Next next, Name name,
           const std::function<void(const FoundEntry&)>& visit)
{
    // Opening the search has already filled found with the first entry, so the body runs before
    // next is called; testing first would lose that entry.
    do
        if (std::optional<std::string> shown = name(found))
            visit({std::move(*shown), found.dwFileAttributes});
    while (next(search.Get(), &found));
    if (GetLastError() != ERROR_NO_MORE_FILES)
        FailWith(GetLastError());
}

void SearchWide(const WideFunctions& wide, const std::string& pattern,
                const std::function<void(const FoundEntry&)>& visit)
{
    // The path is the program's own, spelt in the code page.
    std::wstring widePattern(pattern.size() + 1, L'\0');
    // The length of -1 converts the terminating null too, hence the extra place in the buffer:
    // "C:\*.*" has six characters and needs seven.
    const int length = MultiByteToWideChar(CP_ACP, 0, pattern.c_str(), -1, widePattern.data(),
                                           static_cast<int>(widePattern.size()));
    if (length <= 0)
        FailWith(ERROR_INVALID_NAME);
    WIN32_FIND_DATAW found;
    const SearchHandle search(wide.findFirstFile(widePattern.c_str(), &found));
    if (!search.Found()) {
        if (NothingFound())
            return;
        FailWith(GetLastError());
    }
    Visit(search, found, wide.findNextFile,
          [](const WIN32_FIND_DATAW& entry) { return ShownName(entry.cFileName, entry.cAlternateFileName); }, visit);
}

char DefaultCharacter()
{
    CPINFO info{};
    return GetCPInfo(CP_ACP, &info) ? static_cast<char>(info.DefaultChar[0]) : '?';
}

void SearchAnsi(const std::string& pattern, const std::function<void(const FoundEntry&)>& visit)
{
    WIN32_FIND_DATAA found;
    const SearchHandle search(FindFirstFileA(pattern.c_str(), &found));
    if (!search.Found()) {
        if (NothingFound())
            return;
        FailWith(GetLastError());
    }
    // Asked once for the whole search, as it depends on the code page and not on the entry.
    const char defaultCharacter = DefaultCharacter();
    Visit(search, found, FindNextFileA,
          [defaultCharacter](const WIN32_FIND_DATAA& entry) {
              return ShownName(entry.cFileName, entry.cAlternateFileName, defaultCharacter);
          },
          visit);
}

}  // namespace

SearchForm SystemSearchForm()
{
    return SystemWideFunctions() ? SearchForm::Wide : SearchForm::Ansi;
}

void ForEachEntry(const std::string& folder, const std::string& pattern, SearchForm form,
                  const std::function<void(const FoundEntry&)>& visit)
{
    const std::string joined = Joined(folder, pattern);
    const WideFunctions* wide = SystemWideFunctions();
    // Asking for the wide form is not enough: where the wide functions do not work, the ANSI
    // search runs instead.
    if (form == SearchForm::Wide && wide)
        SearchWide(*wide, joined, visit);
    else
        SearchAnsi(joined, visit);
}
