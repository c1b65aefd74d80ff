/*
 * Checks the listing of a host folder's files and subfolders, the wildcard matching of names, and
 * the kept passes that let several reads share one look at a folder. The tests build real entries
 * in temporary directories and compare the names that come back. A KeptPasses object is handed to
 * the listing calls by pointer and serves them between Keep(true) and Keep(false); calls without
 * one read the folder anew.
 */
#include "exceptions.h"
#include "file_mask.h"
#include "file_search.h"
#include "temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using file_mask::Matches;

// The mask ignores case, but the result has the name as it is on the disk. Links are followed: one
// that leads to a normal file is listed, while one that leads to a folder, to nothing or to itself
// is not, and raises no error.
TEST(FileSearch, FindsOnlyNormalFilesSpeltAsStored)
{
    TempDir dir;
    WriteFile(dir / "PRECOPY2.CAB", "cab");
    WriteFile(dir / "other.cab", "");
    mkdir((dir / "sub").c_str(), 0755);
    EXPECT_EQ(file_search::MatchingFiles(dir.path(), "precopy2.cab"), std::vector<std::string>{"PRECOPY2.CAB"});

    struct Case { const char* what; std::function<void(const std::string&)> make; bool listed; };
    // Each row makes one entry under the same matching name, so only the kind of entry can decide
    // whether it is listed.
    const Case cases[] = {
        {"folder", [](const std::string& p) { mkdir(p.c_str(), 0755); }, false},
        {"fifo", [](const std::string& p) { mkfifo(p.c_str(), 0644); }, false},
        {"read-only file", [](const std::string& p) { WriteFile(p, ""); chmod(p.c_str(), 0444); }, true},
        {"link to a file", [&](const std::string& p) { symlink((dir / "PRECOPY2.CAB").c_str(), p.c_str()); }, true},
        {"link to a folder", [&](const std::string& p) { symlink((dir / "sub").c_str(), p.c_str()); }, false},
        {"dangling link", [](const std::string& p) { symlink("/nonexistent", p.c_str()); }, false},
        {"link loop", [](const std::string& p) { symlink(p.c_str(), p.c_str()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        c.make(folder / "precopy2.cab");
        EXPECT_EQ(file_search::MatchingFiles(folder.path(), "precopy2.cab").size(), c.listed ? 1u : 0u);
        // The same from a kept pass, which looks at a link only when asked.
        file_search::KeptPasses kept;
        kept.Keep(true);
        // Makes the pass that the next call is answered from. It was made for folders, yet must
        // tell files apart just as a direct read does.
        file_search::SubFolders(folder.path(), &kept);
        EXPECT_EQ(file_search::MatchingFiles(folder.path(), "precopy2.cab", file_search::Versions::None, &kept).size(),
                  c.listed ? 1u : 0u);
    }

    // A name with a leading dot stays out even though "*.cab" would match it.
    TempDir hidden;
    WriteFile(hidden / ".precopy2.cab", "");
    EXPECT_TRUE(file_search::MatchingFiles(hidden.path(), "*.cab").empty());
}

// The cut is made at the last semicolon, and only where digits alone follow it and something
// stands before it. It is made once: "A;1;2" gives "A;1", not "A".
TEST(FileSearch, VersionIsNoPartOfANameWhereTheFileSystemShowsOne)
{
    struct Case { const char* stored; const char* name; };
    const Case cases[] = {
        {"PRECOPY2.CAB;1", "PRECOPY2.CAB"},
        {"SETUP.EXE;32767", "SETUP.EXE"},
        {"A;1;2", "A;1"},          // only the last is a version
        {"README;", "README;"},    // no number: part of the name
        {"NAME;V1", "NAME;V1"},
        {"NAME;1A", "NAME;1A"},
        {";1", ";1"},              // nothing would be left
        {"PLAIN.TXT", "PLAIN.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(file_search::WithoutVersion(c.stored), c.name);
    }

    TempDir dir;
    // With Versions::Shown the mask is compared with "PRECOPY2.CAB", and that is also the name
    // returned. By default the whole stored name counts, and the mask does not cover ";1".
    WriteFile(dir / "PRECOPY2.CAB;1", "cab");
    EXPECT_EQ(file_search::MatchingFiles(dir.path(), "precopy2.cab", file_search::Versions::Shown),
              std::vector<std::string>{"PRECOPY2.CAB"});
    EXPECT_TRUE(file_search::MatchingFiles(dir.path(), "precopy2.cab").empty()) << "elsewhere it is part of the name";
}

// A name that a folder path cannot carry back as it is stays out: one that
// ends in a space or a dot (the platform drops them from names, the record's
// reader drops blanks from the value's end), or holds a control character.
TEST(FileSearch, SubFoldersWithoutHiddenOrUnrepresentable)
{
    TempDir dir;
    for (const char* name : {"b", "A", "c", ".hidden", "back\\slash", "line\nfeed", "ret\rurn", "Zed", "space ",
                             "dot.", "tab\t", "in\ttab", "bell\a", "del\x7f", " lead", "in.side", "in side"})
        mkdir((dir / name).c_str(), 0755);
    WriteFile(dir / "file", "");
    // A link to itself leads to no folder and is left out; the link to "target" below is listed
    // under its own name.
    symlink((dir / "loop").c_str(), (dir / "loop").c_str());
    mkdir((dir / "target").c_str(), 0755);
    symlink((dir / "target").c_str(), (dir / "link").c_str());
    std::vector<std::string> folders = file_search::SubFolders(dir.path());
    std::sort(folders.begin(), folders.end());  // in the folder's own order
    // The sort is by bytes: space, then capitals, then small letters. So "Zed" comes before "b",
    // and "in side" before "in.side".
    EXPECT_EQ(folders, (std::vector<std::string>{" lead", "A", "Zed", "b", "c", "in side", "in.side", "link", "target"}));
}

// While kept, a folder's first read passes over it and its later reads
// take that pass, whatever changed since; another folder is read anew, and
// so is every folder once the passes are forgotten.
TEST(FileSearch, AKeptPassServesItsFolderUntilForgotten)
{
    TempDir dir, other;
    mkdir((dir / "WIN98").c_str(), 0755);
    WriteFile(dir / "PRECOPY2.CAB", "cab");
    symlink((dir / "WIN98").c_str(), (dir / "LINKED").c_str());
    file_search::KeptPasses kept;
    // Both lambdas use the same KeptPasses, so a pass made by reading folders can serve a later
    // read of files.
    auto files = [&](const std::string& folder) {
        return file_search::MatchingFiles(folder, "*.cab", file_search::Versions::None, &kept);
    };
    auto folders = [&](const std::string& folder) {
        std::vector<std::string> names = file_search::SubFolders(folder, &kept);
        std::sort(names.begin(), names.end());
        return names;
    };
    kept.Keep(true);
    // This first read makes the pass. It also notes the files, which is why PRECOPY2.CAB is still
    // found below after it is deleted.
    EXPECT_EQ(folders(dir.path()), (std::vector<std::string>{"LINKED", "WIN98"}));
    ASSERT_EQ(unlink((dir / "PRECOPY2.CAB").c_str()), 0);
    WriteFile(dir / "SECOND.CAB", "");
    WriteFile(other / "OTHER.CAB", "");
    EXPECT_EQ(files(dir.path()), std::vector<std::string>{"PRECOPY2.CAB"}) << "the pass kept";
    // Only one folder's pass is held at a time, so this read pushes out that of the first folder.
    EXPECT_EQ(files(other.path()), std::vector<std::string>{"OTHER.CAB"});
    EXPECT_EQ(files(dir.path()), std::vector<std::string>{"SECOND.CAB"}) << "the other folder's pass took its place";

    // Turning the keeping off also drops the pass held; otherwise SECOND.CAB would still be listed
    // after its removal.
    kept.Keep(false);
    ASSERT_EQ(unlink((dir / "SECOND.CAB").c_str()), 0);
    EXPECT_EQ(files(dir.path()), std::vector<std::string>{});
    EXPECT_THROW(files(dir / "missing"), EInOutError);
    kept.Keep(true);
    EXPECT_THROW(files(dir / "missing"), EInOutError) << "nothing kept of a folder that cannot be read";
    EXPECT_EQ(files(dir.path()), std::vector<std::string>{});
}

// A missing path and a path to a file both raise, so a caller can tell a folder that cannot be
// read from one that is empty.
TEST(FileSearch, UnreadableFolderRaises)
{
    TempDir dir;
    WriteFile(dir / "file", "");
    EXPECT_THROW(file_search::MatchingFiles(dir / "missing", "*"), EInOutError);
    EXPECT_THROW(file_search::SubFolders(dir / "file"), EInOutError);
}

// The mask must cover the whole name. "?" stands for one character and "*" for none or more, so
// "a*c*" matches "abc" with nothing left for the last star. "*.cab" needs the dot, but "*.*" also
// matches "README", which has none.
TEST(FileSearch, MaskMatching)
{
    struct Case { const char* name; const char* mask; bool matches; };
    const Case cases[] = {{"PRECOPY2.CAB", "precopy2.cab", true}, {"precopy2.cab", "PRECOPY2.CAB", true},
                          {"precopy2.cab.bak", "precopy2.cab", false}, {"precopy1.cab", "precopy?.cab", true},
                          {"x.cab", "*.cab", true},  {"a.b.cab", "*.cab", true}, {"cab", "*.cab", false},
                          {"README", "*.*", true},   {"abc", "a*c*", true},     {"abd", "a*c", false},
                          {"", "*", true},           {"a", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.mask);
        EXPECT_EQ(Matches(c.name, c.mask), c.matches);
    }
}

}  // namespace
