// The face fontconfig gives a font name the desktop may not have.
//
// Qt, asked for a family it does not have, asks fontconfig for all faces
// sorted by how well they fit, twice over (once for the face, once for its
// fallbacks), and takes the first: a sixth of the dialog's start before its
// window is mapped. One match finds the same first face.
#pragma once

#include <optional>
#include <string>

// The family of the face that fits the name best, with sans-serif to fall
// back on, upright or italic: the first of Qt's own fallbacks for the name.
// Nothing when fontconfig finds no face. Each answer is kept.
std::optional<std::string> SansSerifFaceFor(const std::string& name, bool italic);
