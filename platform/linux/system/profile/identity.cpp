#include "profile/identity.h"

#include <sys/fsuid.h>
#include <unistd.h>

namespace {

// setfsuid and setfsgid answer with the identity held before the call; one
// that is refused changes nothing, so asking for -1 reads the current one.
uid_t CurrentFsUid()
{
    return static_cast<uid_t>(setfsuid(static_cast<uid_t>(-1)));
}

gid_t CurrentFsGid()
{
    return static_cast<gid_t>(setfsgid(static_cast<gid_t>(-1)));
}

}  // namespace

FileSystemIdentity::FileSystemIdentity()
    : root_(geteuid() == 0), callerUser_(CurrentFsUid()), callerGroup_(CurrentFsGid()), user_(callerUser_)
{
}

FileSystemIdentity::~FileSystemIdentity()
{
    if (switched_) {
        setfsuid(callerUser_);
        setfsgid(callerGroup_);
    }
}

bool FileSystemIdentity::Become(uid_t user, gid_t group)
{
    if (!root_)
        return true;
    switched_ = true;
    setfsgid(group);
    setfsuid(user);
    if (CurrentFsUid() != user || CurrentFsGid() != group)
        return false;
    user_ = user;
    return true;
}
