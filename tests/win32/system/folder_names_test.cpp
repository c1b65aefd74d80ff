// Folder and file names that the ANSI code page (1252 in this run) cannot
// spell: each goes by its short name, or is left out; none is shown by a
// name that opens nothing or another folder. And the system's order of
// names in the folder list.
#include "directory_list.h"
#include "exceptions.h"
#include "entry_names.h"
#include "folder_search.h"
#include "folders.h"
#include "system_machine.h"
#include "win32.h"
#include "windows_folder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Shown = std::optional<std::string>;

// A name that the code page spells exactly is kept even when a short name exists, as the second
// row shows. Otherwise the short name is used, provided the code page can spell that one; failing
// both, the result is nullopt.
TEST(EntryNames, ANameGoesByItsShortNameWhereTheCodePageCannotSpellIt)
{
    // The expected bytes hold for this code page alone, where \xC4 is the capital A with umlaut,
    // so the test stops here under another one.
    ASSERT_EQ(GetACP(), 1252u) << "the run's locale gives Wine the Western code page";
    struct Case
    {
        const char* what;
        std::wstring longName, shortName;
        Shown shown;
    };
    for (const Case& c : {
             Case{"ASCII", L"many", L"", "many"},
             Case{"in the code page", L"\u00C4rger", L"_RGE~Q0T", "\xC4rger"},
             Case{"outside it", L"\u65E5\u672C", L"__~~~ONH", "__~~~ONH"},
             Case{"spelt as a like letter (best fit)", L"\uFF37in", L"_IN~~XSK", "_IN~~XSK"},
             Case{"a like letter, Latin", L"\u0100b", L"_B~~~CE4", "_B~~~CE4"},
             Case{"on a volume that keeps no short names", L"\u65E5\u672C", L"", std::nullopt},
             Case{"a short name that does not spell either", L"\u65E5\u672C", L"\u65E5~1", std::nullopt},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShownName(c.longName, c.shortName), c.shown);
    }
}

// Here the names have already been converted to ANSI, so a lost character can be told only by the
// default character passed as the third argument. A best fit such as "Win" leaves no such trace
// and is kept, although a short name is at hand.
TEST(EntryNames, TheAnsiSearchSeesTheDefaultCharacterAlone)
{
    struct Case
    {
        const char* what;
        const char *longName, *shortName;
        Shown shown;
    };
    for (const Case& c : {
             Case{"spelt", "many", "", "many"},
             Case{"outside the code page", "??", "__~~~ONH", "__~~~ONH"},
             Case{"without a short name", "??", "", std::nullopt},
             // Windows 98's search alone: a best fit is taken for the name.
             Case{"spelt as a like letter", "Win", "_IN~~XSK", "Win"},
         }) {
        SCOPED_TRACE(c.what);
        // A question mark cannot occur in a Windows file name, so one found here stands for a
        // character that was lost.
        EXPECT_EQ(ShownName(c.longName, c.shortName, '?'), c.shown);
    }
}

// A folder of the test's own holding sub-folders with these names, each
// with a file named after its place in the list, to tell which one opened.
class Names : public testing::Test
{
protected:
    // The position in this list is the identity of a folder: SetUp names the marks 0.mrk to 7.mrk
    // by it, and the tests below expect those numbers. A folder added or moved changes their
    // expected values.
    static constexpr const wchar_t* kFolders[] = {L"many",   L"\u00C4rger", L"apple",     L"Zebra",
                                                  L"Win",    L"\uFF37in",   L"\u0100b",   L"\u65E5\u672C"};

    // Uses the wide calls, since three of the names cannot be spelt in the code page. A fatal
    // failure here keeps the test's body from running on a half-made tree.
    void SetUp() override
    {
        for (size_t i = 0; i < std::size(kFolders); ++i) {
            const std::wstring folder = Wide(folder_.path()) + L"\\" + kFolders[i];
            ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
            const std::wstring mark = folder + L"\\" + std::to_wstring(i) + L".mrk";
            HANDLE file = CreateFileW(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
            CloseHandle(file);
        }
    }

    static std::wstring Wide(const std::string& ansi)
    {
        std::wstring wide(ansi.size(), L'\0');
        // No ANSI string needs more wide characters than it has bytes; the returned count cuts off
        // what a two-byte character leaves over.
        wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()),
                                                            wide.data(), static_cast<int>(wide.size()))));
        return wide;
    }

    // The names the search gives for the folder's sub-folders.
    std::vector<std::string> Found(SearchForm form) const
    {
        std::vector<std::string> names;
        ForEachEntry(folder_.path(), "*.*", form, [&](const FoundEntry& entry) {
            // The pattern also matches plain files and the two dot entries, none of which is a
            // sub-folder.
            if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) && entry.name != "." && entry.name != "..")
                names.push_back(entry.name);
        });
        return names;
    }

    // Which of kFolders the name opens: the index its mark gives, or -1.
    int Opens(const std::string& name) const
    {
        try {
            const std::vector<std::string> marks = folders::MatchingFiles(folder_ / name, "*.mrk");
            // stoi stops at the dot, so "7.mrk" gives 7. No mark, or more than one, does not
            // identify a folder and gives -1.
            return marks.size() == 1 ? std::stoi(marks[0]) : -1;
        } catch (const EInOutError&) {
            // A folder that cannot be searched counts as not opened, so a bad name shows up as -1
            // in the comparison instead of ending the test.
            return -1;
        }
    }

    TempFolder folder_;
};

