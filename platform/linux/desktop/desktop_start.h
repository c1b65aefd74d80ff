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
//
// Nothing on the interface thread waits for the session bus before the
// window is shown, where that gives nothing up: the bus is asked on a thread
// of its own while Qt starts (SessionQuestions), and where the accessibility
// bus runs with no assistive technology on, Qt's bridge, which would take
// part only if one were on now, is not given the session bus at all. The
// colour scheme the portal told by then is shown from the first frame; it is
// followed once the window has been painted.
#pragma once

#include "session_questions.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QApplication;

class DesktopStart
{
public:
    // Before the Qt application is made, from the same arguments: chooses
    // its theme and scaling, and names for Qt's start what the user left
    // unnamed.
    DesktopStart(int argc, char** argv);
    // Right after: shows the desktop's colour scheme if it is known by now
    // and follows it once the window is up, decides what Qt may take from
    // the session bus, and puts back what the choices changed and Qt's
    // message handler.
    void Started(QApplication& qt);

    // Whether Qt's start loads only its own theme and style, which take no
    // font; a plug-in the user names might.
    bool StartTakesNoFont() const { return ownThemeAndStyle_; }

    // Whether Qt is left without the session bus, given what the bus
    // answered: only where nothing is lost by it. Qt's bridge takes part
    // only with an assistive technology on now (or one named in Qt's
    // accessibility variables), and only Qt's own themes and no input
    // method are known to want nothing else of the bus.
    static bool LeaveQtWithoutBus(const std::optional<SessionAnswers>& answers, bool accessibilityNamed,
                                  bool onlyQtsOwnPlugins);

private:
    // Sets an environment variable until Started, which puts back what it was.
    void NameForStart(const char* variable, const char* value);

    bool gnomeThemeNamed_ = false;
    bool ownThemeAndStyle_ = false;
    bool inputMethodNamed_ = false;
    bool noBus_ = false;
    std::optional<std::string> busAddress_;
    std::unique_ptr<SessionQuestions> questions_;
    std::vector<std::pair<const char*, std::optional<std::string>>> namedForStart_;
};
