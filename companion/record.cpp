/*
 * Reads the recorded path, finds its host folder and counts the cabinets there, returning the
 * folder only when each step passes; Identity needs no drives and looks at the record file alone.
 */
#include "record.h"

#include "file_search.h"
#include "path_conversion.h"
#include "profile/reader.h"
#include "profile/windows_directory.h"
#include "record_rule.h"

#include <sys/stat.h>

namespace record {

std::string RecordedHostPath(const Drives& drives)
{
    using namespace record_rule;
    const ProfileValue read = GetPrivateProfileValue(kSection, kKey, kFile);
    if (!read.fault.empty())
        throw ConversionError("cannot read " + windows_directory::FullName(kFile) + ": " + read.fault);
    const std::string recorded = RecordedFolder(read.value, windows_directory::FullName(kFile));
    const std::string hostPath = path_conversion::ToHostPath(drives, recorded);
    // The search runs inside the callback, so that an EInOutError from it becomes a
    // ConversionError there.
    CheckCabinets(recorded, hostPath, [&] { return file_search::MatchingFiles(hostPath, kCabinet).size(); });
    return hostPath;
}

std::string Identity()
{
    struct stat status;
    // A stat that fails for whatever reason gives "none".
    if (stat(windows_directory::FullName(record_rule::kFile).c_str(), &status) != 0)
        return "none";
    return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

}  // namespace record
