// The start's font configuration against fontconfig's own start. Each case
// runs in a child: fontconfig keeps one current configuration a process.
#include "font_configuration.h"
#include "scoped_env.h"
#include "temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// The first fonts a pattern gets, with everything that decides their drawing.
std::string Matched(FcConfig* config, const char* name)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcFontSet* fonts = FcFontSort(config, pattern, FcTrue, nullptr, &result);
    std::string text;
    for (int i = 0; fonts && i < fonts->nfont && i < 3; ++i) {
        FcPattern* font = FcFontRenderPrepare(config, pattern, fonts->fonts[i]);
        FcChar8* unparsed = FcNameUnparse(font);
        text += reinterpret_cast<const char*>(unparsed) + std::string("\n");
        FcStrFree(unparsed);
        FcPatternDestroy(font);
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcPatternDestroy(pattern);
    return text;
}

// The files a configuration read, loaded or only described.
std::set<std::string> FilesRead(FcConfig* config)
{
    std::set<std::string> files;
    FcConfigFileInfoIter file;
    FcConfigFileInfoIterInit(config, &file);
    do {
        FcChar8* name = nullptr;
        if (FcConfigFileInfoIterGet(config, &file, &name, nullptr, nullptr)) {
            files.insert(reinterpret_cast<const char*>(name));
            FcStrFree(name);
        }
    } while (FcConfigFileInfoIterNext(config, &file));
    return files;
}

// In the child: the start's configuration is current, Qt's FcInit keeps it,
// it gets the fonts fontconfig's own start gets, and it read less.
bool StartLoadsWhatFontconfigLoads(const std::function<void()>& load = LoadFontConfiguration)
{
    load();
    FcConfig* ours = FcConfigGetCurrent();
    FcConfig* theirs = FcInitLoadConfigAndFonts();
    bool same = FcInit() && FcConfigGetCurrent() == ours;
    if (!same)
        std::fprintf(stderr, "FcInit replaced the configuration\n");
    for (const char* name : {"sans-serif", "serif", "monospace", "DejaVu Sans:pixelsize=11", "Arial", "Helvetica:bold",
                             "Times New Roman:italic", "Courier", "sans-serif:lang=ja", "sans-serif:lang=ar",
                             "monospace:spacing=100", "sans-serif:antialias=false", "system-ui", "emoji"}) {
        const std::string expected = Matched(theirs, name), got = Matched(ours, name);
        if (got.empty() || got != expected) {
            std::fprintf(stderr, "%s\nfontconfig:\n%s\nthe start:\n%s\n", name, expected.c_str(), got.c_str());
            same = false;
        }
    }
    const std::set<std::string> ourFiles = FilesRead(ours), theirFiles = FilesRead(theirs);
    for (const std::string& file : ourFiles)
        if (!theirFiles.contains(file)) {
            std::fprintf(stderr, "read only by the start: %s\n", file.c_str());
            same = false;
        }
    if (ourFiles.size() >= theirFiles.size()) {
        std::fprintf(stderr, "the start read all %zu files that fontconfig reads\n", theirFiles.size());
        same = false;
    }
    FcConfigDestroy(theirs);
    return same;
}

TEST(FontConfiguration, GetsTheFontsOfFontconfigsOwnStart)
{
    EXPECT_EXIT(std::exit(StartLoadsWhatFontconfigLoads() ? 0 : 1), testing::ExitedWithCode(0), "");
}

// Loaded on a thread beside Qt's start, it is the current one once waited for.
TEST(FontConfiguration, LoadedBesideQtsStartIsCurrentAfterTheWait)
{
    EXPECT_EXIT(std::exit(StartLoadsWhatFontconfigLoads([] { FontConfigurationLoad(true).Wait(); }) ? 0 : 1),
                testing::ExitedWithCode(0), "");
}

// A rule of the file the user names, here one that turns smoothing off.
TEST(FontConfiguration, FollowsTheFileTheUserNames)
{
    TempDir folder;
    WriteFile(folder / "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                     "  <dir>/usr/share/fonts</dir>\n"
                                     "  <cachedir>" + folder.path() + "</cachedir>\n"
                                     "  <match target=\"font\"><edit name=\"antialias\" mode=\"assign\">"
                                     "<bool>false</bool></edit></match>\n"
                                     "</fontconfig>\n");
    ScopedEnv file("FONTCONFIG_FILE", folder / "fonts.conf");
    EXPECT_EXIT(
        {
            bool followed = StartLoadsWhatFontconfigLoads();
            const std::string font = Matched(FcConfigGetCurrent(), "sans-serif");
            if (font.find(":antialias=False") == std::string::npos) {
                std::fprintf(stderr, "smoothing is on:\n%s\n", font.c_str());
                followed = false;
            }
            std::exit(followed ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Without a file fontconfig starts from its built-in fallback, which the
// start leaves to it: the fonts are still found, and fontconfig says once
// that the file is missing.
TEST(FontConfiguration, LeavesAMissingFileToFontconfig)
{
    TempDir folder;
    ScopedEnv file("FONTCONFIG_FILE", folder / "none.conf");
    EXPECT_EXIT(
        {
            LoadFontConfiguration();
            const std::string font = FcInit() ? Matched(FcConfigGetCurrent(), "sans-serif") : "";
            if (font.find(":file=/usr/share/fonts/") == std::string::npos)
                std::fprintf(stderr, "no font found:\n%s\n", font.c_str());
            std::exit(font.find(":file=/usr/share/fonts/") == std::string::npos ? 1 : 0);
        },
        testing::ExitedWithCode(0),
        testing::AllOf(testing::ContainsRegex("Cannot load default config file"),
                       testing::Not(testing::ContainsRegex("Cannot load default config file(.|\n)*Cannot load"))));
}

}  // namespace
