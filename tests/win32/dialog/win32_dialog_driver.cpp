/*
 * Runs the real dialog inside the test process, feeds it window messages and reads the answers
 * back from its controls. Start or StartIn comes first: both end in Launch, which makes the
 * application and sets form_, and the input and reading methods go through that pointer. Each
 * input runs inside Answer, so a message box it brings up is closed and returned instead of
 * holding up the test. The tree is either real folders under a temporary one or a described
 * machine, chosen once in the constructor. The global Application, the current folder and the
 * record file are shared with other tests, so the destructor sees to all three.
 */
#include "win32_dialog_driver.h"

#include "application_text.h"
#include "directory_rows.h"
#include "win32.h"

#include <gtest/gtest.h>

namespace {

// An empty result stays empty, meaning that no box came up.
std::optional<Shown> AsShown(const std::optional<MessageShown>& message)
{
    if (!message)
        return std::nullopt;
    return Shown{message->text, message->title};
}

// The driver's folder, on the system's drives.
class HostTree : public DialogTree
{
public:
    // Uses the driver's Native while the driver is still being constructed. That works because the
    // temporary folder is a member and so exists before the constructor's body makes this tree.
    explicit HostTree(const Win32DialogDriver& driver) : driver_(driver)
    {
        // Parents come first: CreateDirectoryA makes only the last folder of a path.
        for (const char* folder : {"CD", "CD/WIN98", "CD/OTHER"})
            MakeFolder(folder);
        WriteFile(driver_.Native("CD/WIN98/PRECOPY2.CAB"), "cabinet");
    }

    std::string FolderPath(const std::string& folder) const override
    {
        char full[MAX_PATH + 1] = {};
        // Works on the name alone, so the folder need not exist.
        GetFullPathNameA(driver_.Native(folder).c_str(), sizeof full, full, nullptr);
        return full;
    }

    void AddFile(const std::string& file) override { WriteFile(driver_.Native(file), ""); }
    void MakeFolder(const std::string& folder) override { CreateDirectoryA(driver_.Native(folder).c_str(), nullptr); }
    void Remove(const std::string& fileOrFolder) override { RemoveAll(driver_.Native(fileOrFolder)); }
    void Rename(const std::string& from, const std::string& to) override
    {
        if (!MoveFileA(driver_.Native(from).c_str(), driver_.Native(to).c_str()))
            ADD_FAILURE() << "cannot rename " << from << ": error " << GetLastError();
    }

    // A missing last folder is "file not found" to SetCurrentDirectory.
    std::string MissingFolderMessage() const override { return "I/O error 2."; }

private:
    const Win32DialogDriver& driver_;
};

}  // namespace

std::unique_ptr<DialogDriver> MakeDialogDriver(DialogMachine machine)
{
    return std::make_unique<Win32DialogDriver>(machine);
}

Win32DialogDriver::Win32DialogDriver(DialogMachine machine) : savedApplication_(Application)
{
    // A record left from before would be taken for one this dialog wrote.
    RemoveAll(Record());
    if (machine == DialogMachine::Host) {
        tree_ = std::make_unique<HostTree>(*this);
    } else {
        auto described = std::make_unique<DescribedDialogTree>(FolderNameCase::Ignored);
        // The plain pointer is taken before the move, which empties the local owner. tree_ owns
        // the object; described_ also tells Start which kind of machine to launch.
        described_ = described.get();
        tree_ = std::move(described);
    }
}

Win32DialogDriver::~Win32DialogDriver()
{
    application_.reset();
    Application = savedApplication_;
    // Windows doesn't delete a folder that is a process's current one, and StartIn may have
    // entered the temporary folder. The process leaves it here because folder_ is destroyed only
    // after this body.
    SetCurrentDirectoryA(WindowsDirectory().c_str());
    RemoveAll(Record());
}

