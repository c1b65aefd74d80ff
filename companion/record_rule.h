// The record that the dialog writes, as the companion command reads it on
// every platform: where it is, and when its folder is still the one that
// OK recorded.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace record_rule {

// The key path of [Win98CD] in 98CD.ini, and the file that the recorded
// folder holds.
inline constexpr const char* kFile = "98CD.ini";
inline constexpr const char* kSection = "Win98CD";
inline constexpr const char* kKey = "path";
inline constexpr const char* kCabinet = "precopy2.cab";

// The folder path that the record holds. Refused (ConversionError) when
// there is none, naming the file `where`, or when the value is no folder
// path.
std::string RecordedFolder(const std::optional<std::string>& recorded, const std::string& where);

// Refuses the recorded folder, found at `folder`, unless `countCabinets`
// (which raises EInOutError when it cannot read the folder) finds exactly
// one file that the dialog's file list shows for precopy2.cab: otherwise it
// is not the folder that OK recorded (another disc, or another drive).
void CheckCabinets(const std::string& recorded, const std::string& folder,
                   const std::function<size_t()>& countCabinets);

}  // namespace record_rule
