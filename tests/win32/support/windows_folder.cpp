/*
 * Gives tests real files and folders to work on. TempFolder claims a unique folder when made and
 * clears it through RemoveAll when destroyed. Failing to write or to make the folder throws, while
 * failed reads and removals pass silently.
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

// A missing file reads as empty; binary mode keeps "\r\n" as stored.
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
    // Flushing brings out a late write error here; a file that never opened fails too.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveAll(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // A read-only file would refuse deletion.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
        return;
    }
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            // Following these would recurse into the same folder or climb to its parent.
            if (name != "." && name != "..")
                RemoveAll(path + "\\" + name);
        } while (FindNextFileA(search, &found));
        // An open search can keep the folder from being removed.
        FindClose(search);
    }
    RemoveDirectoryA(path.c_str());
}

TempFolder::TempFolder()
{
    char base[MAX_PATH + 1] = {};
    GetTempPathA(sizeof base, base);
    // With 0 the system also creates the file, so it is deleted before the folder takes its name.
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
