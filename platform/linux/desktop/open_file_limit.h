// Room for the files the dialog opens, made before Qt starts. Qt that
// cannot open a descriptor (its X connection's wake-ups, its event loop's)
// goes on without saying so: the window then stays black and ignores
// Cancel.
#pragma once

namespace open_file_limit {

// The descriptors the dialog may need at once beside those it was started
// with: every end-to-end test passes with 15 free, the accessibility bus's
// with 11 it does not (the X connection, the event loop's wake-ups, the
// mount table, udev, the session and accessibility buses, and a record's
// write with its folders, lock and new file); twice that, for room.
constexpr long kNeeded = 32;

// Raises the process's limit of open files (the soft limit, up to the hard
// one) where fewer than kNeeded descriptors are free under it. Where even
// the hard limit leaves too few, says so in one line on standard error and
// returns false: the dialog cannot work. The line starts with the name the
// program was started by.
bool MakeRoom(int argc, char** argv);

}  // namespace open_file_limit
