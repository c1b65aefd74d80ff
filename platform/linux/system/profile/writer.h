// The profile service: writing one key of an initialization file on disk.
#pragma once

#include "failure.h"
#include "profile/lock_wait.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Sets key=value in the section of the file, creating the file and section
// when missing. A name without a folder is a file in the Windows directory,
// whose missing folders are made. The file is reached name by name without
// crossing anyone's ownership (path_walk.h); root writing in another
// user's folder writes as that user. The file is replaced atomically under a
// lock that only its owner can take, so readers see the old or the new
// content and concurrent writers keep each other's keys; its owner, group,
// mode and extended attributes stay, and a file that the replacement could
// not give all of them, or that has other hard links, is refused. Only a
// regular file that the caller may write is rewritten, and nothing but the
// writer's own files is ever removed. Fails, leaving the file as it was,
// when anything fails, including a lock held for more than a moment, and
// says why.
outcome::Result<void> WriteProfileKey(const std::string& section, const std::string& key,
                                      const std::string& value, const std::string& fileName);

// The platform's own form of it: FALSE when it failed, with errno saying why.
bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                const std::string& value, const std::string& fileName);

// What a whole-file replacement puts in the file's place, made from the
// file's bytes as they are (none when there is no file yet); nullopt leaves
// the file as it is.
using FileComposer = std::function<std::optional<std::string>(std::string_view current)>;

// Replaces the whole of the file at a full path with what compose makes of
// it, under the same lock, checks and atomic replacement as a key's write,
// so that two processes that each read, change and write it keep both
// changes; the lock is waited for as `wait` says. Missing folders of the
// path are made (mode 0700) as the user whose path it is. compose sees at
// most limit + 1 bytes. Fails, leaving the file as it was, when anything
// fails, and says why.
outcome::Result<void> ReplaceFileUnderLock(const std::string& path, size_t limit, LockWait wait,
                                           const FileComposer& compose);
