#include "discs/image_file.h"

#include "small_file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace image_file {
namespace {

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                names.push_back(entry->d_name);
        closedir(dir);
    }
    return names;
}

std::string LastComponent(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path.substr(path.rfind('/') + 1);
}

// Whether an argument that a program was started with names the folder:
// as it is, or relative to a folder the program was started in.
bool Names(std::string argument, const std::string& folder)
{
    while (argument.size() > 1 && argument.back() == '/')
        argument.pop_back();
    while (argument.starts_with("./"))
        argument.erase(0, 2);
    if (argument.empty() || argument == "." || argument.starts_with('-'))
        return false;
    if (argument.starts_with('/'))
        return argument == folder;
    return folder.ends_with("/" + argument);
}

std::vector<std::string> Arguments(const std::string& process)
{
    std::vector<std::string> arguments;
    const std::string line = ReadSmallFile(process + "/cmdline");
    for (size_t at = 0; at < line.size();) {
        const size_t end = line.find('\0', at);
        arguments.push_back(line.substr(at, end - at));
        at = end == std::string::npos ? line.size() : end + 1;
    }
    return arguments;
}

std::optional<std::string> LoopBackingFile(const mount_table::Mount& mount, const Places& places)
{
    std::string file = ReadSmallFile(places.sysDevBlock + "/" + mount.device + "/loop/backing_file");
    while (!file.empty() && file.back() == '\n')
        file.pop_back();
    if (file.empty() || file.ends_with(" (deleted)"))
        return std::nullopt;
    return file;
}

// The image that a FUSE program serving the mount holds open: a process of
// the mount's user with /dev/fuse open, started with the mount point among
// its arguments; of its open regular files, the one named by an argument,
// else the only one.
std::optional<std::string> FuseImage(const mount_table::Mount& mount, const Places& places)
{
    std::optional<std::string> found;
    for (const std::string& pid : Entries(places.proc)) {
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string process = places.proc + "/" + pid;
        struct stat status;
        if (stat(process.c_str(), &status) != 0 || static_cast<long>(status.st_uid) != mount.user)
            continue;
        const std::vector<std::string> arguments = Arguments(process);
        bool namesMountPoint = false;
        for (size_t i = 1; i < arguments.size(); ++i)
            namesMountPoint |= Names(arguments[i], mount.mountPoint);
        if (!namesMountPoint)
            continue;
        bool servesFuse = false;
        std::vector<std::string> files, named;
        for (const std::string& fd : Entries(process + "/fd")) {
            const std::string link = process + "/fd/" + fd;
            char target[4096];
            const ssize_t length = readlink(link.c_str(), target, sizeof target);
            if (length <= 0 || static_cast<size_t>(length) == sizeof target)
                continue;
            const std::string targetPath(target, static_cast<size_t>(length));
            servesFuse |= targetPath == "/dev/fuse";
            if (stat(link.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
                continue;
            files.push_back(link);
            for (size_t i = 1; i < arguments.size(); ++i)
                if (!arguments[i].starts_with('-') && LastComponent(arguments[i]) == LastComponent(targetPath))
                    named.push_back(link);
        }
        if (!servesFuse)
            continue;
        const std::vector<std::string>& images = named.empty() ? files : named;
        // Two programs that could serve it, or one with files it does not
        // name: which is the image cannot be told.
        if (found || images.size() != 1)
            return std::nullopt;
        found = images.front();
    }
    return found;
}

}  // namespace

std::optional<std::string> Of(const mount_table::Mount& mount, const Places& places)
{
    if (mount.fsType.starts_with("fuse"))
        return mount.user >= 0 ? FuseImage(mount, places) : std::nullopt;
    return LoopBackingFile(mount, places);
}

}  // namespace image_file
