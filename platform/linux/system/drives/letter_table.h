// The drive letters that belong to drives, as the platform keeps its table
// of mounted devices: a drive keeps its letter while it is gone and gets it
// back when it returns. The rules and the table's text; where the table is
// kept is KeptLetters'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace letter_table {

// The letters the table gives: C: is the root's, never a drive's of its own.
constexpr char kFirst = 'D';
constexpr char kLast = 'Z';

struct Entry
{
    char letter;
    std::string drive;  // an optical drive's device, else a mount point
    uint64_t gone;      // 0 while the drive is there, else when it went: 1 first
};

class LetterTable
{
public:
    // The entries of a table's text. A line that is not an entry, or that
    // claims a letter or a drive claimed above it, is damaged and left out,
    // alone: the sound lines around it keep their letters. Blanks at the end
    // of a line, as an editor may leave them, are no part of it.
    static LetterTable Parse(std::string_view text);
    // The text of the entries, in letter order; empty for none.
    std::string Text() const;

    // Brings the table up to the drives there are now, given in the order
    // of the first letters (optical drives, then the other file systems).
    // A drive seen before is there again; one not in the list has gone; one
    // seen for the first time takes the lowest letter no entry holds, or,
    // when all are held, the letter of the drive gone longest, except that
    // of `keep` (the drive shown). Returns whether anything changed.
    bool TakeIn(const std::vector<std::string>& drives, char keep);

    // Keeps what `other` knows of drives and letters that this table has
    // not given out otherwise: what this process gave out when the table
    // could not be stored.
    void Adopt(const LetterTable& other);

    // The drive's letter; 0 for a drive without one.
    char LetterOf(std::string_view drive) const;
    // The drive the letter belongs to; empty for a free letter.
    std::string DriveOf(char letter) const;

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    const Entry* Find(char letter) const;
    char FreeLetter(char keep);
    // Counts the drives that have gone from 1 again, in the order they
    // went; returns the last count.
    uint64_t Renumber();
    void Add(Entry entry);

    std::vector<Entry> entries_;  // in letter order
};

}  // namespace letter_table
