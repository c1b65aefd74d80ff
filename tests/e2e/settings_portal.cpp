// A freedesktop settings portal on a private session bus, for the tests and
// the benchmark's desktop session. It knows one setting: the colour scheme
// (org.freedesktop.appearance color-scheme: 0 none, 1 dark, 2 light).
//
//   settings_portal SCHEME [--hold] [--services]
//
// Starts its own bus and prints its address on one line. The bus activates
// no services, or with --services the session's own (the accessibility bus,
// as a desktop's session bus does). Commands on standard input, one a line:
//   scheme N   the scheme becomes N, told with SettingChanged
//   answer     answers the Reads held so far (--hold holds every Read)
// Ends, and its bus with it, at the end of standard input.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryFile>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

const char kBusConfig[] = R"(<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
%1
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

class Settings : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    Settings(QDBusConnection bus, uint scheme, bool hold) : bus_(bus), scheme_(scheme), hold_(hold) {}

    void SetScheme(uint scheme)
    {
        scheme_ = scheme;
        Q_EMIT SettingChanged("org.freedesktop.appearance", "color-scheme", QDBusVariant(scheme_));
    }

    void AnswerHeld()
    {
        for (const QDBusMessage& read : held_)
            Answer(read);
        held_.clear();
    }

public Q_SLOTS:
    QDBusVariant Read(const QString& group, const QString& key, const QDBusMessage& message)
    {
        if (group != "org.freedesktop.appearance" || key != "color-scheme") {
            bus_.send(message.createErrorReply("org.freedesktop.portal.Error.NotFound", "no such setting"));
        } else {
            message.setDelayedReply(true);
            if (hold_)
                held_.push_back(message);
            else
                Answer(message);
        }
        return {};
    }

Q_SIGNALS:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    // As the usual portal does it: the value in one variant more than declared.
    void Answer(const QDBusMessage& read)
    {
        const QDBusVariant wrapped(QVariant::fromValue(QDBusVariant(scheme_)));
        bus_.send(read.createReply(QVariant::fromValue(wrapped)));
    }

    QDBusConnection bus_;
    uint scheme_;
    bool hold_;
    QList<QDBusMessage> held_;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qRegisterMetaType<QDBusVariant>();  // for the signal's value
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: settings_portal SCHEME [--hold] [--services]\n");
        return 2;
    }

    QTemporaryFile config;
    const QByteArray services = arguments.contains("--services") ? "<standard_session_servicedirs/>" : "";
    if (!config.open() || config.write(QByteArray(kBusConfig).replace("%1", services)) < 0 || !config.flush())
        return 1;
    QProcess daemon;
    daemon.setProgram("dbus-daemon");
    daemon.setArguments({"--nofork", "--print-address=1", "--config-file=" + config.fileName()});
    // The bus goes when this program goes, however it ends.
    daemon.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    daemon.start();
    if (!daemon.waitForStarted() || !daemon.waitForReadyRead(10000)) {
        std::fprintf(stderr, "settings_portal: the bus did not start\n");
        return 1;
    }
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();

    QDBusConnection bus = QDBusConnection::connectToBus(address, "portal");
    Settings settings(bus, arguments[1].toUInt(), arguments.contains("--hold"));
    if (!bus.registerObject("/org/freedesktop/portal/desktop", &settings,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) ||
        !bus.registerService("org.freedesktop.portal.Desktop")) {
        std::fprintf(stderr, "settings_portal: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("%s\n", qPrintable(address));
    std::fflush(stdout);

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[256];
        const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            app.quit();
            return;
        }
        pending.append(chunk, got);
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
            const QByteArray line = pending.left(end).trimmed();
            if (line.startsWith("scheme "))
                settings.SetScheme(line.mid(7).toUInt());
            else if (line == "answer")
                settings.AnswerHeld();
        }
    });
    const int status = app.exec();
    daemon.terminate();
    daemon.waitForFinished();
    return status;
}

#include "settings_portal.moc"
