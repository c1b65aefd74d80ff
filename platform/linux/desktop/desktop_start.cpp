#include "desktop_start.h"

#include "color_scheme.h"

#include <QApplication>
#include <QByteArrayList>

namespace {

// The desktops for which Qt would load its GTK 3 theme, as Qt names them.
bool IsGtkBasedDesktop()
{
    static const QByteArrayList gtkBased = {"GNOME", "X-CINNAMON", "UNITY", "MATE", "XFCE", "LXDE"};
    for (const QByteArray& name : qgetenv("XDG_CURRENT_DESKTOP").split(':'))
        if (gtkBased.contains(name.toUpper()))
            return true;
    return false;
}

}  // namespace

DesktopStart::DesktopStart()
{
    // The desktop's font scaling (Xft.dpi, where GNOME and the others put
    // it) in whole steps stays Qt's device pixel ratio; the fraction that is
    // left comes as pixels per inch, which the form scales itself for.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);

    // A theme the user named is kept, whatever it loads.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME") || !IsGtkBasedDesktop())
        return;
    // While the application is not desktop-aware, Qt lists no theme plug-in
    // for the desktop, and the name picks Qt's own GNOME theme (dialog
    // button order, key bindings), which loads nothing.
    QGuiApplication::setDesktopSettingsAware(false);
    qputenv("QT_QPA_PLATFORMTHEME", "gnome");
    themeNamed_ = true;
}

void DesktopStart::Started(QApplication& qt)
{
    if (themeNamed_) {
        QGuiApplication::setDesktopSettingsAware(true);
        qunsetenv("QT_QPA_PLATFORMTHEME");
    }
    new ColorSchemeFollower(&qt);
}
