// The application icon, compiled in: the start-up code shows it without
// looking for an image reader.
#include "entry.h"
#include "mainicon.xpm"

const char* const* const MAINICON = mainicon;
