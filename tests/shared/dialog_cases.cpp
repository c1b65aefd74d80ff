// The dialog's behaviour where it is the same on both platforms, each case
// run by the platform's own driver.
#include "dialog_driver.h"
#include "process_exit.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using DriverMaker = std::function<std::unique_ptr<DialogDriver>()>;

// Each case runs twice: on the host's folders, and on a machine described
// in memory, which the drive box and the lists read instead.
#define DIALOG_CASE(Name)                                                                                  \
    void Name(const DriverMaker& makeDriver);                                                              \
    TEST(DialogCases, Name)                                                                                \
    {                                                                                                      \
        Name([] { return MakeDialogDriver(DialogMachine::Host); });                                        \
    }                                                                                                      \
    TEST(DialogCasesOnADescribedMachine, Name)                                                             \
    {                                                                                                      \
        Name([] { return MakeDialogDriver(DialogMachine::Described); });                                   \
    }                                                                                                      \
    void Name(const DriverMaker& makeDriver)

// Presses OK as its handler runs: the process ends with status 0.
void ExpectOkEnds(TForm1& form)
{
    try {
        form.Button1->Click();
        ADD_FAILURE() << "OK did not end the program";
    } catch (const ProcessExit& exit) {
        EXPECT_EQ(exit.Status(), 0);
    }
}

DIALOG_CASE(StartedInTheCdFolderShowsTheFileAndOkRecordsIt)
{
    auto dialog = makeDriver();
    TForm1& form = dialog->Start("CD/WIN98");
    EXPECT_EQ(dialog->FileRows(), std::vector<std::string>{"PRECOPY2.CAB"}) << "spelt as the folder stores it";
    EXPECT_EQ(form.DirectoryListBox1->Directory(), dialog->FolderPath("CD/WIN98"));
    EXPECT_EQ(form.FileListBox1->Directory(), form.DirectoryListBox1->Directory());
    ExpectOkEnds(form);
    EXPECT_EQ(dialog->RecordedPath(), dialog->FolderPath("CD/WIN98"));
}

// The lists read the folder of the start, and each folder opened, in one
// pass; OK's second look reads it again, and finds what changed since.
TEST(DialogCasesOnADescribedMachine, EachChangeReadsItsFolderOnce)
{
    auto dialog = MakeDialogDriver(DialogMachine::Described);
    const DescribedMachine& machine = dynamic_cast<DescribedDialogTree&>(dialog->Tree()).Asked();
    TForm1& form = dialog->Start("CD");
    EXPECT_EQ(machine.Passes(), 1);
    EXPECT_FALSE(dialog->DoubleClick("WIN98"));
    EXPECT_EQ(dialog->FileRows(), std::vector<std::string>{"PRECOPY2.CAB"});
    EXPECT_EQ(machine.Passes(), 2);
    dialog->Remove("CD/WIN98/PRECOPY2.CAB");
    EXPECT_FALSE(dialog->Click(form.Button1));
    EXPECT_EQ(dialog->FileRows(), std::vector<std::string>{});
    EXPECT_FALSE(dialog->RecordedPath());
    EXPECT_EQ(machine.Passes(), 3);
}

DIALOG_CASE(OpeningFoldersKeepsTheListsTogether)
{
    auto dialog = makeDriver();
    TForm1& form = dialog->Start("CD");
    TDirectoryListBox* list = form.DirectoryListBox1;
    EXPECT_EQ(dialog->FileRows(), std::vector<std::string>{});

    // The rows: drive, ancestors, the open folder, then its sub-folders.
    EXPECT_EQ(list->ItemText(list->ItemIndex()), "CD");
    EXPECT_EQ(list->ItemText(list->ItemCount() - 2), "OTHER");
    EXPECT_EQ(list->ItemText(list->ItemCount() - 1), "WIN98");
    EXPECT_EQ(list->ItemText(0).substr(1), ":\\");

    // A click only highlights; OK then does nothing.
    EXPECT_FALSE(dialog->Click("WIN98"));
    EXPECT_EQ(dialog->HighlightedFolder(), "WIN98");
    EXPECT_EQ(list->Directory(), dialog->FolderPath("CD"));
    EXPECT_EQ(dialog->FileRows(), std::vector<std::string>{});
    EXPECT_FALSE(dialog->Click(form.Button1));
    EXPECT_FALSE(dialog->RecordedPath());

    // A double-click opens, and the file list follows.
    EXPECT_FALSE(dialog->DoubleClick("WIN98"));
    EXPECT_EQ(list->Directory(), dialog->FolderPath("CD/WIN98"));
    EXPECT_EQ(form.FileListBox1->Directory(), list->Directory());
    EXPECT_EQ(dialog->FileRows(), std::vector<std::string>{"PRECOPY2.CAB"});

    // Enter opens the highlighted folder (here the parent) and presses no button.
    EXPECT_FALSE(dialog->PressEnterOn("CD"));
    EXPECT_EQ(list->Directory(), dialog->FolderPath("CD"));
    EXPECT_EQ(dialog->FileRows(), std::vector<std::string>{});
    EXPECT_FALSE(dialog->RecordedPath());
    EXPECT_TRUE(dialog->Shows());
}

