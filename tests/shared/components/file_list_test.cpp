// The file list's rules on a described machine, the same on both platforms.
#include "described_machine.h"
#include "error_code.h"
#include "file_list.h"

#include <gtest/gtest.h>

namespace {

using Files = std::vector<std::string>;

// C:\CD\WIN98 holds the cabinet and a text, C:\CD\OTHER nothing; the
// process starts in C:\CD.
struct Tree
{
    explicit Tree(FolderNameCase names = FolderNameCase::Exact) : machine(names)
    {
        machine.AddFile("C:\\CD\\WIN98\\PRECOPY2.CAB");
        machine.AddFile("C:\\CD\\WIN98\\README.TXT");
        machine.MakeFolder("C:\\CD\\OTHER\\precopy2.cab");  // a folder, not a file
        machine.StartIn("C:\\CD");
    }

    DescribedMachine machine;
};

TEST(FileList, TakesFolderAndMaskUntilLoadedThenReadsOnce)
{
    Tree tree;
    FileList list(tree.machine);
    EXPECT_EQ(list.Directory(), "C:\\CD");
    EXPECT_EQ(list.Mask(), "*.*");
    EXPECT_FALSE(list.SetDirectory("WIN98"));
    EXPECT_FALSE(list.SetMask("precopy2.cab"));
    EXPECT_EQ(list.Directory(), "C:\\CD\\WIN98");
    EXPECT_EQ(tree.machine.FilesRead(), 0);

    list.Load();
    EXPECT_TRUE(list.IsLoaded());
    EXPECT_EQ(list.Files(), Files{"PRECOPY2.CAB"}) << "matched ignoring case, spelt as stored";
    EXPECT_EQ(tree.machine.FilesRead(), 1);
}

TEST(FileList, ReadsAgainOnlyForAnotherFolderOrMask)
{
    Tree tree;
    FileList list(tree.machine);
    list.Load();
    EXPECT_EQ(list.Files(), Files{});

    EXPECT_TRUE(list.SetDirectory("C:\\CD\\WIN98"));
    EXPECT_EQ(list.Files(), (Files{"PRECOPY2.CAB", "README.TXT"}));
    EXPECT_FALSE(list.SetDirectory("C:\\CD\\WIN98"));
    EXPECT_TRUE(list.SetMask("*.TXT"));
    EXPECT_EQ(list.Files(), Files{"README.TXT"});
    EXPECT_FALSE(list.SetMask("*.TXT"));
    EXPECT_EQ(tree.machine.FilesRead(), 3);

    EXPECT_TRUE(list.SetDirectory("..\\OTHER")) << "relative to the folder shown";
    EXPECT_EQ(list.Directory(), "C:\\CD\\OTHER");
    EXPECT_EQ(list.Files(), Files{}) << "a folder named like a file is none";
}

TEST(FileList, AFolderThatCannotBeReadChangesNothing)
{
    Tree tree;
    FileList list(tree.machine);
    list.SetDirectory("WIN98");
    list.Load();
    EXPECT_EQ(ErrorCodeOf([&] { list.SetDirectory("C:\\GONE"); }), 3);
    EXPECT_EQ(ErrorCodeOf([&] { list.SetDirectory("E:\\"); }), 21);
    EXPECT_EQ(list.Directory(), "C:\\CD\\WIN98");
    EXPECT_EQ(list.Mask(), "*.*");
    EXPECT_EQ(list.Files(), (Files{"PRECOPY2.CAB", "README.TXT"}));
}

TEST(FileList, NamesCompareAsTheMachineSays)
{
    Tree ignored(FolderNameCase::Ignored);
    FileList list(ignored.machine);
    list.SetDirectory("WIN98");
    list.Load();
    EXPECT_FALSE(list.SetDirectory("c:\\cd\\win98")) << "the folder shown, not read again";

    Tree exact;
    FileList other(exact.machine);
    other.SetDirectory("WIN98");
    other.Load();
    EXPECT_EQ(ErrorCodeOf([&] { other.SetDirectory("c:\\cd\\win98"); }), 3) << "another folder, and none there";
}

// The second look, before the program acts on what is shown.
TEST(FileList, LooksAgainWhileOneFileIsShown)
{
    struct Case
    {
        const char* name;
        std::function<void(DescribedMachine&)> change;
        bool changed;
        Files after;
    };
    const Case cases[] = {
        {"nothing changed", [](DescribedMachine&) {}, false, {"PRECOPY2.CAB"}},
        {"file deleted", [](DescribedMachine& m) { m.Remove("C:\\CD\\WIN98\\PRECOPY2.CAB"); }, true, {}},
        {"second match", [](DescribedMachine& m) { m.AddFile("C:\\CD\\WIN98\\precopy2.cab"); }, true,
         {"PRECOPY2.CAB", "precopy2.cab"}},
        {"respelt", [](DescribedMachine& m) { m.Rename("C:\\CD\\WIN98\\PRECOPY2.CAB", "C:\\CD\\WIN98\\Precopy2.cab"); },
         true, {"Precopy2.cab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        FileList list(tree.machine);
        list.SetDirectory("WIN98");
        list.SetMask("precopy2.cab");
        list.Load();
        c.change(tree.machine);
        EXPECT_EQ(list.LookAgain(), c.changed);
        EXPECT_EQ(list.Files(), c.after);
        EXPECT_EQ(tree.machine.FilesRead(), 2);
    }
}

TEST(FileList, NoSecondLookUnlessOneFileIsShown)
{
    Tree tree;
    FileList list(tree.machine);
    list.SetDirectory("WIN98");
    list.Load();
    tree.machine.Remove("C:\\CD\\WIN98\\README.TXT");
    EXPECT_FALSE(list.LookAgain()) << "two are shown";
    EXPECT_TRUE(list.SetMask("*.none"));
    EXPECT_FALSE(list.LookAgain()) << "none is shown";
    EXPECT_EQ(tree.machine.FilesRead(), 2);
}

TEST(FileList, ASecondLookThatCannotReadChangesNothing)
{
    Tree tree;
    FileList list(tree.machine);
    list.SetDirectory("WIN98");
    list.SetMask("precopy2.cab");
    list.Load();
    tree.machine.Remove("C:\\CD\\WIN98");
    EXPECT_EQ(ErrorCodeOf([&] { list.LookAgain(); }), 3);
    EXPECT_EQ(list.Files(), Files{"PRECOPY2.CAB"});
}

// What the program counts before it acts: the files after the second look,
// shown again when they changed.
TEST(FileListItems, CountIsTheOneAfterTheSecondLook)
{
    Tree tree;
    FileList list(tree.machine);
    list.SetDirectory("WIN98");
    list.SetMask("precopy2.cab");
    list.Load();
    int shown = 0;
    FileListItems items(list, [&] { ++shown; });
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(shown, 0) << "what is shown is what was read";
    tree.machine.Remove("C:\\CD\\WIN98\\PRECOPY2.CAB");
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(tree.machine.FilesRead(), 3);
}

}  // namespace
