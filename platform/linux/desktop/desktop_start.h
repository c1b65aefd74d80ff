// What the start takes from the desktop session, and what it leaves out.
//
// In a GTK-based desktop Qt loads its GTK 3 platform theme, which brings in
// GTK itself: about three times the start time and 60 MB more memory, for a
// few settings. The start uses Qt's own theme for that desktop instead, takes
// the font scaling as pixels per inch, and follows the colour scheme.
#pragma once

class QApplication;

class DesktopStart
{
public:
    // Before the Qt application is made: chooses its theme and scaling.
    DesktopStart();
    // Right after: puts back what the choice changed and starts following
    // the desktop's colour scheme, without waiting for it.
    void Started(QApplication& qt);

private:
    bool themeNamed_ = false;
};
