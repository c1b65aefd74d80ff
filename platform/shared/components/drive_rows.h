// The drive box's rules, apart from any toolkit: its rows, the drive shown,
// which stays once it has gone until another is shown, and each row's text.
// A row's kind and label are asked of the machine only when the platform
// reads the row, so that Windows asks the system for them only for the rows
// it draws.
#pragma once

#include "drive_row_text.h"
#include "machine.h"

#include <vector>

class DriveRows
{
public:
    struct Row
    {
        char letter;  // upper case
        DriveType type;
        std::string text;  // "c: [LABEL]" once read, "c:" until then
        bool read;         // type and label asked of the machine
    };

    // On the drive of the machine's current folder; no rows until Show.
    DriveRows(Machine& machine, LabelText labels);

    // The drive letter shown, in upper case.
    char Drive() const { return drive_; }
    // In letter order, the drive shown among them.
    const std::vector<Row>& Rows() const { return rows_; }

    // The rows of the drives that the machine lists now, the one shown
    // read. The drive shown stays, also once it has gone, until another is
    // shown, while its letter is its own (Machine::GoneDriveHoldsLetter).
    void Show();
    // Lets the machine take in its drives as they are now, then shows them.
    void Follow();
    // Shows the drives again as Show does if the machine lists other
    // letters than at the last look, and says whether it did: for a system
    // that tells of no drive that comes or goes (Wine), one look at the
    // letters as the list opens.
    bool ShowIfLettersChanged();
    // Shows the drive, unless it is shown or has no row, and says whether
    // it did. The rows follow the machine then: a drive that has gone was
    // kept only while it was shown.
    bool SetDrive(char letter);

    // Reads the row, or every row, unless read; says whether any was.
    bool Read(size_t row);
    bool ReadEveryRow();

private:
    Row UnreadRow(char letter) const;
    void ShowLetters(std::vector<char> letters);

    Machine& machine_;
    LabelText labels_;
    std::vector<Row> rows_;
    std::vector<char> listed_;  // the machine's letters at the last look
    char drive_;
};
