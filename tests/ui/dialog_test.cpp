#include "dialog_fixture.h"
#include "directory_rows.h"

#include "drives.h"
#include "process_exit.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The control wraps a Qt list view; its model holds the rows as they are displayed.
QListView* ViewOf(TControl* control)
{
    return control->findChild<QListView*>();
}

// The drive box as a screen reader meets it: named for what it is for, the
// drive shown as its value and its text, each character where the text is
// drawn, and an action that opens its list.
void ExpectDriveBoxReadAs(TDriveComboBox* drives, const QString& shown)
{
    auto* box = drives->findChild<QComboBox*>();
    QAccessibleInterface* drive = QAccessible::queryAccessibleInterface(box);
    // An ASSERT here leaves only this helper; the calling test goes on with its next line.
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->role(), QAccessible::ComboBox);
    EXPECT_EQ(drive->text(QAccessible::Name), "Drive");
    EXPECT_EQ(drive->text(QAccessible::Value), shown);
    QAccessibleTextInterface* text = drive->textInterface();
    ASSERT_NE(text, nullptr);
    // The lengths must agree, because the offsets below index the shown text as well.
    ASSERT_EQ(text->text(0, text->characterCount()), shown);

    // The text's ink: what changes when the row shows no text.
    const QImage drawn = box->grab().toImage();
    // Frame and arrow are the same in both pictures, so the pixels that differ belong to the text.
    box->setItemText(box->currentIndex(), {});
    const QImage blank = box->grab().toImage();
    // The text must be back before the interface is asked for its characters, or there would be
    // none to measure.
    box->setItemText(box->currentIndex(), shown);
    // Accessibility rectangles are in screen coordinates and the pictures in the box's own. With
    // the box at x = 100, a character at x = 104 on the screen is at 4 in the picture. Pixels are
    // compared with these coordinates directly, which needs a device pixel ratio of 1.
    const QPoint origin = box->mapToGlobal(QPoint());
    std::vector<QRect> characters;
    for (int offset = 0; offset < text->characterCount(); ++offset)
        characters.push_back(text->characterRect(offset).translated(-origin));
    std::vector<int> inkIn(characters.size());
    int inkOutside = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) == blank.pixel(x, y))
                continue;
            // The rectangles must not overlap, as is checked below, so the first one that holds
            // the pixel is the only one.
            auto in = std::find_if(characters.begin(), characters.end(), [&](const QRect& r) { return r.contains(x, y); });
            if (in == characters.end())
                ++inkOutside;
            else
                ++inkIn[static_cast<size_t>(in - characters.begin())];
        }
    EXPECT_EQ(inkOutside, 0);
    for (size_t offset = 0; offset < characters.size(); ++offset) {
        SCOPED_TRACE("character " + std::to_string(offset));
        // A space draws nothing, so only its place is checked, not its ink.
        if (!shown.at(static_cast<int>(offset)).isSpace()) {
            EXPECT_GT(inkIn[offset], 0);
        }
        if (offset > 0) {
            // QRect::right() is the last column inside, so neighbours may touch: a character at 4
            // with a width of 6 ends at 9, and the next may start at 10.
            EXPECT_GT(characters[offset].left(), characters[offset - 1].right());
        }
        // Goes the other way, from a point to a character, and so adds the origin back to get
        // screen coordinates.
        EXPECT_EQ(text->offsetAtPoint(characters[offset].center() + origin), static_cast<int>(offset));
    }
    EXPECT_EQ(text->offsetAtPoint(origin + box->rect().bottomRight()), -1) << "the arrow is no character";

    QAccessibleActionInterface* actions = drive->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    ASSERT_EQ(drive->childCount(), 1);
    EXPECT_EQ(drive->child(0)->object(), box->view()) << "the list of drives";
    EXPECT_FALSE(drive->state().expanded);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(box->view()->isVisible());
    EXPECT_TRUE(drive->state().expanded);
    // Leaves the box closed, as it was found, since a test may go on using it after this check.
    box->hidePopup();
}

