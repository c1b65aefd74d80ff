// Reading one key of an initialization file, found as the writer finds it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace profile_text {

// The value of the first matching section's first matching key, without the
// blanks around it; nullopt when the section or key is missing. Names match
// ignoring ASCII case and surrounding blanks. A text that starts with the
// UTF-16LE mark is read as UTF-16LE and its value returned in UTF-8.
std::optional<std::string> ReadValue(std::string_view text, std::string_view section, std::string_view key);

// The same, from an open file: in pieces of bounded size, holes unread, and
// nullopt for a value too long to be a folder path (64 KiB).
std::optional<std::string> ReadValueIn(int fd, std::string_view section, std::string_view key);

}  // namespace profile_text

// The profile service's read of one key. A name without a folder is a file
// in the Windows directory, which is not created. The file is reached as the
// writer reaches it (profile_path.h), and its kind is known before it is
// opened. Nullopt when the file is missing, is not a regular file, cannot be
// reached or read, or lacks the key.
std::optional<std::string> GetPrivateProfileValue(const std::string& section, const std::string& key,
                                                  const std::string& fileName);
