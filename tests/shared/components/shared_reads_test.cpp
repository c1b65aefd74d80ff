// The directory list and the file list reading one folder for one change:
// one pass over it serves both, and every read after the change passes
// over the folder anew. The same on both platforms.
#include "described_machine.h"
#include "directory_list.h"
#include "file_list.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// The dialog's pair: the file list follows the directory list, as the
// program's OnChange handler keeps it. C:\CD holds WIN98 with the cabinet
// and a folder of its own; the process starts in C:\CD\WIN98.
struct Tree
{
    Tree()
    {
        machine.AddFile("C:\\CD\\WIN98\\PRECOPY2.CAB");
        machine.MakeFolder("C:\\CD\\WIN98\\DRIVERS");
        machine.MakeFolder("C:\\CD\\OTHER");
        machine.StartIn("C:\\CD\\WIN98");
    }

    DescribedMachine machine;
};

struct Lists : Tree
{
    Lists() { files.SetMask("precopy2.cab"); }

    // As the form loads its components: the file list first, as it comes
    // first in the form's description.
    void Start()
    {
        Machine::SharedReads oneStart(machine);
        files.Load();
        folders.Load();
    }

    Names SubFolders() const
    {
        Names names;
        for (int row = folders.Rows()->RowOfOpenFolder() + 1; row < folders.Rows()->Count(); ++row)
            names.push_back(folders.Rows()->NameOf(row));
        return names;
    }

    FileList files{machine};
    DirectoryList folders{machine, [this] { files.SetDirectory(folders.Directory()); }};
};

TEST(SharedReads, TheStartReadsItsFolderOnce)
{
    Lists lists;
    lists.Start();
    EXPECT_EQ(lists.machine.Passes(), 1);
    EXPECT_EQ(lists.files.Files(), Names{"PRECOPY2.CAB"});
    EXPECT_EQ(lists.SubFolders(), Names{"DRIVERS"});
}

TEST(SharedReads, AFolderOpenedIsReadOnceForBothLists)
{
    Lists lists;
    lists.Start();
    struct Case { const char* what; std::function<bool(DirectoryList&)> open; const char* folder; };
    const Case cases[] = {
        {"a row", [](DirectoryList& l) { return l.OpenRow(1); }, "C:\\CD"},
        {"a folder's name", [](DirectoryList& l) { return l.SetDirectory("WIN98\\DRIVERS"); },
         "C:\\CD\\WIN98\\DRIVERS"},
        {"a drive", [](DirectoryList& l) { return l.SetDrive('D'); }, "D:\\"},
    };
    lists.machine.AddDrive('D', DriveType::Optical, "CD");
    lists.machine.AddFile("D:\\PRECOPY2.CAB");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = lists.machine.Passes(), readBefore = lists.machine.FilesRead();
        ASSERT_TRUE(c.open(lists.folders));
        EXPECT_EQ(lists.files.Directory(), c.folder) << "the file list followed";
        EXPECT_EQ(lists.machine.FilesRead(), readBefore + 1) << "it read its files";
        EXPECT_EQ(lists.machine.Passes(), before + 1) << "from the directory list's pass";
    }
    EXPECT_EQ(lists.files.Files(), Names{"PRECOPY2.CAB"});
}

// What changed after the change is read: the second look on OK, another
// mask, and coming back to a folder each pass over it anew.
TEST(SharedReads, EveryLaterReadIsFresh)
{
    Lists lists;
    lists.Start();
    lists.machine.Remove("C:\\CD\\WIN98\\PRECOPY2.CAB");
    EXPECT_TRUE(lists.files.LookAgain()) << "the cabinet went after the start";
    EXPECT_EQ(lists.files.Files(), Names{});
    EXPECT_EQ(lists.machine.Passes(), 2);

    lists.machine.AddFile("C:\\CD\\WIN98\\PRECOPY2.CAB");
    lists.machine.AddFile("C:\\CD\\WIN98\\SETUP.EXE");
    EXPECT_TRUE(lists.files.SetMask("*.*"));
    EXPECT_EQ(lists.files.Files(), (Names{"PRECOPY2.CAB", "SETUP.EXE"}));
    EXPECT_EQ(lists.machine.Passes(), 3);

    ASSERT_TRUE(lists.folders.OpenRow(1));
    lists.machine.MakeFolder("C:\\CD\\WIN98\\NEW");
    lists.machine.Remove("C:\\CD\\WIN98\\SETUP.EXE");
    ASSERT_TRUE(lists.folders.SetDirectory("WIN98"));
    EXPECT_EQ(lists.SubFolders(), (Names{"DRIVERS", "NEW"}));
    EXPECT_EQ(lists.files.Files(), Names{"PRECOPY2.CAB"});
    EXPECT_EQ(lists.machine.Passes(), 5) << "one for C:\\CD, one for C:\\CD\\WIN98 again";
}

// A file list that is on the folder already reads nothing when the
// directory list opens it, and keeps nothing for later: its second look
// still reads the folder.
TEST(SharedReads, NothingIsKeptPastTheChange)
{
    Lists lists;
    lists.Start();
    ASSERT_TRUE(lists.folders.OpenRow(1));
    ASSERT_TRUE(lists.files.SetDirectory("C:\\CD\\WIN98"));
    ASSERT_TRUE(lists.folders.SetDirectory("WIN98"));
    const int read = lists.machine.FilesRead();
    lists.machine.Remove("C:\\CD\\WIN98\\PRECOPY2.CAB");
    EXPECT_TRUE(lists.files.LookAgain());
    EXPECT_EQ(lists.files.Files(), Names{});
    EXPECT_EQ(lists.machine.FilesRead(), read + 1);
}

}  // namespace
