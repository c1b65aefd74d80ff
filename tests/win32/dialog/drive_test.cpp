// The drive box on the system's drives: the run gives this program two
// CD-ROM drives, D: with a disc (a folder) and E: without (a missing
// folder), besides Wine's C: and Z:.
#include "win32.h"
#include "win32_dialog_driver.h"

#include <dbt.h>
#include <gtest/gtest.h>

namespace {

// Reads the rows from the window itself on every call, so a result is a snapshot: the tests take
// one before a change and one after it and compare the two.
std::vector<std::string> BoxRows(TDriveComboBox* box)
{
    std::vector<std::string> rows;
    const LRESULT count = SendMessageA(box->Handle(), CB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        // CB_GETLBTEXTLEN leaves out the terminating null that CB_GETLBTEXT writes, so the buffer
        // has one character more. The length the copy returns then cuts the null off: a text of 2
        // gets a buffer of 3 and ends as 2 again.
        std::string text(static_cast<size_t>(SendMessageA(box->Handle(), CB_GETLBTEXTLEN, row, 0)) + 1, '\0');
        text.resize(static_cast<size_t>(SendMessageA(box->Handle(), CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
        rows.push_back(text);
    }
    return rows;
}

// Picks the row of the drive as the user does: the selection changes and
// the box tells the form.
std::optional<MessageShown> Pick(Win32DialogDriver& dialog, char letter)
{
    TDriveComboBox* box = dialog.form().DriveComboBox1;
    const std::vector<std::string> rows = BoxRows(box);
    // The rows begin with a small letter while the tests name drives by capitals: 'D' is 3 past
    // 'A', which gives 'd'.
    const char shown = static_cast<char>(letter - 'A' + 'a');
    auto row = std::find_if(rows.begin(), rows.end(), [&](const std::string& r) { return r[0] == shown; });
    EXPECT_NE(row, rows.end()) << "no drive " << letter;
    // The result is the message box that the pick brought up, or nothing when none came, so
    // EXPECT_FALSE(Pick(...)) in the tests means that no message was shown.
    return dialog.Answer([&] {
        // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE
        // below has to be sent by hand, and after the change, as the system does it for a real
        // pick.
        SendMessageA(box->Handle(), CB_SETCURSEL, static_cast<WPARAM>(row - rows.begin()), 0);
        SendMessageA(dialog.form().Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box->Handle()), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box->Handle()));
    });
}

// What the system says to entering the folder: the number the dialog shows.
std::string SystemsMessageFor(const std::string& folder)
{
    char before[MAX_PATH + 1] = {};
    // The current folder belongs to the whole process, the dialog included, so it is noted here
    // and put back once the attempt is made.
    GetCurrentDirectoryA(sizeof before, before);
    const BOOL entered = SetCurrentDirectoryA(folder.c_str());
    // Read before the folder is put back, since that call may set an error of its own. The number
    // has a meaning only when entering failed.
    const DWORD error = GetLastError();
    SetCurrentDirectoryA(before);
    return entered ? "entered" : "I/O error " + std::to_string(error) + ".";
}

// Plays the system's broadcast about one drive letter. It is sent, not posted: the form has
// handled it by the time this returns, and the structure on the stack is still there while it
// does.
void TellOfVolume(HWND form, WPARAM event, char letter)
{
    DEV_BROADCAST_VOLUME volume{};
    volume.dbcv_size = sizeof volume;
    volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
    // One bit for each drive, with A: as bit 0: 'M' is 12 letters on, which gives 1u << 12, or
    // 0x1000.
    volume.dbcv_unitmask = 1u << (letter - 'A');
    SendMessageA(form, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(&volume));
}

TEST(DriveBox, ListsTheSystemsDrivesAndStartsOnTheCurrentOne)
{
    Win32DialogDriver dialog;
    TForm1& form = dialog.Start("CD");
    std::vector<std::string> letters;
    for (const std::string& row : BoxRows(form.DriveComboBox1))
        letters.push_back(row.substr(0, 2));
    // Only the first two characters of each row are compared, so whatever a row shows after the
    // letter doesn't matter here. The order counts too, and it makes c: row 0 in the selection
    // check below.
    EXPECT_EQ(letters, (std::vector<std::string>{"c:", "d:", "e:", "z:"}));
    EXPECT_EQ(form.DriveComboBox1->Drive(), 'C');
    EXPECT_EQ(SendMessageA(form.DriveComboBox1->Handle(), CB_GETCURSEL, 0, 0), 0);
}

TEST(DriveBox, EachDriveKeepsItsOwnFolder)
{
    Win32DialogDriver dialog;
    // The folder is made on D: itself, outside the driver's own tree, which is why the test
    // removes it at its end.
    CreateDirectoryA("D:\\WIN98", nullptr);
    WriteFile("D:\\WIN98\\PRECOPY2.CAB", "cabinet");
    TForm1& form = dialog.Start("CD/WIN98");
    // Taken from the list rather than put together here, so that the return to C: is compared in
    // the list's own spelling.
    const std::string start = form.DirectoryListBox1->Directory();

    EXPECT_FALSE(Pick(dialog, 'D'));
    EXPECT_EQ(form.DirectoryListBox1->Directory(), "D:\\");
    EXPECT_EQ(form.FileListBox1->Directory(), "D:\\");
    // Folder names are shown, and so entered, in lower case on a volume
    // that neither keeps nor tells case.
    DWORD flags = 0;
    ASSERT_TRUE(GetVolumeInformationA("D:\\", nullptr, 0, nullptr, nullptr, &flags, nullptr, 0));
    const std::string row = flags & (FS_CASE_IS_PRESERVED | FS_CASE_SENSITIVE) ? "WIN98" : "win98";
    EXPECT_FALSE(dialog.DoubleClick(row));
    // The cabinet lies only in the folder just entered, so its row shows that the file list
    // followed the double click.
    EXPECT_EQ(dialog.FileRows(), std::vector<std::string>{"PRECOPY2.CAB"});

    EXPECT_FALSE(Pick(dialog, 'C'));
    EXPECT_EQ(form.DirectoryListBox1->Directory(), start);
    // The second visit to D: must lead to the folder left there, not to the root that the first
    // visit opened.
    EXPECT_FALSE(Pick(dialog, 'D'));
    EXPECT_EQ(form.DirectoryListBox1->Directory(), "D:\\" + row);
    EXPECT_EQ(form.FileListBox1->Directory(), "D:\\" + row);
    RemoveAll("D:\\WIN98");
}

TEST(DriveBox, DriveThatCannotBeOpenedIsShownAndTheListsStay)
{
    Win32DialogDriver dialog;
    TForm1& form = dialog.Start("CD/WIN98");
    const std::string before = form.DirectoryListBox1->Directory();

    // E: has no disc: the message carries the system's number for it, 21
    // on Windows (not ready); Wine answers for the missing folder it stands on.
    const std::string expected = SystemsMessageFor("E:\\");
    EXPECT_TRUE(expected.starts_with("I/O error ")) << expected;
    std::optional<MessageShown> shown = Pick(dialog, 'E');
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, expected);
    EXPECT_EQ(form.DriveComboBox1->Drive(), 'E') << "the drive box shows the failed drive";
    EXPECT_EQ(form.DirectoryListBox1->Directory(), before);
    EXPECT_EQ(form.FileListBox1->Directory(), before);
    EXPECT_EQ(dialog.FileRows(), std::vector<std::string>{"PRECOPY2.CAB"});

    // Picking it again does nothing; another drive, then that one, tries again.
    EXPECT_FALSE(Pick(dialog, 'E'));
    // C: still has the folder the lists have shown all along, so this pick brings no message and
    // leaves them as they were. It only makes the next pick of E: a change of drive again.
    EXPECT_FALSE(Pick(dialog, 'C'));
    shown = Pick(dialog, 'E');
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, expected);
    EXPECT_EQ(form.DirectoryListBox1->Directory(), before);
}

