// The names under which the program shows and enters what a folder holds:
// 8-bit names in the ANSI code page, as all its paths are. A name that the
// code page cannot spell comes back from the system's ANSI calls changed,
// a letter outside it as the default character ('?') or as a like letter
// ('Ā' as 'A', a full-width 'Ｗ' as 'W'), and that text names nothing, or
// another entry. Such an entry goes by its short name (8.3), which the
// system gives every name that is not one itself, where the volume keeps
// short names; on a volume that keeps none it is left out, as the Linux
// build leaves out the names that a folder path cannot hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The name in the ANSI code page, if it reads back as the same name.
std::optional<std::string> AnsiSpelling(std::wstring_view name);

// The name to show and enter for an entry that the system's wide search
// found with these names (the short one empty where the volume keeps none
// or the long one is a short name itself); none when neither spells.
std::optional<std::string> ShownName(std::wstring_view longName, std::wstring_view shortName);

// The same from the system's ANSI search alone (Windows 98's, whose wide
// search is a stub): a name that holds the code page's default character
// was not spelt, as no name can hold '?'. A letter spelt as a like one
// goes unseen there.
std::optional<std::string> ShownName(std::string_view longName, std::string_view shortName, char defaultCharacter);
