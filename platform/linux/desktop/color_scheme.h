// The desktop's light or dark preference, as the freedesktop settings
// portal gives it (namespace org.freedesktop.appearance, key color-scheme).
#pragma once

#include <QObject>
#include <QPalette>
#include <cstdint>
#include <optional>

class QDBusConnection;
class QDBusVariant;

enum class ColorScheme { NoPreference, Dark, Light };

// The palette of the dark scheme, whatever the theme's.
QPalette DarkPalette();

// The scheme of a portal's number; one from a later version is none.
ColorScheme ColorSchemeOf(std::uint32_t value);
// The scheme a portal value stands for; nothing for a value that is none.
// Some portals wrap the value in one variant more than they declare.
std::optional<ColorScheme> PortalColorScheme(const QVariant& value);

// Shows the scheme and follows the portal's changes; with no bus or no
// portal the theme's palette simply stays.
class ColorSchemeFollower : public QObject
{
    Q_OBJECT

public:
    // Shows the scheme already known, if any, at once.
    ColorSchemeFollower(QObject* parent, std::optional<ColorScheme> known);

    // Asks the portal on the bus once, without waiting for the answer, and
    // follows its changes.
    void Follow(QDBusConnection bus);

private Q_SLOTS:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void Apply(const QVariant& value);
    void Show(ColorScheme scheme);

    QPalette themePalette_;
    bool answered_ = false;
    bool dark_ = false;
};
