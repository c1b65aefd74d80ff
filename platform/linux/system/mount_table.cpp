/*
 * Reads the host's mounts, optical drives and disc labels into plain values. The three results
 * join on one key, the device number as "major:minor" text, so each reader must spell it alike.
 * Parsing the mount table is apart from reading it and works on any text. A file or folder that
 * cannot be opened gives an empty result, not an error.
 */
#include "mount_table.h"

#include <algorithm>
#include <charconv>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace mount_table {
namespace {

// mountinfo and by-label names escape bytes as \ooo (octal) and \xHH (hex).
std::string Unescape(std::string_view field)
{
    // True only when every digit was used, so "4g" is no hex code; the value is read only after
    // success.
    auto code = [](std::string_view digits, int base, unsigned& value) {
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
        return error == std::errc() && end == digits.data() + digits.size();
    };
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        unsigned value;
        std::string_view rest = field.substr(i + 1);
        // "\x2f" becomes "/" and "\040" a space; a backslash without a full code is kept as it
        // stands. Adding 3 to i, with the loop's own step, passes the four characters.
        if (field[i] == '\\' && rest.size() >= 3 && rest[0] == 'x' && code(rest.substr(1, 2), 16, value)) {
            out += static_cast<char>(value);
            i += 3;
        } else if (field[i] == '\\' && rest.size() >= 3 && code(rest.substr(0, 3), 8, value)) {
            out += static_cast<char>(value);
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::string ReadSmallFile(const std::string& path)
{
    std::string content;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return content;
    char buffer[16384];
    // Reads until nothing more comes, since files under /proc do not tell their size beforehand; a
    // read error ends it with the bytes so far.
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        content.append(buffer, static_cast<size_t>(got));
    close(fd);
    return content;
}

std::string DeviceNumber(dev_t device)
{
    return std::to_string(major(device)) + ":" + std::to_string(minor(device));
}

}  // namespace

bool IsOpticalDrive(std::string_view name)
{
    return name.starts_with("sr");
}

std::vector<Mount> ParseMountInfo(std::string_view text)
{
    std::vector<Mount> mounts;
    while (!text.empty()) {
        size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);

        std::vector<std::string_view> fields;
        for (size_t at = 0; at < line.size();) {
            size_t space = line.find(' ', at);
            // Two spaces in a row give an empty field, so the fields after it keep their
            // positions.
            if (space == std::string_view::npos)
                space = line.size();
            fields.push_back(line.substr(at, space - at));
            at = space + 1;
        }
        // A varying number of optional fields stands before the "-", so the file system type and
        // source are counted from it, not from the line's start.
        auto separator = std::find(fields.begin(), fields.end(), "-");
        if (fields.size() < 6 || separator == fields.end() || fields.end() - separator < 2 ||
            separator - fields.begin() < 6)
            continue;
        const std::string_view source = fields.end() - separator > 2 ? *(separator + 2) : "";
        // For "25 1 8:3 / /mnt/a\040b rw - ext4 /dev/sda3 rw" this gives device 8:3, mount point
        // "/mnt/a b", type ext4 and source /dev/sda3.
        mounts.push_back({std::string(fields[2]), Unescape(fields[4]), std::string(*(separator + 1)), Unescape(source)});
    }
    return mounts;
}

std::string ReadMountInfo()
{
    return ReadSmallFile("/proc/self/mountinfo");
}

std::vector<OpticalDevice> ReadOpticalDevices(const std::string& sysBlock)
{
    std::vector<OpticalDevice> devices;
    if (DIR* dir = opendir(sysBlock.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (!IsOpticalDrive(name))
                continue;
            std::string device = ReadSmallFile(sysBlock + "/" + name + "/dev");
            // The file ends in a newline, which would keep the number from equalling a mount's
            // device.
            while (!device.empty() && std::isspace(static_cast<unsigned char>(device.back())))
                device.pop_back();
            devices.push_back({name, device});
        }
        closedir(dir);
    }
    // sr2 before sr10: order by the number after "sr".
    std::sort(devices.begin(), devices.end(), [](const OpticalDevice& a, const OpticalDevice& b) {
        // Plain text order would put "sr10" before "sr2"; comparing lengths first puts the shorter
        // number ahead.
        return std::make_pair(a.name.size(), a.name) < std::make_pair(b.name.size(), b.name);
    });
    return devices;
}

std::map<std::string, std::string> ReadLabels(const std::string& byLabel)
{
    std::map<std::string, std::string> labels;
    if (DIR* dir = opendir(byLabel.c_str())) {
        while (dirent* entry = readdir(dir)) {
            struct stat status;
            std::string link = byLabel + "/" + entry->d_name;
            // stat follows the link to the device node, whose st_rdev is the number wanted; broken
            // links are skipped.
            if (entry->d_name[0] == '.' || stat(link.c_str(), &status) != 0 || !S_ISBLK(status.st_mode))
                continue;
            // emplace keeps the first label found when several links lead to one device.
            labels.emplace(DeviceNumber(status.st_rdev), Unescape(entry->d_name));
        }
        closedir(dir);
    }
    return labels;
}

}  // namespace mount_table
