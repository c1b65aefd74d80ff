// The machine whose drives and folders a drive box or list shows: the one
// that the application owning its form was made with, else the system's.
#pragma once

#include "Classes.h"
#include "machine.h"

// For a component made with that owner (its form).
Machine& ShownMachine(TComponent* owner);
