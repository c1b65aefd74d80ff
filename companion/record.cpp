#include "record.h"

#include "exceptions.h"
#include "file_search.h"
#include "path_conversion.h"
#include "profile_read.h"
#include "windows_directory.h"

#include <sys/stat.h>

namespace record {
namespace {

// The record as the dialog writes it, and the file that the folder it
// records holds.
constexpr const char* kFile = "98CD.ini";
constexpr const char* kSection = "Win98CD";
constexpr const char* kKey = "path";
constexpr const char* kCabinet = "precopy2.cab";

}  // namespace

std::string RecordedHostPath(const Drives& drives)
{
    const ProfileValue read = GetPrivateProfileValue(kSection, kKey, kFile);
    const std::optional<std::string>& recorded = read.value;
    if (!read.fault.empty())
        throw ConversionError("cannot read " + windows_directory::FullName(kFile) + ": " + read.fault);
    if (!recorded || recorded->empty())
        throw ConversionError(std::string("no folder recorded in ") + windows_directory::FullName(kFile));
    if (recorded->size() < 2 || (*recorded)[1] != ':')
        throw ConversionError("the record holds no folder path: " + *recorded);
    const std::string hostPath = path_conversion::ToHostPath(drives, *recorded);
    size_t cabinets = 0;
    try {
        cabinets = file_search::MatchingFiles(hostPath, kCabinet).size();
    } catch (const EInOutError& error) {
        throw ConversionError(hostPath + ": cannot be read (I/O error " + std::to_string(error.ErrorCode()) + ")");
    }
    if (cabinets != 1)
        throw ConversionError(*recorded + " is " + hostPath + ", which holds " +
                              (cabinets ? std::to_string(cabinets) + " files matching " : "no ") + kCabinet);
    return hostPath;
}

std::string Identity()
{
    struct stat status;
    if (stat(windows_directory::FullName(kFile).c_str(), &status) != 0)
        return "none";
    return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

}  // namespace record