bool Exists(const std::string& path)
{
    struct stat status;
    // True for folders too, which the check for the config folder relies on.
    return stat(path.c_str(), &status) == 0;
}

TEST(Dialog, LaidOutAsDesigned)
{
    DialogFixture fixture;
    TForm1& form = fixture.Start(fixture.cd());
    EXPECT_EQ(form.objectName(), "Form1");
    EXPECT_EQ(form.windowTitle(), "Please insert Win98 CD");
    EXPECT_EQ(form.size(), QSize(320, 263)) << "client area of a 328 x 290 window";
    EXPECT_EQ(form.Width(), 328);
    EXPECT_EQ(form.Height(), 290);
    EXPECT_EQ(form.pos(), QPoint(328, 132));
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(form.Font()->Name(), "MS Sans Serif");
    // The face Qt finds through its own fallbacks for the name.
    QFont fallingBack("MS Sans Serif");
    fallingBack.setFamilies({"MS Sans Serif", "Sans Serif"});
    fallingBack.setStyleHint(QFont::SansSerif);
    fallingBack.setPixelSize(11);
    EXPECT_EQ(QFontInfo(form.font()).family(), QFontInfo(fallingBack).family());

    struct Expected { TControl* control; QRect geometry; };
    const Expected layout[] = {{form.FileListBox1, {8, 16, 225, 17}},
                               {form.DirectoryListBox1, {8, 48, 225, 177}},
                               {form.DriveComboBox1, {8, 232, 225, 19}},
                               {form.Button1, {240, 16, 73, 25}},
                               {form.Button2, {240, 48, 73, 25}}};
    for (const Expected& e : layout) {
        ASSERT_NE(e.control, nullptr);
        SCOPED_TRACE(e.control->objectName().toStdString());
        EXPECT_EQ(e.control->geometry(), e.geometry);
        EXPECT_EQ(e.control->font(), form.font()) << "every component takes the form's font";
    }
    EXPECT_EQ(form.Button1->Caption(), "OK");
    EXPECT_EQ(form.Button2->Caption(), "Cancel");
    EXPECT_EQ(form.FileListBox1->Mask(), "precopy2.cab");
    EXPECT_EQ(form.FileListBox1->ItemHeight(), 13);
    EXPECT_EQ(form.DirectoryListBox1->ItemHeight(), 16);

    // Resizing moves and stretches nothing.
    form.resize(600, 500);
    EXPECT_EQ(form.DirectoryListBox1->geometry(), QRect(8, 48, 225, 177));
}

TEST(Dialog, TabOrderIsCreationOrderAndStartsOnTheFileList)
{
    DialogFixture fixture;
    TForm1& form = fixture.Start(fixture.cd());
    // Qt reports no focus widget without an active window, and the test cannot count on the window
    // system to activate one.
    QApplication::setActiveWindow(&form);
    // The focus sits on the Qt widgets inside the controls, so the proxies are compared.
    const std::vector<QWidget*> order = {form.FileListBox1->focusProxy(), form.DirectoryListBox1->focusProxy(),
                                         form.DriveComboBox1->focusProxy(), form.Button1->focusProxy(),
                                         form.Button2->focusProxy()};
    EXPECT_EQ(QApplication::focusWidget(), order[0]);
    for (size_t i = 1; i < order.size(); ++i) {
        SCOPED_TRACE("tab " + std::to_string(i));
        // The key goes to whatever has the focus now, so each step starts where the last one
        // ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]);
    }
}

// What a screen reader announces: the cases shared with Windows check the rest.
TEST(Dialog, StartedInTheCdFolderIsAnnounced)
{
    DialogFixture fixture;
    TForm1& form = fixture.Start(fixture.cd() + "/WIN98");
    // The file on disk is PRECOPY2.CAB, so a count of 1 also shows that the mask ignores case.
    EXPECT_EQ(form.FileListBox1->focusProxy()->accessibleName(), "Files matching precopy2.cab: 1");
    EXPECT_EQ(form.DirectoryListBox1->focusProxy()->accessibleName(), "Folders");
    ExpectDriveBoxReadAs(form.DriveComboBox1, "c:");
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Please insert Win98 CD");
}