TEST_F(Names, EveryFolderListedOpensItselfThroughTheWideSearch)
{
    ASSERT_EQ(SystemSearchForm(), SearchForm::Wide) << "Wine's wide search works at every version";
    const std::vector<std::string> names = folders::SubFolders(folder_.path());
    std::vector<int> opened;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(name.find('?'), std::string::npos);
        opened.push_back(Opens(name));
    }
    // The names come in the list's order, not in that of kFolders. Once sorted, a folder missing,
    // listed twice or not opened (-1) makes the vector differ from 0 to 7.
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "each folder once, under a name that opens it";
    for (const char* spelt : {"many", "\xC4rger", "apple", "Zebra", "Win"})
        EXPECT_NE(std::find(names.begin(), names.end(), spelt), names.end()) << spelt << " by its own name";
}

TEST_F(Names, TheAnsiSearchGoesByShortNamesForTheDefaultCharacterOnly)
{
    // What Windows 98 sees; Wine spells like letters as Windows NT does.
    const std::vector<std::string> names = Found(SearchForm::Ansi);
    // All eight are listed: the last folder, whose name becomes question marks, goes by its short
    // name instead of being left out.
    EXPECT_EQ(names.size(), std::size(kFolders));
    for (const std::string& name : names)
        EXPECT_EQ(name.find('?'), std::string::npos) << name;
    EXPECT_EQ(std::count(names.begin(), names.end(), "Win"), 2) << "the full-width one spelt as the other";
    EXPECT_NE(std::find(names.begin(), names.end(), "Ab"), names.end());
    // The folder's real name begins with an A with macron, and no folder called "Ab" exists.
    EXPECT_EQ(Opens("Ab"), -1) << "a like letter's spelling opens nothing";
}

TEST_F(Names, AFileIsListedByANameThatOpensIt)
{
    const std::wstring file = Wide(folder_.path()) + L"\\\u65E5\u672C.cab";
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    CloseHandle(handle);
    const std::vector<std::string> files = folders::MatchingFiles(folder_.path(), "*.cab");
    ASSERT_EQ(files.size(), 1u);
    // The long name has no tilde, so finding one shows that the short name was given; the next
    // check shows that it opens the file.
    EXPECT_NE(files[0].find('~'), std::string::npos) << files[0] << " is the short name";
    EXPECT_TRUE(Exists(folder_ / files[0]));
}

TEST_F(Names, AStartInAFolderTheCodePageCannotSpellIsInItsShortForm)
{
    const std::wstring folder = Wide(folder_.path()) + L"\\\u65E5\u672C";
    // The process now stands inside the temporary folder, which can be removed only because the
    // destructor of TempFolder leaves it first.
    ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
    const std::string current = folders::Current();
    EXPECT_EQ(current.find('?'), std::string::npos) << current;
    EXPECT_EQ(folders::Enter(current), current);
    // The mark 7 belongs to the last entry of kFolders, so the short path leads to the very folder
    // that was entered by its wide name.
    EXPECT_EQ(folders::MatchingFiles(current, "*.mrk"), std::vector<std::string>{"7.mrk"});
}

TEST_F(Names, TheFolderListSortsAsTheSystemDoes)
{
    DirectoryList list(SystemMachine::Instance(), [] {});
    ASSERT_TRUE(list.SetDirectory(folder_.path()));
    const FolderRows& rows = *list.Rows();
    std::vector<std::string> spelt;
    // The rows up to the open folder are its own path, so the sub-folders start one row later.
    // Names with a tilde are skipped because the system makes them up, which leaves the five that
    // the code page spells.
    for (int row = rows.RowOfOpenFolder() + 1; row < rows.Count(); ++row)
        if (rows.NameOf(row).find('~') == std::string::npos)
            spelt.push_back(rows.NameOf(row));
    // By the user's locale: Ä as an A, not after every ASCII letter.
    EXPECT_EQ(spelt, (std::vector<std::string>{"apple", "\xC4rger", "many", "Win", "Zebra"}));
}

TEST(NameOrder, TheSystemsOrderIgnoresCaseAndKeepsOneOrderForLikeNames)
{
    const SystemMachine& machine = SystemMachine::Instance();
    EXPECT_TRUE(machine.ListsBefore("\xC4rger", "many"));
    EXPECT_FALSE(machine.ListsBefore("many", "\xC4rger"));
    EXPECT_TRUE(machine.ListsBefore("apple", "Banana"));
    // Where the locale finds no difference the bytes decide: "A" is 0x41 and "a" is 0x61, so
    // "Apple" comes first and the order does not depend on the input.
    EXPECT_TRUE(machine.ListsBefore("Apple", "apple")) << "the same to the locale: by bytes";
    EXPECT_FALSE(machine.ListsBefore("apple", "Apple"));
    // No name comes before itself, as a comparison used for sorting must be strict.
    EXPECT_FALSE(machine.ListsBefore("many", "many"));
}

}  // namespace
