#include "desktop_start.h"

#include "color_scheme.h"
#include "first_frame.h"
#include "session_bus.h"

#include <QApplication>
#include <QByteArrayList>
#include <QDBusConnection>
#include <cstdlib>
#include <string_view>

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

// Where Qt looks for the desktop it is in; with none of them it loads its
// generic theme.
bool NamesNoDesktop()
{
    for (const char* variable :
         {"XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "DESKTOP_SESSION"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return false;
    return true;
}

QtMessageHandler quietedHandler = nullptr;

// Qt's start looks in the runtime folder only for a Flatpak's marker, and
// warns when the folder is unset or another user's (as under sudo -E):
// nothing that the dialog uses, nor that the user should act on.
void QuietAboutTheRuntimeFolder(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: ")) &&
        (message.contains(QLatin1String("XDG_RUNTIME_DIR")) || message.contains(QLatin1String("runtime director"))))
        return;
    quietedHandler(type, context, message);
}

// A Qt option on the command line, with one dash or two, and its value
// after it or after "=".
bool GivesQtOption(int argc, char** argv, std::string_view option)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--"))
            arg.remove_prefix(1);
        if (arg.starts_with('-') && arg.substr(1, option.size()) == option &&
            (arg.size() == option.size() + 1 || arg[option.size() + 1] == '='))
            return true;
    }
    return false;
}

// A running bus answers the start's questions in a few milliseconds, while
// Qt starts; one that has not answered in this time would keep Qt's bridge
// waiting too, and Qt is left to it as before.
constexpr std::chrono::milliseconds kAccessibilityAnswerWait{100};

// The dialog's own connection to the session bus, where Qt has none.
const char kOwnConnection[] = "win98cd-desktop";

std::optional<std::string> Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

DesktopStart::DesktopStart(int argc, char** argv)
{
    quietedHandler = qInstallMessageHandler(QuietAboutTheRuntimeFolder);

    // The desktop's font scaling (Xft.dpi, where GNOME and the others put
    // it) in whole steps stays Qt's device pixel ratio; the fraction that is
    // left comes as pixels per inch, which the form scales itself for.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);

    // The dialog has no text field, so an input method has nothing to
    // compose into: Qt loads none. One the user names is loaded as named.
    inputMethodNamed_ = qEnvironmentVariableIsSet("QT_IM_MODULE");
    if (!inputMethodNamed_)
        NameForStart("QT_IM_MODULE", "none");
    // An address that names no bus: libdbus then fails at once instead of
    // forking to run a dbus-launch that is not there.
    const SessionBusPlaces busPlaces = SessionBusPlaces::OfThisProcess();
    noBus_ = NoSessionBusToFind(busPlaces);
    if (noBus_)
        NameForStart("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    busAddress_ = SessionBusAddress(busPlaces);
    if (busAddress_)
        questions_ = std::make_unique<SessionQuestions>(*busAddress_);

    // A theme the user named is kept, whatever it loads.
    const bool themeNamed =
        qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME") || GivesQtOption(argc, argv, "platformtheme");
    const bool styleNamed = qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE") || GivesQtOption(argc, argv, "style");
    if (!themeNamed && IsGtkBasedDesktop()) {
        // While the application is not desktop-aware, Qt lists no theme
        // plug-in for the desktop, and the name picks Qt's own GNOME theme
        // (dialog button order, key bindings), which loads nothing.
        QGuiApplication::setDesktopSettingsAware(false);
        NameForStart("QT_QPA_PLATFORMTHEME", "gnome");
        gnomeThemeNamed_ = true;
    }
    // A named theme or style, or another desktop's theme, may be a plug-in
    // that asks fontconfig while Qt starts.
    ownThemeAndStyle_ = !themeNamed && !styleNamed && (gnomeThemeNamed_ || NamesNoDesktop());
}

void DesktopStart::Started(QApplication& qt)
{
    if (gnomeThemeNamed_)
        QGuiApplication::setDesktopSettingsAware(true);

    const std::optional<SessionAnswers> answers =
        questions_ ? questions_->Answers(kAccessibilityAnswerWait) : std::nullopt;
    const std::optional<std::uint32_t> scheme = answers ? answers->colorScheme : std::nullopt;
    auto* follower = new ColorSchemeFollower(&qt, scheme ? std::optional(ColorSchemeOf(*scheme)) : std::nullopt);

    const bool accessibilityNamed =
        qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") || qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS");
    const bool withoutBus = LeaveQtWithoutBus(answers, accessibilityNamed, ownThemeAndStyle_ && !inputMethodNamed_);
    if (withoutBus)
        NameForStart("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // Qt keeps the session bus it first connects to, or the failure, for
    // everyone after it, the accessibility bridge too: where it is to have
    // none, it fails here, at once.
    if (withoutBus || noBus_)
        QDBusConnection::sessionBus();

    if (!noBus_) {
        const std::optional<std::string> ownBus = withoutBus ? busAddress_ : std::nullopt;
        AfterFirstFrame(qt, [follower, ownBus] {
            follower->Follow(ownBus ? QDBusConnection::connectToBus(QString::fromStdString(*ownBus), kOwnConnection)
                                    : QDBusConnection::sessionBus());
        });
    }

    for (const auto& [variable, value] : namedForStart_) {
        if (value)
            qputenv(variable, QByteArray::fromStdString(*value));
        else
            qunsetenv(variable);
    }
    namedForStart_.clear();
    qInstallMessageHandler(quietedHandler);
}

bool DesktopStart::LeaveQtWithoutBus(const std::optional<SessionAnswers>& answers, bool accessibilityNamed,
                                     bool onlyQtsOwnPlugins)
{
    // Where the accessibility bus does not run yet, Qt watches for it.
    return answers && answers->accessibilityBus && !answers->assistiveTechnology && !accessibilityNamed &&
           onlyQtsOwnPlugins;
}

void DesktopStart::NameForStart(const char* variable, const char* value)
{
    namedForStart_.emplace_back(variable, Variable(variable));
    qputenv(variable, value);
}
