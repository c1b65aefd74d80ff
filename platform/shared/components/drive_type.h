// The kinds of drive, each shown with a picture of its own.
#pragma once

enum class DriveType { Fixed, Optical, Removable, Network, Ram };
