// The portal's colour-scheme values, as portals send them.
#include "color_scheme.h"

#include <QDBusVariant>
#include <gtest/gtest.h>

namespace {

// Adds one D-Bus variant layer per call, so nested calls build the deeper forms:
// Wrapped(Wrapped(2u)) is a uint inside two variants.
QVariant Wrapped(const QVariant& value)
{
    return QVariant::fromValue(QDBusVariant(value));
}

TEST(PortalColorScheme, ReadsEveryFormPortalsSend)
{
    struct Row {
        const char* name;
        QVariant value;
        std::optional<ColorScheme> scheme;
    };
    // The type decides before the value does: 1u is unsigned and means dark, while a plain 1 is
    // signed and gives no scheme. An unsigned number without a meaning, such as 7u, still counts
    // as an answer and becomes NoPreference, not nullopt.
    const Row rows[] = {
        {"dark", QVariant(1u), ColorScheme::Dark},
        {"light", QVariant(2u), ColorScheme::Light},
        {"no preference", QVariant(0u), ColorScheme::NoPreference},
        {"a value from a later version", QVariant(7u), ColorScheme::NoPreference},
        {"in a variant, as SettingChanged sends it", Wrapped(1u), ColorScheme::Dark},
        {"in two variants, as Read answers", Wrapped(Wrapped(2u)), ColorScheme::Light},
        {"a signed number", QVariant(1), std::nullopt},
        {"a string", QVariant(QString("dark")), std::nullopt},
        {"nothing", QVariant(), std::nullopt},
        {"an empty variant", Wrapped(QVariant()), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PortalColorScheme(row.value), row.scheme);
    }
}

}  // namespace
