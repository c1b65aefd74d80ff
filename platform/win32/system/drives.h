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

// The drives the system has now, in letter order. Labels are read where
// reading one touches no floppy or removable disk; with critical errors
// turned off an empty CD drive just shows none.
std::vector<Drive> SystemDrives();
