// The Windows error numbers that the users see in "I/O error %d": each
// platform's failures carry them (Windows gives them itself).
#pragma once

namespace error_numbers {

constexpr int NotReady = 21;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int InvalidDirectoryName = 267;
constexpr int NameTooLong = 206;
constexpr int DiskFull = 112;
constexpr int WriteProtected = 19;
constexpr int DeviceIoError = 1117;
constexpr int DeviceNotFunctioning = 31;

}  // namespace error_numbers
