#include "record.h"

#include "conversion_error.h"
#include "folders.h"
#include "record_rule.h"
#include "win32.h"

namespace record {
namespace {

using namespace record_rule;

// Where the service keeps the file, as a user names it.
std::string FullName()
{
    char folder[MAX_PATH + 1] = {};
    const UINT length = GetWindowsDirectoryA(folder, sizeof folder);
    return std::string(folder, length) + "\\" + kFile;
}

// The recorded value, empty without one. The service cuts a value to the
// room it is given, so a value that fills it is read again with more.
std::string Recorded()
{
    for (DWORD room = MAX_PATH + 2;; room *= 2) {
        std::string value(room, '\0');
        const DWORD length = GetPrivateProfileStringA(kSection, kKey, "", value.data(), room, kFile);
        if (length + 1 < room || room >= 0x10000) {
            value.resize(length);
            return value;
        }
    }
}

}  // namespace

std::string RecordedFolder()
{
    const std::string recorded = record_rule::RecordedFolder(Recorded(), FullName());
    CheckCabinets(recorded, recorded, [&] { return folders::MatchingFiles(recorded, kCabinet).size(); });
    return recorded;
}

void Forget()
{
    // No value removes the key; the cache flushed, what is read is the file.
    WritePrivateProfileStringA(kSection, kKey, nullptr, kFile);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, kFile);
    if (!Recorded().empty())
        throw ConversionError("the record in " + FullName() + " cannot be removed");
}

}  // namespace record
