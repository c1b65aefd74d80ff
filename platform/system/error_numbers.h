// Host errno values translated to the Windows error numbers that users see.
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

int FromErrno(int hostErrno);

}  // namespace error_numbers
