/*
 * Asks fontconfig for the one best face for a name and slant and returns its family.
 * FallbackPattern builds the request, Matched runs it and frees what it was given, and
 * SansSerifFaceFor keeps the answers for the life of the process.
 */
#include "font_match.h"

#include <fontconfig/fontconfig.h>
#include <map>
#include <utility>

namespace {

// The pattern Qt asks its fallbacks with: the name, the slant, the
// process's language (added before the configuration's rules, which may
// test it), and sans-serif as a weak family.
FcPattern* FallbackPattern(const std::string& name, bool italic)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (FcPattern* defaults = FcPatternCreate()) {
        // This second pattern is filled only to learn the default language. It owns that string,
        // so the language is added to the request before the pattern is destroyed.
        FcDefaultSubstitute(defaults);
        FcChar8* language = nullptr;
        if (FcPatternGetString(defaults, FC_LANG, 0, &language) == FcResultMatch)
            FcPatternAddString(pattern, FC_LANG, language);
        FcPatternDestroy(defaults);
    }
    FcValue sans;
    sans.type = FcTypeString;
    sans.u.s = reinterpret_cast<const FcChar8*>("sans-serif");
    FcPatternAddWeak(pattern, FC_FAMILY, sans, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

std::optional<std::string> Matched(const std::string& name, bool italic)
{
    // The pattern is ours to destroy, and is needed only until the match is made.
    FcPattern* pattern = FallbackPattern(name, italic);
    if (!pattern)
        return std::nullopt;
    FcResult result = FcResultNoMatch;
    FcPattern* face = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!face)
        return std::nullopt;
    FcChar8* family = nullptr;
    std::optional<std::string> found;
    // The string belongs to the face, so it is copied into found before the face is destroyed.
    if (FcPatternGetString(face, FC_FAMILY, 0, &family) == FcResultMatch)
        found = reinterpret_cast<const char*>(family);
    FcPatternDestroy(face);
    return found;
}

}  // namespace

std::optional<std::string> SansSerifFaceFor(const std::string& name, bool italic)
{
    static std::map<std::pair<std::string, bool>, std::optional<std::string>> known;
    const auto key = std::make_pair(name, italic);
    auto at = known.find(key);
    // A name without a face is kept as an empty optional, so it too is matched only once.
    if (at == known.end())
        at = known.emplace(key, Matched(name, italic)).first;
    return at->second;
}