// OK while the indicator shows the file, after the folder has changed under
// it in ways that only Linux allows: the cases shared with Windows have the rest.
TEST(Dialog, OkChecksTheFolderAgainBeforeItWrites)
{
    struct Case
    {
        const char* name;
        // Receives the host folder and the list of mounted discs, so a row can change either the
        // files or the drive.
        std::function<void(const std::string& folder, std::vector<mount_table::Mount>& discs)> change;
        std::optional<QString> message;  // shown instead of writing
        const char* rowsAfter;           // what the file list shows then
        bool written;
    };
    // With two names that match, OK neither writes nor complains, but the list shows both. When
    // the folder or the disc is gone, an error is shown and the list keeps its old row.
    const Case cases[] = {
        {"second match", [](const std::string& folder, auto&) { WriteFile(folder + "/precopy2.cab", ""); },
         std::nullopt, "PRECOPY2.CAB, precopy2.cab", false},
        {"folder renamed",
         [](const std::string& folder, auto&) { rename(folder.c_str(), (folder + ".OLD").c_str()); },
         "I/O error 3.", "PRECOPY2.CAB", false},
        {"disc ejected", [](const std::string&, auto& discs) { discs.clear(); }, "I/O error 21.", "PRECOPY2.CAB",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogFixture fixture;
        const std::string folder = fixture.cd() + "/WIN98";
        std::vector<mount_table::Mount> discs = {{"11:0", fixture.cd(), "iso9660"}};
        HostTables tables;
        tables.mounts = {{"254:0", "/", "ext4"}};
        tables.opticalDevices = {{"sr0", "11:0"}};
        // Captured by reference, so that clearing the list later looks like an ejected disc at the
        // next reading. The list must therefore outlive the form's use of these tables.
        tables.rereadMounts = [&discs] { return discs; };
        tables.currentDirectory = fixture.cd();
        TForm1& form = fixture.StartWith(tables);
        form.DirectoryListBox1->SetDirectory("D:\\WIN98");
        // The form must have read the folder while it was intact; otherwise a refusal below would
        // prove nothing.
        ASSERT_EQ(form.FileListBox1->Directory(), "D:\\WIN98");
        ASSERT_EQ(ViewOf(form.FileListBox1)->model()->rowCount(), 1);

        // Only now, with the file already shown, does the folder change under the form.
        c.change(folder, discs);
        std::optional<ShownMessage> shown =
            fixture.AnswerMessage([&] { QTest::mouseClick(form.Button1->focusProxy(), Qt::LeftButton); });
        EXPECT_EQ(shown.has_value(), c.message.has_value());
        if (shown && c.message) {
            EXPECT_EQ(shown->text, *c.message);
        }
        EXPECT_EQ(Exists(fixture.ini()), c.written);
        if (c.written) {
            EXPECT_EQ(ReadFile(fixture.ini()), "[Win98CD]\npath=D:\\WIN98\n");
        }
        QStringList rows;
        QAbstractItemModel* model = ViewOf(form.FileListBox1)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, 0).data().toString();
        // Makes the result independent of the order in the list. Capitals sort before small
        // letters, hence PRECOPY2.CAB first.
        rows.sort();
        EXPECT_EQ(rows.join(", ").toStdString(), c.rowsAfter);
        EXPECT_EQ(form.DirectoryListBox1->Directory(), "D:\\WIN98");
        EXPECT_EQ(form.FileListBox1->Directory(), "D:\\WIN98");
    }
}

TEST(Dialog, OkWithNoMatchWritesNothingAndGoesOn)
{
    DialogFixture fixture;
    // The CD folder itself holds no cabinet, only its WIN98 subfolder does.
    TForm1& form = fixture.Start(fixture.cd());
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(form.Button1->focusProxy(), Qt::LeftButton);
        form.close();
    });
    // An OK that went through would throw a ProcessExit out of Run, so the absence of one shows
    // that the loop ended by the close.
    EXPECT_NO_THROW(Application->Run()) << "the loop ended by closing, not by OK";
    EXPECT_FALSE(Exists(fixture.ini()));
    EXPECT_FALSE(Exists(fixture.root() / "config")) << "not even the folder is made";
}