std::string Win32DialogDriver::Native(const std::string& relative) const
{
    // With "CD/WIN98" the path ends in "\CD\WIN98"; the loop turns every slash into a backslash.
    std::string path = folder_.path() + "\\" + relative;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

TForm1& Win32DialogDriver::Start(const std::string& folder)
{
    return described_ ? Launch(&described_->StartIn(folder)) : StartIn(Native(folder));
}

TForm1& Win32DialogDriver::StartIn(const std::string& nativeFolder)
{
    // The dialog starts on the process's current folder, so this must precede Launch. A failure is
    // recorded, but the launch still goes ahead from the old folder.
    if (!SetCurrentDirectoryA(nativeFolder.c_str()))
        ADD_FAILURE() << "cannot start in " << nativeFolder;
    return Launch(nullptr);
}

TForm1& Win32DialogDriver::Launch(Machine* machine)
{
    application_ = std::make_unique<TApplication>(machine);
    // The global is set before the calls below, which go through it, as the program's own code
    // does.
    Application = application_.get();
    Application->Initialize();
    // The title the program has: the test program's name is another.
    Application->Title = DefaultTitle("C:\\Program Files\\win98cd\\win98cd.exe", SystemLetterCase());
    Form1 = nullptr;
    Application->CreateForm(&Form1);
    form_ = Form1;
    Application->ShowMainForm(SW_SHOWNORMAL);
    return *form_;
}

void Win32DialogDriver::BlockRecord(bool blocked)
{
    // A folder of the same name keeps the file from being created, so writing the record fails.
    // RemoveDirectoryA lifts the block but would not delete a record that is a file.
    if (blocked)
        CreateDirectoryA(Record().c_str(), nullptr);
    else
        RemoveDirectoryA(Record().c_str());
}

std::optional<std::string> Win32DialogDriver::RecordedPath() const
{
    // Tells a missing record, which gives nothing, from one without the entry, which gives an
    // empty string.
    if (!Exists(Record()))
        return std::nullopt;
    char value[MAX_PATH + 1] = {};
    // A bare file name is looked up in the Windows directory, the same place that Record() names.
    GetPrivateProfileStringA("Win98CD", "path", "", value, sizeof value, "98CD.ini");
    return std::string(value);
}

std::optional<Shown> Win32DialogDriver::Mouse(const std::string& row, bool twice)
{
    HWND list = form_->DirectoryListBox1->Handle();
    const WPARAM index = static_cast<WPARAM>(RowNamed(*form_->DirectoryListBox1, row));
    RECT rect{};
    SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    // The middle of the row, in the client coordinates that mouse messages carry: a row from 16 to
    // 32 is hit at 24.
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return AsShown(Answer([&] {
        SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(list, WM_LBUTTONUP, 0, at);
        if (twice) {
            // Windows reports a double click as down, up, double click, up, so the single click
            // always comes before it.
            SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            SendMessageA(list, WM_LBUTTONUP, 0, at);
        }
        // Handles what the clicks posted while Answer still watches, so that a box from a posted
        // message is caught too.
        Application->ProcessMessages();
    }));
}

std::optional<Shown> Win32DialogDriver::Click(const std::string& row)
{
    return Mouse(row, false);
}

std::optional<Shown> Win32DialogDriver::DoubleClick(const std::string& row)
{
    return Mouse(row, true);
}

std::optional<Shown> Win32DialogDriver::PressEnterOn(const std::string& row)
{
    HWND list = form_->DirectoryListBox1->Handle();
    // LB_SETCURSEL moves the highlight without notifying the parent, so Enter alone is what acts
    // on the row.
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(RowNamed(*form_->DirectoryListBox1, row)), 0);
    SetFocus(list);
    return AsShown(Answer([&] {
        // As the keyboard gives it: through the loop and the dialog manager.
        PostMessageA(list, WM_KEYDOWN, VK_RETURN, 1);
        // A key release carries bit 30, the key was down, and bit 31, it is going up; 3u << 30
        // sets both, and the 1 is the repeat count.
        PostMessageA(list, WM_KEYUP, VK_RETURN, 1 | (3u << 30));
        Application->ProcessMessages();
    }));
}

std::optional<Shown> Win32DialogDriver::Click(TButton* button)
{
    return AsShown(Answer([&] { SendMessageA(button->Handle(), BM_CLICK, 0, 0); }));
}

std::vector<std::string> Win32DialogDriver::FileRows() const
{
    HWND list = form_->FileListBox1->Handle();
    std::vector<std::string> rows;
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        // One more character than the length, for the null that LB_GETTEXT writes; the resize
        // below drops it.
        std::string text(static_cast<size_t>(SendMessageA(list, LB_GETTEXTLEN, row, 0)) + 1, '\0');
        text.resize(static_cast<size_t>(SendMessageA(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
        rows.push_back(text);
    }
    return rows;
}

std::string Win32DialogDriver::HighlightedFolder() const
{
    TDirectoryListBox* list = form_->DirectoryListBox1;
    // A negative index means that no row is highlighted, which gives an empty string.
    return list->ItemIndex() < 0 ? std::string() : list->ItemText(list->ItemIndex());
}

bool Win32DialogDriver::Shows() const
{
    // Tells whether the window is shown, not whether it can be seen: one covered by others still
    // counts.
    return IsWindowVisible(form_->Handle()) != 0;
}
