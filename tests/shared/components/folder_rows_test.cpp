// The directory list's rows, the same on both platforms.
#include "folder_rows.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(FolderRows, DriveAncestorsOpenFolderThenSubFoldersSorted)
{
    const FolderRows rows(FolderPath{'D', {"WIN98", "Setup"}}, {"b", "\xE9t\xE9", "A", "a", "C10", "c2"});
    std::vector<std::string> names;
    for (int row = 0; row < rows.Count(); ++row)
        names.push_back(rows.NameOf(row));
    EXPECT_EQ(names, (std::vector<std::string>{"d:\\", "WIN98", "Setup", "A", "a", "b", "C10", "c2", "\xE9t\xE9"}))
        << "ignoring case, then by bytes; 8-bit names after ASCII";
    EXPECT_EQ(rows.RowOfOpenFolder(), 2);

    struct Expected { int row; std::string folder; int level; bool open; };
    for (const Expected& e : {Expected{0, "D:\\", 0, true}, Expected{1, "D:\\WIN98", 1, true},
                              Expected{2, "D:\\WIN98\\Setup", 2, true}, Expected{3, "D:\\WIN98\\Setup\\A", 3, false},
                              Expected{8, "D:\\WIN98\\Setup\\\xE9t\xE9", 3, false}}) {
        SCOPED_TRACE(e.row);
        EXPECT_EQ(rows.FolderOf(e.row).ToString(), e.folder);
        EXPECT_EQ(rows.LevelOf(e.row), e.level);
        EXPECT_EQ(rows.IsOpen(e.row), e.open);
    }
}

// Past the first screenful the rows are sorted when one of them is first
// asked for: whichever row is asked first, they show in one order, the
// order given, and a row read before stays as it was.
TEST(FolderRows, ManySubFoldersInOneOrderWhicheverRowIsAskedFirst)
{
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i)
        names.push_back((i % 3 ? "f" : "F") + std::to_string((i * 7919) % 1000));
    const NameOrder byBytesDescending = [](std::string_view a, std::string_view b) { return a > b; };
    for (const NameOrder& order : {NameOrder(NameLess), byBytesDescending}) {
        std::vector<std::string> sorted = names;
        std::sort(sorted.begin(), sorted.end(), order);
        sorted.insert(sorted.begin(), "c:\\");
        for (int first : {1, 64, 65, 66, 500, 999, 1000}) {
            SCOPED_TRACE(first);
            const FolderRows rows(FolderPath{'C', {}}, names, order);
            ASSERT_EQ(rows.Count(), 1001);
            const std::string& top = rows.NameOf(1);
            EXPECT_EQ(rows.NameOf(first), sorted[static_cast<size_t>(first)]);
            EXPECT_EQ(top, sorted[1]);
            std::vector<std::string> shown;
            for (int row = 0; row < rows.Count(); ++row)
                shown.push_back(rows.NameOf(row));
            EXPECT_EQ(shown, sorted);
        }
    }
}

TEST(FolderRows, RootAlone)
{
    const FolderRows rows(FolderPath{'C', {}}, {});
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.NameOf(0), "c:\\");
    EXPECT_EQ(rows.FolderOf(0).ToString(), "C:\\");
    EXPECT_TRUE(rows.IsOpen(0));
}

}  // namespace