DIALOG_CASE(FileAddedLaterShowsOnlyAfterTheFolderIsReadAgain)
{
    auto dialog = makeDriver();
    TForm1& form = dialog->Start("CD/OTHER");
    dialog->AddFile("CD/OTHER/precopy2.cab");
    EXPECT_EQ(dialog->FileRows(), std::vector<std::string>{});
    EXPECT_FALSE(dialog->Click(form.Button1));
    EXPECT_FALSE(dialog->RecordedPath()) << "OK on an empty indicator does nothing";
    EXPECT_EQ(dialog->FileRows(), std::vector<std::string>{});
    EXPECT_FALSE(dialog->DoubleClick("CD"));
    EXPECT_FALSE(dialog->DoubleClick("OTHER"));
    EXPECT_EQ(dialog->FileRows(), std::vector<std::string>{"precopy2.cab"});
}

DIALOG_CASE(AFolderNamedLikeTheFileIsNoMatch)
{
    auto dialog = makeDriver();
    dialog->MakeFolder("CD/OTHER/precopy2.cab");
    TForm1& form = dialog->Start("CD/OTHER");
    EXPECT_EQ(dialog->FileRows(), std::vector<std::string>{});
    EXPECT_FALSE(dialog->Click(form.Button1));
    EXPECT_FALSE(dialog->RecordedPath());
}

// OK while the indicator shows the file, after the folder has changed under it.
DIALOG_CASE(OkLooksAtTheFolderAgainBeforeItWrites)
{
    struct Case
    {
        const char* name;
        std::function<void(DialogDriver&)> change;
        std::vector<std::string> rowsAfter;  // what the file list shows then
        bool written;
    };
    const Case cases[] = {
        {"file deleted", [](DialogDriver& d) { d.Remove("CD/WIN98/PRECOPY2.CAB"); }, {}, false},
        {"file respelt",
         [](DialogDriver& d) {
             // By way of another name: a folder that ignores case may not see a change of case alone.
             d.Rename("CD/WIN98/PRECOPY2.CAB", "CD/WIN98/respelt");
             d.Rename("CD/WIN98/respelt", "CD/WIN98/Precopy2.cab");
         },
         {"Precopy2.cab"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = makeDriver();
        TForm1& form = dialog->Start("CD/WIN98");
        ASSERT_EQ(dialog->FileRows(), std::vector<std::string>{"PRECOPY2.CAB"});
        c.change(*dialog);
        if (c.written)
            ExpectOkEnds(form);
        else
            EXPECT_FALSE(dialog->Click(form.Button1)) << "nothing is shown";
        EXPECT_EQ(dialog->RecordedPath(), c.written ? std::optional(dialog->FolderPath("CD/WIN98")) : std::nullopt);
        EXPECT_EQ(dialog->FileRows(), c.rowsAfter);
        EXPECT_EQ(form.DirectoryListBox1->Directory(), dialog->FolderPath("CD/WIN98"));
        EXPECT_EQ(form.FileListBox1->Directory(), dialog->FolderPath("CD/WIN98"));
    }
}

DIALOG_CASE(RefusedWriteIsShownAndTheDialogStays)
{
    auto dialog = makeDriver();
    TForm1& form = dialog->Start("CD/WIN98");
    dialog->BlockRecord(true);
    std::optional<Shown> shown = dialog->Click(form.Button1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, "Unable to write to 98CD.ini.");
    EXPECT_EQ(shown->title, "win98cd");
    EXPECT_TRUE(dialog->Shows());
    EXPECT_EQ(form.DirectoryListBox1->Directory(), dialog->FolderPath("CD/WIN98"));
    EXPECT_EQ(dialog->FileRows(), std::vector<std::string>{"PRECOPY2.CAB"});

    // Once the folder is out of the way, OK works.
    dialog->BlockRecord(false);
    ExpectOkEnds(form);
    EXPECT_EQ(dialog->RecordedPath(), dialog->FolderPath("CD/WIN98"));
}

DIALOG_CASE(FolderRemovedWhileShownIsReportedAndTheListsStay)
{
    auto dialog = makeDriver();
    TForm1& form = dialog->Start("CD");
    dialog->Remove("CD/OTHER");
    std::optional<Shown> shown = dialog->PressEnterOn("OTHER");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, dialog->MissingFolderMessage());
    EXPECT_EQ(shown->title, "win98cd");
    EXPECT_EQ(form.DirectoryListBox1->Directory(), dialog->FolderPath("CD"));
    EXPECT_EQ(form.FileListBox1->Directory(), dialog->FolderPath("CD"));
    EXPECT_TRUE(dialog->Shows());
}

}  // namespace
