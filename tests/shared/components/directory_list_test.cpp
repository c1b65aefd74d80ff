// The directory list's rules on a described machine, the same on both
// platforms.
#include "described_machine.h"
#include "directory_list.h"
#include "error_code.h"

#include <gtest/gtest.h>

namespace {

// C:\CD holds WIN98 and OTHER; D: is a stick with SETUP; E: a CD drive
// without a disc.
struct Tree
{
    explicit Tree(FolderNameCase names = FolderNameCase::Exact) : machine(names)
    {
        machine.MakeFolder("C:\\CD\\WIN98");
        machine.MakeFolder("C:\\CD\\OTHER");
        machine.AddDrive('D', DriveType::Removable, "STICK");
        machine.MakeFolder("D:\\SETUP");
        machine.AddDrive('E', DriveType::Optical, "", false);
        machine.StartIn("C:\\CD");
    }

    DescribedMachine machine;
};

std::vector<std::string> Names(const DirectoryList& list)
{
    std::vector<std::string> names;
    for (int row = 0; row < list.Rows()->Count(); ++row)
        names.push_back(list.Rows()->NameOf(row));
    return names;
}

TEST(DirectoryList, ReadsTheCurrentFolderOnceLoaded)
{
    Tree tree;
    DirectoryList list(tree.machine, [] {});
    EXPECT_EQ(list.Directory(), "C:\\CD");
    EXPECT_EQ(list.Rows()->Count(), 1) << "nothing is read before";
    list.Load();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"c:\\", "CD", "OTHER", "WIN98"}));
    EXPECT_EQ(list.Drive(), 'C');
}

TEST(DirectoryList, OpensWhatItIsToldUnlessItIsOpen)
{
    Tree tree;
    std::vector<std::string> told;
    DirectoryList list(tree.machine, [&] { told.push_back(list.Directory()); });
    list.Load();
    EXPECT_TRUE(told.empty()) << "loading opens nothing";
    EXPECT_TRUE(list.SetDirectory("WIN98")) << "relative to the open folder";
    EXPECT_EQ(list.Directory(), "C:\\CD\\WIN98");
    EXPECT_FALSE(list.SetDirectory("c:\\CD\\WIN98")) << "the open one";
    EXPECT_EQ(tree.machine.CurrentFolder(), "C:\\CD\\WIN98") << "entered on the machine";

    EXPECT_TRUE(list.OpenRow(1));
    EXPECT_EQ(list.Directory(), "C:\\CD");
    EXPECT_FALSE(list.OpenRow(1)) << "the open folder's own row";
    EXPECT_FALSE(list.OpenRow(-1));
    EXPECT_FALSE(list.OpenRow(list.Rows()->Count()));
    EXPECT_TRUE(list.OpenRow(0));
    EXPECT_EQ(list.Directory(), "C:\\");
    EXPECT_EQ(told, (std::vector<std::string>{"C:\\CD\\WIN98", "C:\\CD", "C:\\"})) << "each opening, once open";
}

TEST(DirectoryList, EachDriveOpensAtTheFolderLastOpenOnIt)
{
    Tree tree;
    DirectoryList list(tree.machine, [] {});
    list.Load();
    EXPECT_TRUE(list.SetDrive('d'));
    EXPECT_EQ(list.Directory(), "D:\\");
    EXPECT_TRUE(list.OpenRow(1));
    EXPECT_EQ(list.Directory(), "D:\\SETUP");
    EXPECT_FALSE(list.SetDrive('D')) << "the list is on it";

    EXPECT_TRUE(list.SetDrive('C'));
    EXPECT_EQ(list.Directory(), "C:\\CD");
    EXPECT_TRUE(list.SetDrive('D'));
    EXPECT_EQ(list.Directory(), "D:\\SETUP");
}

TEST(DirectoryList, AFolderThatCannotBeOpenedChangesNothing)
{
    Tree tree;
    int opened = 0;
    DirectoryList list(tree.machine, [&] { ++opened; });
    list.Load();
    tree.machine.Remove("C:\\CD\\OTHER");
    struct Case { const char* name; std::function<bool()> open; int error; };
    const Case cases[] = {
        {"folder gone", [&] { return list.OpenRow(2); }, 3},
        {"drive not ready", [&] { return list.SetDrive('E'); }, 21},
        {"no drive", [&] { return list.SetDirectory("Q:\\"); }, 21},
        {"no folder path", [&] { return list.SetDirectory("1:\\"); }, 267},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorCodeOf(c.open), c.error);
        EXPECT_EQ(list.Directory(), "C:\\CD");
        EXPECT_EQ(Names(list), (std::vector<std::string>{"c:\\", "CD", "OTHER", "WIN98"}));
        EXPECT_EQ(tree.machine.CurrentFolder(), "C:\\CD");
        EXPECT_EQ(tree.machine.CurrentFolderOf('E'), "E:\\");
        EXPECT_EQ(opened, 0);
    }
}

// "Is this the folder open" is the machine's to say: Windows' names come
// back as the system stores them, whatever case they were asked in.
TEST(DirectoryList, NamesCompareAsTheMachineSays)
{
    Tree exact;
    DirectoryList onExact(exact.machine, [] {});
    onExact.Load();
    EXPECT_EQ(ErrorCodeOf([&] { onExact.SetDirectory("c:\\cd"); }), 3) << "another folder, and none there";

    Tree ignored(FolderNameCase::Ignored);
    DirectoryList onIgnored(ignored.machine, [] {});
    onIgnored.Load();
    EXPECT_FALSE(onIgnored.SetDirectory("c:\\cd")) << "the open one";
    EXPECT_TRUE(onIgnored.SetDirectory("win98"));
    EXPECT_EQ(onIgnored.Directory(), "C:\\CD\\WIN98") << "named as the machine stores it";
}

}  // namespace
