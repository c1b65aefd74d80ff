// The lock that serialises the writers of one profile file, kept in a file
// beside it that only its owner can open, and the note in that file of the
// temporary name a writer is about to give its new content.
#pragma once

#include "failure.h"
#include "file_descriptor.h"
#include "profile/lock_wait.h"

#include <string>
#include <sys/types.h>

class RecordLock
{
public:
    // Locks `.<name>.lock` in the folder, making it (mode 0600) when missing.
    // Only a regular file of the writer's own (`owner`) with one link is
    // used: another name for it could be anyone's file. One that others may
    // open is given up for a new one, since who opened it keeps it open.
    // Fails when the lock file cannot be used or another process holds the
    // lock for longer than the wait: no process of another user can make
    // the writer wait.
    static outcome::Result<RecordLock> Take(int folder, const std::string& name, uid_t owner, LockWait wait);

    // Removes the temporary file that an earlier writer noted and, killed
    // before renaming it, left behind; only if it is provably that file:
    // the noted inode, or, noted before it had one, an empty file made
    // after the note.
    void RemoveLeftover();

    // Notes the temporary name before it appears in the folder, with its
    // device and inode once known (inode 0 before). Fails when the note
    // could not be written: the name must then not be made.
    outcome::Result<void> Note(const std::string& temporary, dev_t device, ino_t inode);
    // Forgets the note once the temporary name is gone. A note left behind
    // is harmless: it names an inode that no longer has that name.
    bool Clear();

private:
    RecordLock(int folder, FileDescriptor fd, uid_t owner) : folder_(folder), fd_(std::move(fd)), owner_(owner) {}

    int folder_;
    FileDescriptor fd_;
    uid_t owner_;
};
