/*
 * Holds the two checks around a caller's search for the folder: the recorded text must first look
 * like a path with a drive, then the folder's cabinets must number exactly one.
 */
#include "record_rule.h"

#include "conversion_error.h"
#include "exceptions.h"

namespace record_rule {

std::string RecordedFolder(const std::optional<std::string>& recorded, const std::string& where)
{
    if (!recorded || recorded->empty())
        throw ConversionError("no folder recorded in " + where);
    // The size comes first, so that index 1 exists. Only the colon is tested: "D:\WIN98" passes,
    // "\WIN98" does not.
    if (recorded->size() < 2 || (*recorded)[1] != ':')
        throw ConversionError("the record holds no folder path: " + *recorded);
    return *recorded;
}

void CheckCabinets(const std::string& recorded, const std::string& folder,
                   const std::function<size_t()>& countCabinets)
{
    size_t cabinets = 0;
    try {
        cabinets = countCabinets();
    } catch (const EInOutError& error) {
        throw ConversionError(folder + ": cannot be read (I/O error " + std::to_string(error.ErrorCode()) + ")");
    }
    if (cabinets == 1)
        return;
    // Where the folder is named as recorded, once is enough.
    const std::string holds = folder == recorded ? recorded + " holds " : recorded + " is " + folder + ", which holds ";
    // Two matches read "holds 2 files matching precopy2.cab", none reads "holds no precopy2.cab".
    throw ConversionError(holds + (cabinets ? std::to_string(cabinets) + " files matching " : "no ") + kCabinet);
}

}  // namespace record_rule