TEST(DriveBox, FollowsDrivesThatComeAndGo)
{
    Win32DialogDriver dialog;
    TForm1& form = dialog.Start("CD");
    const HWND window = form.Handle();
    const size_t before = BoxRows(form.DriveComboBox1).size();

    // With no flags and a folder as target, this makes M: a drive letter that stands for the
    // folder, without any disk behind it.
    ASSERT_TRUE(DefineDosDeviceA(0, "M:", "C:\\windows"));
    EXPECT_EQ(BoxRows(form.DriveComboBox1).size(), before) << "nothing is looked at until the system tells";
    TellOfVolume(window, DBT_DEVICEARRIVAL, 'M');
    std::vector<std::string> rows = BoxRows(form.DriveComboBox1);
    EXPECT_NE(std::find_if(rows.begin(), rows.end(), [](const std::string& r) { return r.starts_with("m:"); }),
              rows.end());

    // Without a target, the removal takes away the latest definition of the letter, which is the
    // one made above.
    DefineDosDeviceA(DDD_REMOVE_DEFINITION, "M:", nullptr);
    TellOfVolume(window, DBT_DEVICEREMOVECOMPLETE, 'M');
    EXPECT_EQ(BoxRows(form.DriveComboBox1).size(), before);
    EXPECT_EQ(form.DriveComboBox1->Drive(), 'C');
    // The rows run by letter, so m: comes and goes below c:, and row 0 is right before and after.
    EXPECT_EQ(SendMessageA(form.DriveComboBox1->Handle(), CB_GETCURSEL, 0, 0), 0) << "the drive shown stays selected";
}

