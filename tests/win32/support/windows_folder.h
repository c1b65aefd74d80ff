// Files and folders for the Windows tests, on the system's own calls.
#pragma once

#include <string>

// The Windows directory, where a bare profile name goes: "C:\windows".
std::string WindowsDirectory();

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
bool Exists(const std::string& path);
// Removes the file or the folder with all it holds; nothing when it is not there.
void RemoveAll(const std::string& path);

// A folder of the test's own under the system's temporary folder, removed
// with all it holds when the test ends.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};
