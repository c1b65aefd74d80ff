// The small pictures of drives and folders, drawn here rather than looked
// up in an icon theme: the lookup alone would cost more than the dialog
// needs to start.
#pragma once

#include "drives.h"

#include <QIcon>
#include <QPixmap>

namespace pictures {

QIcon Folder(bool open);
QIcon ForDrive(DriveType type);
// The platform's stop sign for an error, a white cross on a red disc, for a
// square of that many device-independent pixels.
QPixmap Stop(int size, qreal pixelRatio);

}  // namespace pictures
