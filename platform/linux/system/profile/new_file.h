// The file that a profile file's new content is written to, before it takes
// the old file's place.
#pragma once

#include "failure.h"
#include "file_descriptor.h"
#include "profile/lock.h"

#include <string>
#include <sys/types.h>

// Unnamed until it is complete where the file system allows (so that a crash
// leaves nothing), else under a fresh name that the lock notes before it
// exists. Either way the name it finally gets is noted with its inode, so
// that only this very file is ever removed.
class NewFile
{
public:
    // What a step of the replacement came to: done, or the other way needed.
    enum class Step { Done, CannotBeNamed };

    NewFile(int folder, const std::string& name, RecordLock& lock) : folder_(folder), name_(name), lock_(lock) {}
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();

    // A new file takes the kernel's umask from the mode asked; a replacement
    // starts private and gets the old file's mode at the end. Named at once
    // unless `unnamed`.
    outcome::Result<void> Open(mode_t mode, bool unnamed);

    int fd() const { return fd_.get(); }

    // Flushes the content and puts it in the old file's place. CannotBeNamed
    // when an unnamed file cannot be given a name here at all: the same
    // content must then be written to a named one.
    outcome::Result<Step> Replace();

private:
    outcome::Result<void> NoteInode();
    outcome::Result<Step> Link();

    int folder_;
    const std::string& name_;
    RecordLock& lock_;
    FileDescriptor fd_;
    std::string temporary_;  // the name it has in the folder, while it has one
};
