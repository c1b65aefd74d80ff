// Owner-drawn rows with a picture, for the drive box and the directory
// list: the one place that draws them.
#pragma once

#include "drive_type.h"
#include "win32.h"

#include <string>

enum class Picture { OpenFolder, ClosedFolder, FixedDrive, OpticalDrive, RemovableDrive, NetworkDrive, RamDrive };

Picture PictureOf(DriveType type);

// Draws the row the system asks for: its picture, indented by level steps
// of the picture's width, then its text, highlighted while selected and
// with the focus mark while focused, in the system's colours.
void DrawRow(const DRAWITEMSTRUCT& item, Picture picture, int level, const std::string& text);
