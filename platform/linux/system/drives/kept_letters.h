// The drive letters kept for the user, in one table that the dialog and
// win98cd-path both read and extend, so that a folder path names the same
// drive for both, today and on a later day.
#pragma once

#include "drives/letter_table.h"
#include "profile/lock_wait.h"

#include <string>
#include <vector>

class KeptLetters
{
public:
    // The table kept in that file, whose writers' lock is waited for as
    // `wait` says; in this process alone when the file is empty.
    KeptLetters(std::string file, LockWait wait);

    // The user's table: drive-letters in win98cd's folder of the XDG state
    // directory ($XDG_STATE_HOME, else ~/.local/state). It is the machine's
    // state for this user rather than a setting, and must outlive a cache.
    static std::string UserFile();

    // Takes in the drives there are now (LetterTable::TakeIn) and gives the
    // table as it then is. The file is read without waiting on anyone,
    // reached and opened as the record is (profile/reader.h), and written,
    // under its writers' lock and atomically, only when it changes. A
    // missing or damaged file is rebuilt from the rules. Where the file
    // cannot be read or written, or its lock is held (and not waited for),
    // the letters are kept in this process, and stored at a later call.
    const letter_table::LetterTable& TakeIn(const std::vector<std::string>& drives, char keep);

    // Whether the table stored in the file held the letter for the drive at
    // the last TakeIn. One that only this process gave could be another
    // drive's for the next process that reads the file.
    bool Stored(char letter, const std::string& drive) const;
    // Why the last TakeIn could not store what it gave; empty when it could.
    const std::string& Fault() const { return fault_; }

    // Whether the file holds the letter for the drive now, as it is read at
    // this moment: a letter about to reach a record. Where the file has
    // neither the letter nor the drive (lost since, or not stored yet), what
    // this process gave is stored first, and the answer is whether that
    // worked.
    bool Keep(char letter, const std::string& drive) const;

    const letter_table::LetterTable& Table() const { return table_; }
    const std::string& File() const { return file_; }

private:
    std::string file_;
    LockWait wait_;
    letter_table::LetterTable table_;   // what this process gives
    letter_table::LetterTable stored_;  // what the file held at the last TakeIn
    std::string fault_;
};
