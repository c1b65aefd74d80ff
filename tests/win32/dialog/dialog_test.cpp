// The dialog where Windows has its own ways: the window and its controls,
// the keyboard through the dialog manager, the ways the process ends.
#include "win32.h"
#include "win32_dialog_driver.h"

#include <gtest/gtest.h>

namespace {

// The child's outer bounds in its parent's client coordinates, the ones the design's positions are
// given in.
RECT ClientRectOf(HWND child)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    // A null source window means screen coordinates. The rectangle is passed as its two corner
    // points, hence the count of 2.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The buffer starts zeroed, so a failed call gives an empty string; a name longer than 63
// characters would come back cut.
std::string ClassOf(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

TEST(Win32Dialog, LaidOutAsDesignedOnTheSystemsControls)
{
    Win32DialogDriver dialog;
    TForm1& form = dialog.Start("CD");
    char caption[64] = {};
    GetWindowTextA(form.Handle(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Please insert Win98 CD");
    EXPECT_EQ(ClassOf(form.Handle()), "TForm1");
    RECT outer{};
    GetWindowRect(form.Handle(), &outer);
    EXPECT_EQ(outer.left, 328);
    EXPECT_EQ(outer.top, 132);
    EXPECT_EQ(outer.right - outer.left, 328) << "the outer size, frame included";
    EXPECT_EQ(outer.bottom - outer.top, 290);

    struct Expected
    {
        TControl* control;
        const char* systemClass;
        RECT bounds;
    };
    // The bounds are left, top, right and bottom, not sizes: {8, 16, 233, 33} is a list 225 wide
    // and 17 high.
    const Expected layout[] = {{form.FileListBox1, "ListBox", {8, 16, 233, 33}},
                               {form.DirectoryListBox1, "ListBox", {8, 48, 233, 225}},
                               {form.DriveComboBox1, "ComboBox", {8, 232, 233, 251}},
                               {form.Button1, "Button", {240, 16, 313, 41}},
                               {form.Button2, "Button", {240, 48, 313, 73}}};
    const HFONT formFont = form.Font()->Handle();
    // Stops here on null, because WM_GETFONT also answers null for a control that was given no
    // font, and the comparisons below would then pass for nothing.
    ASSERT_NE(formFont, nullptr);
    LOGFONTA font{};
    GetObjectA(formFont, sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
    // A negative height asks for characters of 11 pixels without the internal leading; a positive
    // one would be the height of the whole cell.
    EXPECT_EQ(font.lfHeight, -11);
    for (const Expected& e : layout) {
        SCOPED_TRACE(e.control->Name());
        // Window class names do not depend on case, so they are compared without it; 0 means
        // equal.
        EXPECT_EQ(lstrcmpiA(ClassOf(e.control->Handle()).c_str(), e.systemClass), 0);
        const RECT bounds = ClientRectOf(e.control->Handle());
        EXPECT_EQ(bounds.left, e.bounds.left);
        EXPECT_EQ(bounds.top, e.bounds.top);
        EXPECT_EQ(bounds.right, e.bounds.right);
        if (e.control == form.DriveComboBox1) {
            // A closed combo box is as high as the system lets its field be
            // for the font; it is made as near the designed height as that.
            EXPECT_GE(bounds.bottom, e.bounds.bottom);
            // With its top at 232, the box may end from 251 to 255, so it is 19 to 23 pixels high.
            EXPECT_LE(bounds.bottom, e.bounds.bottom + 4);
        } else {
            EXPECT_EQ(bounds.bottom, e.bounds.bottom);
        }
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(e.control->Handle(), WM_GETFONT, 0, 0)), formFont)
            << "every component takes the form's font";
    }
    char text[16] = {};
    GetWindowTextA(form.Button1->Handle(), text, sizeof text);
    EXPECT_STREQ(text, "OK");
    GetWindowTextA(form.Button2->Handle(), text, sizeof text);
    EXPECT_STREQ(text, "Cancel");
    EXPECT_EQ(SendMessageA(form.FileListBox1->Handle(), LB_GETITEMHEIGHT, 0, 0), 13);
    EXPECT_EQ(SendMessageA(form.DirectoryListBox1->Handle(), LB_GETITEMHEIGHT, 0, 0), 16);
    // BS_DEFPUSHBUTTON is 1 and a plain push button is 0, so the lowest bit of the style tells
    // them apart.
    for (TButton* button : {form.Button1, form.Button2})
        EXPECT_FALSE(GetWindowLongA(button->Handle(), GWL_STYLE) & BS_DEFPUSHBUTTON) << "no default button";

    // Resizing moves and stretches nothing.
    SetWindowPos(form.Handle(), nullptr, 0, 0, 600, 500, SWP_NOMOVE | SWP_NOZORDER);
    // A list tied to the form's right edge would have moved its left side from 8, and one tied to
    // the bottom would have moved its lower side from 225.
    const RECT list = ClientRectOf(form.DirectoryListBox1->Handle());
    EXPECT_EQ(list.left, 8);
    EXPECT_EQ(list.bottom, 225);
}

TEST(Win32Dialog, TabFollowsTheCreationOrderFromTheFileList)
{
    Win32DialogDriver dialog;
    TForm1& form = dialog.Start("CD");
    // Sent by hand, so that the focus check does not hang on whether the system made the test's
    // window the active one.
    SendMessageA(form.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(GetFocus(), form.FileListBox1->Handle()) << "the first in the tab order has the focus";
    const HWND order[] = {form.FileListBox1->Handle(), form.DirectoryListBox1->Handle(),
                          form.DriveComboBox1->Handle(), form.Button1->Handle(), form.Button2->Handle()};
    for (size_t i = 0; i < std::size(order); ++i) {
        SCOPED_TRACE("tab " + std::to_string(i));
        // The remainder closes the ring: after Button2, at index 4, comes (4 + 1) % 5 = 0, the
        // file list.
        EXPECT_EQ(GetNextDlgTabItem(form.Handle(), order[i], FALSE), order[(i + 1) % std::size(order)]);
    }
}

// Keys as the keyboard gives them, through the loop and the dialog manager.
void PressKey(HWND target, WPARAM key)
{
    // The dialog manager moves on from the control that has the focus, so the target must have it
    // before the key arrives.
    SetFocus(target);
    // Posted, not sent: a sent message goes straight to the window procedure, past the loop where
    // the dialog manager looks at keys first.
    PostMessageA(target, WM_KEYDOWN, key, 1);
    // Bits 30 and 31 say that the key was down and is now being released, as in a real key-up; the
    // low 1 is the repeat count.
    PostMessageA(target, WM_KEYUP, key, 1 | (3u << 30));
    // Handles the posted keys before returning, so the caller can check their effect on its next
    // line.
    Application->ProcessMessages();
}

// The test before asks the system for the order; this one presses the key, so it also covers the
// loop and each control's own handling of Tab. PressKey sets the focus anew each round, so one
// failed step does not upset the next.
TEST(Win32Dialog, TabMovesOnFromEveryControl)
{
    Win32DialogDriver dialog;
    TForm1& form = dialog.Start("CD");
    const HWND order[] = {form.FileListBox1->Handle(), form.DirectoryListBox1->Handle(),
                          form.DriveComboBox1->Handle(), form.Button1->Handle(), form.Button2->Handle()};
    for (size_t i = 0; i < std::size(order); ++i) {
        SCOPED_TRACE("tab from " + std::to_string(i));
        PressKey(order[i], VK_TAB);
        EXPECT_EQ(GetFocus(), order[(i + 1) % std::size(order)]);
    }
}

// The form starts in the folder where OK would write a record and end the process, so a key that
// reached either button could not pass unnoticed.
TEST(Win32Dialog, EscapeAndEnterElsewherePressNoButton)
{
    Win32DialogDriver dialog;
    TForm1& form = dialog.Start("CD/WIN98");
    for (HWND target : {form.FileListBox1->Handle(), form.DriveComboBox1->Handle()}) {
        PressKey(target, VK_ESCAPE);
        PressKey(target, VK_RETURN);
    }
    EXPECT_FALSE(dialog.RecordedPath());
    EXPECT_TRUE(dialog.Shows());
}

// The ways a button ends the program, each through the system's own path
// to the handler: the process exits with status 0.
TEST(Win32DialogDeathTest, ButtonsEndTheProcessWithZero)
{
    struct Case
    {
        const char* what;
        // A pointer to member, since the table is built before the loop creates each case's form.
        TButton* TForm1::*button;
        std::function<void(HWND)> press;
        bool recorded;
    };
    const Case cases[] = {
        {"OK clicked", &TForm1::Button1, [](HWND b) { SendMessageA(b, BM_CLICK, 0, 0); }, true},
        {"OK by Enter", &TForm1::Button1, [](HWND b) { PressKey(b, VK_RETURN); }, true},
        {"OK by Space", &TForm1::Button1, [](HWND b) { PressKey(b, VK_SPACE); }, true},
        {"Cancel clicked", &TForm1::Button2, [](HWND b) { SendMessageA(b, BM_CLICK, 0, 0); }, false},
        {"Cancel by Enter", &TForm1::Button2, [](HWND b) { PressKey(b, VK_RETURN); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new driver for each case, so that the record of an OK case is not there when a Cancel
        // case looks for one.
        Win32DialogDriver dialog;
        TForm1& form = dialog.Start("CD/WIN98");
        // The press runs in a child process, since the exit would otherwise end the whole test
        // program. The empty pattern accepts whatever the child writes to standard error.
        EXPECT_EXIT(c.press((form.*c.button)->Handle()), testing::ExitedWithCode(0), "");
        // The record the child wrote, in a tree of its own.
        const std::optional<std::string> recorded = dialog.RecordedPath();
        EXPECT_EQ(recorded.has_value(), c.recorded);
        if (recorded) {
            // The end alone is compared, because what stands before it depends on where the tree
            // was made.
            EXPECT_TRUE(recorded->ends_with("\\CD\\WIN98")) << *recorded;
        }
    }
}

TEST(Win32Dialog, CloseBoxEndsTheLoopWithoutARecord)
{
    Win32DialogDriver dialog;
    TForm1& form = dialog.Start("CD/WIN98");
    // Posted, so that the message waits for Run() to take it. Unlike the buttons, closing lets
    // Run() return, so no child process is needed; a close that did not end the loop would leave
    // the test waiting here.
    PostMessageA(form.Handle(), WM_CLOSE, 0, 0);
    Application->Run();
    EXPECT_FALSE(dialog.RecordedPath());
    EXPECT_FALSE(dialog.Shows());
}

TEST(Win32Dialog, FailureIsTheSystemsErrorBoxUnderTheTitle)
{
    Win32DialogDriver dialog;
    TForm1& form = dialog.Start("CD/WIN98");
    dialog.BlockRecord(true);
    // The box comes up inside the click's handler, and SendMessageA does not return until it is
    // answered. The click therefore has to be the work given to Answer().
    std::optional<MessageShown> shown = dialog.Answer([&] { SendMessageA(form.Button1->Handle(), BM_CLICK, 0, 0); });
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, "Unable to write to 98CD.ini.");
    EXPECT_EQ(shown->title, "win98cd");
    EXPECT_TRUE(shown->errorIcon);
    EXPECT_EQ(shown->buttons, 1);
    EXPECT_EQ(shown->owner, Application->Handle()) << "owned by the application's window";
    // What shown holds was noted while the box was up; the two checks after this one look at the
    // windows now that it is gone.
    EXPECT_EQ(shown->othersEnabled, 0) << "the form disabled while the box is up";
    EXPECT_TRUE(IsWindowEnabled(form.Handle())) << "enabled again once the box is answered";
    EXPECT_TRUE(IsWindowEnabled(Application->Handle()));
}

TEST(Win32Dialog, TheApplicationsWindowOwnsTheFormAndCarriesTheTaskBarButton)
{
    Win32DialogDriver dialog;
    TForm1& form = dialog.Start("CD");
    const HWND application = Application->Handle();
    ASSERT_TRUE(application);
    EXPECT_EQ(ClassOf(application), "TApplication");
    char caption[64] = {};
    GetWindowTextA(application, caption, sizeof caption);
    EXPECT_STREQ(caption, "win98cd") << "the title, which the task-bar button shows";
    EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), application) << "so the form has no button of its own";
    // The task bar gives a button to a visible window without an owner, unless it is a tool
    // window, and to an owned one that has WS_EX_APPWINDOW. So the form must lack that style, and
    // the application's window must be visible, unowned and no tool window.
    EXPECT_FALSE(GetWindowLongA(form.Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_FALSE(GetWindowLongA(application, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(GetWindow(application, GW_OWNER));
    EXPECT_TRUE(IsWindowVisible(application));
    RECT rect{};
    GetWindowRect(application, &rect);
    EXPECT_EQ(rect.right - rect.left, 0) << "never seen itself";
    EXPECT_EQ(rect.bottom - rect.top, 0);
}

TEST(Win32Dialog, MinimisingTheFormMinimisesTheApplication)
{
    Win32DialogDriver dialog;
    TForm1& form = dialog.Start("CD");
    const HWND application = Application->Handle();
    // Both ways run on the same form, so the restore that ends the first round is what the second
    // one starts from.
    for (const auto& [what, minimise] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"the form's minimise box", [&] { SendMessageA(form.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
             {"the task-bar button", [&] { SendMessageA(application, WM_SYSCOMMAND, SC_MINIMIZE, 0); }}}) {
        SCOPED_TRACE(what);
        minimise();
        EXPECT_TRUE(IsIconic(application));
        EXPECT_FALSE(IsIconic(form.Handle())) << "the application is, not the form";
        // The form is hidden rather than made an icon, so the restore below goes to the
        // application's window, which has to bring the form back.
        EXPECT_FALSE(IsWindowVisible(form.Handle()));
        SendMessageA(application, WM_SYSCOMMAND, SC_RESTORE, 0);
        EXPECT_FALSE(IsIconic(application));
        EXPECT_TRUE(IsWindowVisible(form.Handle())) << "back with the application";
    }
}

TEST(Win32Dialog, ClosingTheApplicationClosesTheForm)
{
    Win32DialogDriver dialog;
    dialog.Start("CD/WIN98");
    // Goes to the application's window and not to the form; Run() returns only if that close also
    // ends the loop.
    PostMessageA(Application->Handle(), WM_CLOSE, 0, 0);
    Application->Run();
    EXPECT_FALSE(dialog.RecordedPath());
    EXPECT_FALSE(dialog.Shows());
    EXPECT_FALSE(IsWindowVisible(Application->Handle())) << "its button gone";
}

}  // namespace

namespace {

// Whatever component code throws stops at the window procedure's
// dispatcher: shown, and the loop goes on.
TEST(Win32Dialog, NothingThrownLeavesTheWindowProcedure)
{
    struct Case
    {
        const char* what;
        std::function<void()> failure;
        const char* shown;
    };
    // The box shows the text as a sentence: "out of sorts" gains a full stop, while "Done." has
    // one and gets no second.
    const Case cases[] = {
        {"of the family", [] { throw EInOutError(21); }, "I/O error 21."},
        {"of the standard library", [] { throw std::runtime_error("out of sorts"); }, "out of sorts."},
        {"a message ending in a full stop", [] { throw Exception("Done."); }, "Done."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Win32DialogDriver dialog;
        TForm1& form = dialog.Start("CD");
        // Takes the place of Cancel's own handler, so the click throws instead of ending the
        // process.
        form.Button2->OnClick = [&](TObject*) { c.failure(); };
        std::optional<MessageShown> shown =
            dialog.Answer([&] { SendMessageA(form.Button2->Handle(), BM_CLICK, 0, 0); });
        // A box here means that the exception was caught and shown, and did not come out of
        // SendMessageA into the test.
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->text, c.shown);
        EXPECT_TRUE(dialog.Shows());
        // And the loop goes on: the next message is handled.
        EXPECT_FALSE(dialog.DoubleClick("WIN98"));
        // The form started in CD, so having WIN98 as its directory shows that the double click was
        // carried out, not merely that no box came up.
        EXPECT_EQ(form.DirectoryListBox1->Directory(), dialog.FolderPath("CD/WIN98"));
    }
}

}  // namespace
