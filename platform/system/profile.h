// The profile service: writing one key of an initialization file on disk.
#pragma once

#include <string>

// Sets key=value in the section of the file, creating the file and section
// when missing. A name without a folder is a file in the Windows directory,
// whose missing folders are made. The file is reached name by name without
// crossing anyone's ownership (profile_path.h); root writing in another
// user's folder writes as that user. The file is replaced atomically under a
// lock that only its owner can take, so readers see the old or the new
// content and concurrent writers keep each other's keys; its owner, group,
// mode and extended attributes stay, and a file that the replacement could
// not give all of them, or that has other hard links, is refused. Only a
// regular file that the caller may write is rewritten, and nothing but the
// writer's own files is ever removed. Returns false, leaving the file as it
// was, when anything fails, including a lock held for more than a moment.
bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                const std::string& value, const std::string& fileName);
