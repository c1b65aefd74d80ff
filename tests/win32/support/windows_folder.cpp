/*
 * Gives the tests whole-file reading and writing, deletion of trees and a scratch folder that
 * lives as long as its TempFolder. WriteFile raises when the content cannot be written, while
 * ReadFile gives an empty string for a file it cannot open and RemoveAll reports no failure.
 */
#include "windows_folder.h"

#include "win32.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

std::string WindowsDirectory()
{
    char folder[MAX_PATH + 1] = {};
    const UINT length = GetWindowsDirectoryA(folder, sizeof folder);
    return std::string(folder, length);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

// Through the wide calls, so that names the code page cannot spell go too.
void RemoveAllWide(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // A read-only file cannot be deleted, so the attribute is cleared first.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
        return;
    }
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // Following these two entries would recurse into the folder itself and into its
            // parent, outside the tree.
            if (name != L"." && name != L"..")
                RemoveAllWide(path + L"\\" + name);
        } while (FindNextFileW(search, &found));
        // The open search holds the folder, so it is closed before the folder is removed.
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

}  // namespace

void RemoveAll(const std::string& path)
{
    std::wstring wide(path.size() + 1, L'\0');
    // A failed conversion returns 0, which leaves an empty path, and RemoveAllWide then finds
    // nothing to remove.
    wide.resize(static_cast<size_t>(
        MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), wide.data(), static_cast<int>(wide.size()))));
    RemoveAllWide(wide);
}

TempFolder::TempFolder()
{
    char base[MAX_PATH + 1] = {};
    GetTempPathA(sizeof base, base);
    // Given 0, GetTempFileNameA also creates the file, which has to be deleted before a folder can
    // take its name.
    char name[MAX_PATH + 1] = {};
    // A unique file name, made a folder of that name.
    if (!GetTempFileNameA(base, "w98", 0, name) || !DeleteFileA(name) || !CreateDirectoryA(name, nullptr))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = name;
}

TempFolder::~TempFolder()
{
    // The process leaves it, so that it can go.
    SetCurrentDirectoryA(WindowsDirectory().c_str());
    RemoveAll(path_);
}