// Each button pressed from the keyboard while the loop runs, on a folder
// that holds the file: the loop ends with status 0 and the record is what
// the button writes.
TEST(Dialog, ButtonPressedByKeyEndsTheLoopWithZero)
{
    struct Case
    {
        const char* what;
        // A pointer to member, because the table is built before there is a form to take a button
        // from.
        TButton* TForm1::*button;
        Qt::Key key;
        std::optional<std::string> recordedFolder;  // under CD/, or no record at all
    };
    // Key_Return is the main Enter key and Key_Enter the one on the keypad.
    const Case cases[] = {
        {"OK by Space", &TForm1::Button1, Qt::Key_Space, "WIN98"},
        {"OK by Enter", &TForm1::Button1, Qt::Key_Return, "WIN98"},
        {"Cancel by Enter", &TForm1::Button2, Qt::Key_Enter, std::nullopt},
        {"Cancel by Space", &TForm1::Button2, Qt::Key_Space, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogFixture fixture;
        TForm1& form = fixture.Start(fixture.cd() + "/WIN98");
        QTimer::singleShot(0, [&] {
            QTest::keyClick((form.*c.button)->focusProxy(), c.key);
            form.close();  // so that a key that presses nothing ends the loop too
        });
        try {
            Application->Run();
            ADD_FAILURE() << "the loop ended without the button";
        } catch (const ProcessExit& exit) {
            EXPECT_EQ(exit.Status(), 0);
        }
        // Cancel must leave no file at all, not even an empty one.
        if (c.recordedFolder)
            EXPECT_EQ(ReadFile(fixture.ini()),
                      "[Win98CD]\npath=" + fixture.FolderPathOf(fixture.cd() + "/" + *c.recordedFolder) + "\n");
        else
            EXPECT_FALSE(Exists(fixture.ini()));
    }
}

TEST(Dialog, EscapeAndEnterElsewherePressNoButton)
{
    DialogFixture fixture;
    // The folder holds the file, so an OK pressed by mistake would leave a record.
    TForm1& form = fixture.Start(fixture.cd() + "/WIN98");
    QApplication::setActiveWindow(&form);
    // The cast gives both entries one type, which the braced list needs for the loop.
    for (QWidget* target : {static_cast<QWidget*>(&form), form.FileListBox1->focusProxy()}) {
        QTest::keyClick(target, Qt::Key_Escape);
        QTest::keyClick(target, Qt::Key_Return);
    }
    EXPECT_FALSE(Exists(fixture.ini()));
    EXPECT_TRUE(form.isVisible());
}

TEST(Dialog, RefusedWriteIsShownAsAnError)
{
    DialogFixture fixture;
    TForm1& form = fixture.Start(fixture.cd() + "/WIN98");
    mkdir((fixture.root() / "config").c_str(), 0700);
    // A folder in the place of the file makes the write fail whatever the user's rights are,
    // whereas a read-only file would not stop root.
    mkdir(fixture.ini().c_str(), 0700);
    std::optional<ShownMessage> shown =
        fixture.AnswerMessage([&] { QTest::mouseClick(form.Button1->focusProxy(), Qt::LeftButton); });
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->icon, QMessageBox::Critical);
    EXPECT_EQ(shown->buttons, 1);
}

