// The drive letters kept for the user, in one table that the dialog and
// win98cd-path both read and extend, so that a folder path names the same
// drive for both, today and on a later day.
#pragma once

#include "letter_table.h"

#include <string>
#include <vector>

class KeptLetters
{
public:
    // The table kept in that file; in this process alone when it is empty.
    explicit KeptLetters(std::string file);

    // The user's table: drive-letters in win98cd's folder of the XDG state
    // directory ($XDG_STATE_HOME, else ~/.local/state). It is the machine's
    // state for this user rather than a setting, and must outlive a cache.
    static std::string UserFile();

    // Takes in the drives there are now (LetterTable::TakeIn) and gives the
    // table as it then is. The file is read without waiting on anyone, and
    // written, under its writer's lock and atomically, only when it changes.
    // A missing, unreadable or damaged file is rebuilt from the rules; one
    // that cannot be written leaves the letters kept in this process.
    const letter_table::LetterTable& TakeIn(const std::vector<std::string>& drives, char keep);

    const letter_table::LetterTable& Table() const { return table_; }

private:
    std::string file_;
    letter_table::LetterTable table_;
};
