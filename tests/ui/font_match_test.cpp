// The face one match gives a name, against the first of the sorted faces
// that Qt takes its fallbacks from.
#include "font_match.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <string>

namespace {

// The first family of fontconfig's sorted faces for Qt's fallback pattern.
std::string FirstSorted(const std::string& name, bool italic)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPattern* defaults = FcPatternCreate();
    FcDefaultSubstitute(defaults);
    FcChar8* language = nullptr;
    if (FcPatternGetString(defaults, FC_LANG, 0, &language) == FcResultMatch)
        FcPatternAddString(pattern, FC_LANG, language);
    FcPatternDestroy(defaults);
    FcValue sans{};
    sans.type = FcTypeString;
    sans.u.s = reinterpret_cast<const FcChar8*>("sans-serif");
    FcPatternAddWeak(pattern, FC_FAMILY, sans, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    std::string family;
    FcChar8* first = nullptr;
    if (sorted && sorted->nfont > 0 && FcPatternGetString(sorted->fonts[0], FC_FAMILY, 0, &first) == FcResultMatch)
        family = reinterpret_cast<const char*>(first);
    if (sorted)
        FcFontSetDestroy(sorted);
    return family;
}

TEST(FontMatch, FindsTheFirstOfQtsFallbacks)
{
    // A name the desktop lacks, names fontconfig has rules for, one it has.
    for (const char* name : {"MS Sans Serif", "Tahoma", "Arial", "Helvetica", "DejaVu Sans", "DejaVu Serif"})
        for (bool italic : {false, true}) {
            SCOPED_TRACE(std::string(name) + (italic ? ", italic" : ""));
            const std::optional<std::string> face = SansSerifFaceFor(name, italic);
            ASSERT_TRUE(face.has_value());
            EXPECT_EQ(*face, FirstSorted(name, italic));
            EXPECT_EQ(SansSerifFaceFor(name, italic), face) << "asked again";
        }
}

}  // namespace
