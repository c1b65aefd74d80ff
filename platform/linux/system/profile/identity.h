// The file-system identity that profile files are reached and written with.
#pragma once

#include <sys/types.h>

// Root reaching a folder of another user does the rest as that user, with
// setfsuid on this thread alone: the kernel then checks every later step as
// that user, and what is made belongs to that user. Anyone else stays who
// they are. The caller's own identity comes back when this goes.
class FileSystemIdentity
{
public:
    FileSystemIdentity();
    ~FileSystemIdentity();
    FileSystemIdentity(const FileSystemIdentity&) = delete;
    FileSystemIdentity& operator=(const FileSystemIdentity&) = delete;

    // For root: from now on, act as this user and group. False when the
    // kernel did not take it. Nothing for anyone else.
    bool Become(uid_t user, gid_t group);

    // Whose the files made from now on are.
    uid_t user() const { return user_; }

private:
    const bool root_;
    const uid_t callerUser_;
    const gid_t callerGroup_;
    uid_t user_;
    bool switched_ = false;
};
