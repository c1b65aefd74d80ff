// The desktop's light or dark preference, as the freedesktop settings
// portal gives it (namespace org.freedesktop.appearance, key color-scheme).
#pragma once

#include <QObject>
#include <QPalette>
#include <optional>

class QDBusVariant;

enum class ColorScheme { NoPreference, Dark, Light };

// The palette of the dark scheme, whatever the theme's.
QPalette DarkPalette();

// The scheme a portal value stands for; nothing for a value that is none.
// Some portals wrap the value in one variant more than they declare.
std::optional<ColorScheme> PortalColorScheme(const QVariant& value);

// Asks the portal once, without waiting for the answer, and follows its
// changes; with no bus or no portal the theme's palette simply stays.
class ColorSchemeFollower : public QObject
{
    Q_OBJECT

public:
    explicit ColorSchemeFollower(QObject* parent);

private Q_SLOTS:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void Apply(const QVariant& value);

    QPalette themePalette_;
    bool answered_ = false;
    bool dark_ = false;
};
