#include "drives/letter_table.h"

#include "drives/octal_escape.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace letter_table {
namespace {

constexpr std::string_view kHeading =
    "# The drive letters of win98cd: the letter, when the drive went (0 while it\n"
    "# is there; the lowest went first) and the drive.\n";

// What an editor may leave at the end of a line: blanks, and the carriage
// return of a line that it ended as on Windows. A drive's own blank at its
// end is written escaped (DriveText), so none of them is part of a drive.
std::string_view WithoutTrailingBlanks(std::string_view line)
{
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

// A drive as a line holds it: escaped as the kernel's mount table is, and a
// blank at its end too, which would otherwise be taken for an editor's.
std::string DriveText(std::string_view drive)
{
    std::string text = octal_escape::Escaped(drive);
    if (text.ends_with(' '))
        text.replace(text.size() - 1, 1, "\\040");
    return text;
}

// "E 0 /media/user/STICK": the letter, when it went, the drive.
std::optional<Entry> ParseLine(std::string_view line)
{
    line = WithoutTrailingBlanks(line);
    if (line.size() < 5 || line[0] < kFirst || line[0] > kLast || line[1] != ' ')
        return std::nullopt;
    const size_t space = line.find(' ', 2);
    if (space == std::string_view::npos)
        return std::nullopt;
    Entry entry{line[0], {}, 0};
    auto [end, error] = std::from_chars(line.data() + 2, line.data() + space, entry.gone);
    if (space == 2 || error != std::errc() || end != line.data() + space)
        return std::nullopt;
    std::optional<std::string> drive = octal_escape::Unescaped(line.substr(space + 1));
    if (!drive || !drive->starts_with('/') || drive->find('\0') != std::string::npos)
        return std::nullopt;
    entry.drive = std::move(*drive);
    return entry;
}

}  // namespace

LetterTable LetterTable::Parse(std::string_view text)
{
    LetterTable table;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (std::optional<Entry> entry = ParseLine(line); entry && !table.Find(entry->letter) &&
                                                           !table.LetterOf(entry->drive))
            table.Add(std::move(*entry));
    }
    return table;
}

std::string LetterTable::Text() const
{
    if (entries_.empty())
        return {};
    std::string text(kHeading);
    for (const Entry& entry : entries_)
        text += std::string{entry.letter, ' '} + std::to_string(entry.gone) + " " + DriveText(entry.drive) + "\n";
    return text;
}

bool LetterTable::TakeIn(const std::vector<std::string>& drives, char keep)
{
    bool changed = false;
    uint64_t lastGone = 0;
    for (const Entry& entry : entries_)
        lastGone = std::max(lastGone, entry.gone);
    // A count at its end would wrap to 0, which says "there": the drives
    // that have gone are counted again from 1, in the order they went.
    if (lastGone > std::numeric_limits<uint64_t>::max() - entries_.size()) {
        lastGone = Renumber();
        changed = true;
    }
    // Those that went since the last look go in letter order.
    for (Entry& entry : entries_) {
        const bool there = std::find(drives.begin(), drives.end(), entry.drive) != drives.end();
        if (there != (entry.gone == 0)) {
            entry.gone = there ? 0 : ++lastGone;
            changed = true;
        }
    }
    for (const std::string& drive : drives) {
        if (LetterOf(drive))
            continue;
        const char letter = FreeLetter(keep);
        if (!letter)
            break;  // every letter is a drive's that is there
        Add({letter, drive, 0});
        changed = true;
    }
    return changed;
}

uint64_t LetterTable::Renumber()
{
    std::vector<Entry*> gone;
    for (Entry& entry : entries_)
        if (entry.gone != 0)
            gone.push_back(&entry);
    std::stable_sort(gone.begin(), gone.end(), [](const Entry* a, const Entry* b) { return a->gone < b->gone; });
    uint64_t count = 0;
    for (Entry* entry : gone)
        entry->gone = ++count;
    return count;
}

void LetterTable::Adopt(const LetterTable& other)
{
    for (const Entry& entry : other.entries_)
        if (!Find(entry.letter) && !LetterOf(entry.drive))
            Add(entry);
}

char LetterTable::LetterOf(std::string_view drive) const
{
    for (const Entry& entry : entries_)
        if (entry.drive == drive)
            return entry.letter;
    return 0;
}

std::string LetterTable::DriveOf(char letter) const
{
    const Entry* entry = Find(letter);
    return entry ? entry->drive : std::string();
}

const Entry* LetterTable::Find(char letter) const
{
    for (const Entry& entry : entries_)
        if (entry.letter == letter)
            return &entry;
    return nullptr;
}

// The lowest letter no entry holds; else the letter of the drive gone
// longest, whose entry is given up.
char LetterTable::FreeLetter(char keep)
{
    for (char letter = kFirst; letter <= kLast; ++letter)
        if (!Find(letter))
            return letter;
    auto longest = entries_.end();
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry)
        if (entry->gone != 0 && entry->letter != keep && (longest == entries_.end() || entry->gone < longest->gone))
            longest = entry;
    if (longest == entries_.end())
        return 0;
    const char letter = longest->letter;
    entries_.erase(longest);
    return letter;
}

void LetterTable::Add(Entry entry)
{
    auto after = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& other) { return other.letter > entry.letter; });
    entries_.insert(after, std::move(entry));
}

}  // namespace letter_table