TEST(Dialog, DriveWithNoDiscIsShownAndTheListsStay)
{
    DialogFixture fixture;
    const std::string start = fixture.cd() + "/WIN98";
    HostTables tables;
    tables.mounts = {{"254:0", "/", "ext4"}};
    // The optical device has no mount with its number 11:0, so drive D: exists but is empty.
    tables.opticalDevices = {{"sr0", "11:0"}};
    std::vector<mount_table::Mount> now;  // no disc, until one is put in
    tables.rereadMounts = [&now] { return now; };
    tables.currentDirectory = start;
    TForm1& form = fixture.StartWith(tables);
    auto* box = form.DriveComboBox1->findChild<QComboBox*>();
    // C: comes from the root mount and D: from the optical device, so index 0 is C: and index 1 is
    // D:.
    ASSERT_EQ(box->count(), 2);
    const std::string before = form.DirectoryListBox1->Directory();

    // Emits what the combo box sends for a user's choice, which Qt also sends when the same entry
    // is chosen again.
    auto pick = [&](int index) { return fixture.AnswerMessage([&] { Q_EMIT box->activated(index); }); };
    std::optional<ShownMessage> shown = pick(1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, "I/O error 21.");
    EXPECT_EQ(form.DriveComboBox1->Drive(), 'D') << "the drive box shows the failed drive";
    ExpectDriveBoxReadAs(form.DriveComboBox1, "d:");
    // The lists stay on the old folder while the drive box has already moved on to D:.
    EXPECT_EQ(form.DirectoryListBox1->Directory(), before);
    EXPECT_EQ(form.FileListBox1->Directory(), before);
    EXPECT_EQ(form.FileListBox1->Items->Count(), 1);

    // Picking it again does nothing, even once the disc is in.
    now = {{"11:0", fixture.cd(), "iso9660"}};
    // The box already stands on D:, so this is no change of drive and the disc is not looked for.
    EXPECT_FALSE(pick(1));
    EXPECT_EQ(form.DirectoryListBox1->Directory(), before);

    // Another drive, then that one again, opens the disc.
    EXPECT_FALSE(pick(0));
    // Coming from C: this is a change again, so the mounts are read anew and the disc is found.
    EXPECT_FALSE(pick(1));
    EXPECT_EQ(form.DirectoryListBox1->Directory(), "D:\\");
    EXPECT_EQ(form.FileListBox1->Directory(), "D:\\");
    // The disc's folders are OTHER and WIN98, so WIN98 is the last row.
    EXPECT_EQ(form.DirectoryListBox1->ItemText(form.DirectoryListBox1->ItemCount() - 1), "WIN98");

    // Each drive remembers its own folder.
    EXPECT_FALSE(pick(0));
    EXPECT_EQ(form.DirectoryListBox1->Directory(), before);
}

TEST(Dialog, FolderNameThatIsNotUtf8IsRecordedByteForByte)
{
    DialogFixture fixture;
    const std::string name = "CD\xE9\xFF";  // Latin-1 bytes, not UTF-8
    const std::string folder = fixture.cd() + "/" + name;
    mkdir(folder.c_str(), 0755);
    WriteFile(folder + "/precopy2.cab", "");
    TForm1& form = fixture.Start(fixture.cd());
    const int row = RowNamed(*form.DirectoryListBox1, name);
    ASSERT_GE(row, 0);
    EXPECT_EQ(ViewOf(form.DirectoryListBox1)->model()->index(row, 0).data().toString(), "CD\uFFFD\uFFFD")
        << "shown with replacement characters";
    form.DirectoryListBox1->OpenItem(row);
    EXPECT_THROW(form.Button1->Click(), ProcessExit);
    EXPECT_EQ(ReadFile(fixture.ini()), "[Win98CD]\npath=" + fixture.FolderPathOf(folder) + "\n");
}

TEST(Dialog, FolderShownRemovedStillGoesUp)
{
    DialogFixture fixture;
    TForm1& form = fixture.Start(fixture.cd());
    // This is also the working directory of the process, so from here on the system can no longer
    // name it.
    std::filesystem::remove_all(fixture.cd());
    form.DirectoryListBox1->SetDirectory("..");
    // Going up from the removed CD folder must land on its parent, which still exists, and the
    // file list must follow.
    EXPECT_EQ(form.DirectoryListBox1->Directory(), fixture.FolderPathOf(fixture.root().path()));
    EXPECT_EQ(form.FileListBox1->Directory(), form.DirectoryListBox1->Directory());
}

}  // namespace
