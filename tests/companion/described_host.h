// A host for the companion's tests, as its tables describe it to the drives:
// C: the root, D: an optical drive with a disc (a folder of the test's), E:
// one without, F: a stick whose mount point this host does not have. The
// process starts in work.
#pragma once

#include "drives.h"
#include "path_conversion.h"
#include "temp_dir.h"

#include <functional>
#include <string>
#include <sys/stat.h>

struct DescribedHost
{
    TempDir dir;
    std::string disc = dir / "cdrom";
    std::string work = dir / "work";

    DescribedHost()
    {
        for (const std::string& folder : {disc, disc + "/WIN98", work, work + "/sub"})
            mkdir(folder.c_str(), 0755);
    }

    // With the letters kept in that file; in the process alone without one.
    Drives MakeDrives(const std::string& letterFile = "") const
    {
        const std::vector<mount_table::Mount> mounts = {
            {"254:0", "/", "ext4"}, {"11:0", disc, "iso9660"}, {"8:1", "/media/user/STICK", "vfat"}};
        HostTables tables;
        tables.mounts = mounts;
        tables.opticalDevices = {{"sr0", "11:0"}, {"sr1", "11:1"}};
        tables.labels = {{"11:0", "WIN98 SE"}, {"8:1", "tab\there"}};
        tables.rereadMounts = [mounts] { return mounts; };
        tables.currentDirectory = work;
        tables.letterFile = letterFile;
        return Drives(tables);
    }
};

// The conversion's refusal, or "" when it converts.
inline std::string Refusal(const std::function<void()>& conversion)
{
    try {
        conversion();
    } catch (const ConversionError& error) {
        return error.Message();
    }
    return "";
}

// The folder path of a host folder on C:.
inline std::string FolderPathOf(const std::string& hostPath)
{
    std::string text = "C:";
    for (char c : hostPath)
        text += c == '/' ? '\\' : c;
    return text;
}
