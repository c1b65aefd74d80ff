// The machine whose drives and folders a drive box or list shows: the one
// that the application of its form was made with, else the host's drives.
#pragma once

#include "drives.h"
#include "machine.h"

class QWidget;

// For a component made on that parent (its form).
Machine& ShownMachine(QWidget* parent);

// The host's drives where they are what a component on that parent shows,
// for the news of their changes; null where it shows a machine that a test
// described.
Drives* ShownHostDrives(QWidget* parent);