TEST(DriveBox, LooksAtTheLettersAsItsListOpens)
{
    // Wine tells of no drive that comes or goes.
    Win32DialogDriver dialog;
    TForm1& form = dialog.Start("CD");
    const HWND box = form.DriveComboBox1->Handle();
    // Kept whole, not just counted, so the last check finds the same rows with the same texts in
    // the same order.
    const std::vector<std::string> before = BoxRows(form.DriveComboBox1);
    auto hasM = [](const std::vector<std::string>& rows) {
        return std::any_of(rows.begin(), rows.end(), [](const std::string& r) { return r.starts_with("m:"); });
    };

    ASSERT_TRUE(DefineDosDeviceA(0, "M:", "C:\\windows"));
    // No volume message is sent in this test. Showing the list makes the combo box send
    // CBN_DROPDOWN to its parent first, and the new letter has to be in the rows by the time this
    // call returns.
    SendMessageA(box, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_TRUE(hasM(BoxRows(form.DriveComboBox1)));
    EXPECT_EQ(SendMessageA(box, CB_GETCURSEL, 0, 0), 0) << "the drive shown stays selected";
    // The list is closed here so that the next CB_SHOWDROPDOWN opens it anew.
    SendMessageA(box, CB_SHOWDROPDOWN, FALSE, 0);

    DefineDosDeviceA(DDD_REMOVE_DEFINITION, "M:", nullptr);
    EXPECT_TRUE(hasM(BoxRows(form.DriveComboBox1))) << "until the list opens again";
    SendMessageA(box, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_EQ(BoxRows(form.DriveComboBox1), before);
    SendMessageA(box, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST(DriveBox, DriveShownStaysWhenItGoes)
{
    Win32DialogDriver dialog;
    // Defined before the start, so the box has N: in its first list. The letter exists but its
    // folder doesn't, which makes the pick below fail with a message while N: stays the drive
    // shown.
    ASSERT_TRUE(DefineDosDeviceA(0, "N:", "C:\\not-there"));
    TForm1& form = dialog.Start("CD");
    std::optional<MessageShown> shown = Pick(dialog, 'N');
    ASSERT_TRUE(shown) << "a drive whose folder is gone cannot be opened";
    EXPECT_EQ(form.DriveComboBox1->Drive(), 'N');

    DefineDosDeviceA(DDD_REMOVE_DEFINITION, "N:", nullptr);
    TellOfVolume(form.Handle(), DBT_DEVICEREMOVECOMPLETE, 'N');
    const std::vector<std::string> rows = BoxRows(form.DriveComboBox1);
    const LRESULT selected = SendMessageA(form.DriveComboBox1->Handle(), CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives CB_ERR, which is -1, when no row is selected. The test must stop then,
    // before the number is used as an index.
    ASSERT_GE(selected, 0);
    EXPECT_EQ(rows[static_cast<size_t>(selected)].substr(0, 2), "n:") << "until another is picked";

    // Once another drive is shown, nothing holds the row of the vanished one, and it must leave
    // the list without a further message from the system.
    EXPECT_FALSE(Pick(dialog, 'C'));
    for (const std::string& row : BoxRows(form.DriveComboBox1))
        EXPECT_FALSE(row.starts_with("n:"));
}

}  // namespace
