// Reading one key of an initialization file on disk, found as the writer
// finds it (the rules on text alone: text/key_value.h).
#pragma once

#include "file_descriptor.h"

#include <optional>
#include <string>

// A profile file opened for reading, or why it was not.
struct OpenedProfileFile
{
    FileDescriptor fd;  // valid when it was opened
    std::string fault;  // when it was not: empty when there is no such file, else why
};

// Opens the file at a full path for reading, reached as the writer reaches
// it (path_walk.h); a folder missing on the way means no file. Its kind is
// known before it is opened, so that nothing that could block or act on
// being opened (a FIFO, a device) ever is: only a regular file is opened.
OpenedProfileFile OpenProfileFile(const std::string& path);

// What a read of one key found.
struct ProfileValue
{
    std::optional<std::string> value;  // none when the file, its section or the key is missing
    std::string fault;                 // why the file could not be opened; empty when it was, or is missing
};

// The profile service's read of one key. A name without a folder is a file
// in the Windows directory, which is not created. The file is opened as
// OpenProfileFile opens it; no value either when it cannot be read, or holds
// a value too long to be a folder path.
ProfileValue GetPrivateProfileValue(const std::string& section, const std::string& key, const std::string& fileName);
