// The system's drives: letters, kinds and labels.
#pragma once

#include "drive_type.h"

#include <string>
#include <vector>

struct Drive
{
    char letter;  // upper case
    DriveType type;
    std::string label;  // may be empty
};

// The letters of the drives the system has now, upper case, in order.
// Asking each drive of its kind and label is a trip to the system's mount
// manager, so the two are asked apart.
std::vector<char> SystemDriveLetters();

// The drive at the letter: its kind, and its label where reading one
// touches no floppy or removable disk; with critical errors turned off an
// empty CD drive just shows none.
Drive SystemDrive(char letter);
