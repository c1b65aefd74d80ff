// What a folder holds, as the system's search finds it, each entry under
// the name that the program shows and enters it by (entry_names.h).
#pragma once

#include <functional>
#include <string>

struct FoundEntry
{
    std::string name;
    unsigned long attributes;  // the system's FILE_ATTRIBUTE_ bits
};

// The wide search sees each name as stored; the ANSI one as the code page
// spells it, which is all that Windows 98 has.
enum class SearchForm { Wide, Ansi };

// The wide search where it works, else the ANSI one.
SearchForm SystemSearchForm();

// Calls visit for each entry of the folder that matches the pattern and
// has a name to go by. No match at all is an empty folder; a folder that
// cannot be read raises EInOutError with the system's error number.
void ForEachEntry(const std::string& folder, const std::string& pattern, SearchForm form,
                  const std::function<void(const FoundEntry&)>& visit);
