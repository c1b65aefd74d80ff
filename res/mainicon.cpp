// The application icon, compiled in: the start-up code shows it without
// looking for an image reader.
#include "mainicon.xpm"

extern const char* const* const MAINICON;
const char* const* const MAINICON = mainicon;
