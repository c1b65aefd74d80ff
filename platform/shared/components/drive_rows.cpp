/*
 * Keeps two lists: the letters the machine last gave and the rows shown, which may also hold a
 * drive that has gone. Each refresh goes through ShowLetters, which rebuilds the rows unread
 * around the shown drive; Read then fills in a row's type and label once.
 */
#include "drive_rows.h"

#include <algorithm>

namespace {

auto AtLetter(char letter)
{
    return [letter](const DriveRows::Row& row) { return row.letter == letter; };
}

}  // namespace

DriveRows::DriveRows(Machine& machine, LabelText labels) : machine_(machine), labels_(labels)
{
    const std::string current = machine.CurrentFolder();
    drive_ = NormalDriveLetter(current.empty() ? 'C' : current[0]);
}

DriveRows::Row DriveRows::UnreadRow(char letter) const
{
    return {letter, DriveType::Fixed, {ShownDriveLetter(letter), ':'}, false};
}

void DriveRows::Show()
{
    ShowLetters(machine_.DriveLetters());
}

bool DriveRows::ShowIfLettersChanged()
{
    std::vector<char> letters = machine_.DriveLetters();
    // Compared with the letters last listed, not with the rows, since a kept row of a gone drive
    // would look like a change every time.
    if (letters == listed_)
        return false;
    ShowLetters(std::move(letters));
    return true;
}

void DriveRows::ShowLetters(std::vector<char> letters)
{
    listed_ = std::move(letters);
    std::vector<Row> rows;
    for (char letter : listed_)
        rows.push_back(UnreadRow(letter));
    auto shown = std::find_if(rows.begin(), rows.end(), AtLetter(drive_));
    if (shown != rows.end()) {
        // The rows are put in place first because Read works on the member by index.
        rows_ = std::move(rows);
        Read(static_cast<size_t>(shown - rows_.begin()));
        return;
    }
    if (machine_.GoneDriveHoldsLetter(drive_)) {
        auto wasShown = std::find_if(rows_.begin(), rows_.end(), AtLetter(drive_));
        Row kept = wasShown != rows_.end() ? *wasShown : UnreadRow(drive_);
        kept.read = true;  // a drive that has gone has nothing more to tell
        // Inserted before the first higher letter to keep the order: with C and E listed and D
        // gone, D lands between them.
        rows.insert(std::find_if(rows.begin(), rows.end(), [this](const Row& row) { return row.letter > drive_; }),
                    std::move(kept));
    }
    rows_ = std::move(rows);
}

void DriveRows::Follow()
{
    machine_.FollowDrives(drive_);
    Show();
}

bool DriveRows::SetDrive(char letter)
{
    letter = NormalDriveLetter(letter);
    if (letter == drive_ || std::none_of(rows_.begin(), rows_.end(), AtLetter(letter)))
        return false;
    // Set before Follow, which passes the letter to the machine and rebuilds the rows around it.
    drive_ = letter;
    Follow();
    return true;
}

bool DriveRows::Read(size_t index)
{
    Row& row = rows_.at(index);
    if (row.read)
        return false;
    const MachineDrive drive = machine_.DriveAt(row.letter);
    row.type = drive.type;
    row.text = DriveRowText(ShownDriveLetter(row.letter), drive.label, labels_);
    row.read = true;
    return true;
}

bool DriveRows::ReadEveryRow()
{
    bool read = false;
    // Every row is read whatever the earlier ones returned; the result only gathers whether one
    // was new.
    for (size_t row = 0; row < rows_.size(); ++row)
        read |= Read(row);
    return read;
}
