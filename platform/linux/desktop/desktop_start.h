// What the start takes from the desktop session, and what it leaves out.
//
// In a GTK-based desktop Qt loads its GTK 3 platform theme, which brings in
// GTK itself: about three times the start time and 60 MB more memory, for a
// few settings. The start uses Qt's own theme for that desktop instead, takes
// the font scaling as pixels per inch, and follows the colour scheme. It
// loads no input method, which a dialog without a text field has no use
// for, and does not have libdbus fork for a bus that cannot be found. It does
// not pass on Qt's warnings about the runtime folder, which its start only
// looks into for a Flatpak's marker.
#pragma once

#include <vector>

class QApplication;

class DesktopStart
{
public:
    // Before the Qt application is made, from the same arguments: chooses
    // its theme and scaling, and names for Qt's start what the user left
    // unnamed.
    DesktopStart(int argc, char** argv);
    // Right after: starts following the desktop's colour scheme, without
    // waiting for it, and puts back what the choices changed and Qt's
    // message handler.
    void Started(QApplication& qt);

    // Whether Qt's start loads only its own theme and style, which take no
    // font; a plug-in the user names might.
    bool StartTakesNoFont() const { return ownThemeAndStyle_; }

private:
    // Sets an unset environment variable until Started.
    void NameForStart(const char* variable, const char* value);

    bool gnomeThemeNamed_ = false;
    bool ownThemeAndStyle_ = false;
    std::vector<const char*> namedForStart_;
};
