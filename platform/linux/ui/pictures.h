// The small pictures of drives and folders, drawn here rather than looked
// up in an icon theme: the lookup alone would cost more than the dialog
// needs to start.
#pragma once

#include "drives.h"

#include <QIcon>

namespace pictures {

QIcon Folder(bool open);
QIcon ForDrive(DriveType type);

}  // namespace pictures
