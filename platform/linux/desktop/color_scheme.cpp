/*
 * Turns the portal's preference into the application's palette. A value arrives by the reply to
 * one Read call or by a change signal; both go through Apply, which unwraps it and hands the
 * scheme to Show, which swaps the palette only when dark turns on or off. The follower must be
 * constructed while the theme's palette is in place, since that copy is what Show returns to.
 */
#include "color_scheme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

const char kPortal[] = "org.freedesktop.portal.Desktop";
const char kPortalPath[] = "/org/freedesktop/portal/desktop";
const char kSettings[] = "org.freedesktop.portal.Settings";
const char kAppearance[] = "org.freedesktop.appearance";
const char kColorScheme[] = "color-scheme";
// A portal that is being started may take a while; the window is up by then.
constexpr int kReadTimeoutMs = 5000;

}  // namespace

QPalette DarkPalette()
{
    const QColor window(50, 50, 50), text(235, 235, 235), base(36, 36, 36), disabledText(130, 130, 130);
    // The second argument serves as window and button colour alike. The shades derive from it:
    // lighter(140) takes 50 to about 70, darker(150) to about 33.
    QPalette dark(text, window, window.lighter(140), window.darker(150), window.darker(120), text, base);
    dark.setColor(QPalette::Midlight, window.lighter(115));
    dark.setColor(QPalette::Shadow, QColor(20, 20, 20));
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Highlight, QColor(48, 120, 200));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(120, 170, 240));
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, disabledText);
    // A setColor without a group writes to all groups, so the disabled colours must come after
    // those above or be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, disabledText);
    dark.setColor(QPalette::Disabled, QPalette::Base, window);
    dark.setColor(QPalette::Disabled, QPalette::Highlight, QColor(90, 90, 90));
    return dark;
}

ColorScheme ColorSchemeOf(std::uint32_t value)
{
    switch (value) {
    case 1:
        return ColorScheme::Dark;
    case 2:
        return ColorScheme::Light;
    default:
        return ColorScheme::NoPreference;
    }
}

std::optional<ColorScheme> PortalColorScheme(const QVariant& value)
{
    QVariant inner = value;
    // Unwraps to any depth: an unsigned 1 inside two variants still gives Dark. A signed 1 gives
    // nothing, as the type must match exactly.
    while (inner.metaType() == QMetaType::fromType<QDBusVariant>())
        inner = inner.value<QDBusVariant>().variant();
    if (inner.metaType() != QMetaType::fromType<uint>())
        return std::nullopt;
    return ColorSchemeOf(inner.toUInt());
}

ColorSchemeFollower::ColorSchemeFollower(QObject* parent, std::optional<ColorScheme> known)
    : QObject(parent), themePalette_(QGuiApplication::palette())
{
    // answered_ stays false here, so the portal's reply can still replace the known scheme.
    if (known)
        Show(*known);
}

void ColorSchemeFollower::Follow(QDBusConnection bus)
{
    if (!bus.isConnected())
        return;
    // Qt's D-Bus matches the slot's types only once the variant type is
    // registered. Any sender: naming the portal would have Qt ask the bus
    // for its owner first, a call that waits.
    qRegisterMetaType<QDBusVariant>();
    // Subscribed before the read is sent, so that a change made in between is not lost.
    bus.connect(QString(), kPortalPath, kSettings, "SettingChanged", this,
                SLOT(SettingChanged(QString,QString,QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(kPortal, kPortalPath, kSettings, "Read");
    read << QString(kAppearance) << QString(kColorScheme);
    // The follower owns the watcher and is the context of the connection, so no answer reaches it
    // once it is destroyed.
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(read, kReadTimeoutMs), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<QDBusVariant> reply = *call;
        // A change that came first is newer than this answer.
        if (!reply.isError() && !answered_)
            Apply(reply.value().variant());
        call->deleteLater();
    });
}

void ColorSchemeFollower::SettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    if (group == kAppearance && key == kColorScheme)
        Apply(value.variant());
}

void ColorSchemeFollower::Apply(const QVariant& value)
{
    const std::optional<ColorScheme> scheme = PortalColorScheme(value);
    // A value that cannot be read leaves answered_ alone, so a bad signal does not shut out the
    // reply to Read.
    if (!scheme)
        return;
    answered_ = true;
    Show(*scheme);
}

void ColorSchemeFollower::Show(ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::Dark;
    // Light and NoPreference count the same. dark_ starts false, so neither touches the theme's
    // palette unless Dark came before.
    if (dark == dark_)
        return;
    dark_ = dark;
    QApplication::setPalette(dark ? DarkPalette() : themePalette_);
}
