#include "FileCtrl.h"

#include "folders.h"
#include "row_drawing.h"
#include "win32.h"

TDirectoryListBox::TDirectoryListBox(TComponent* owner)
    : TCustomListBox(owner, 16, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS), directory_(folders::Current())
{
}

void TDirectoryListBox::SetDrive(char letter)
{
    if (NormalDriveLetter(letter) != Drive())
        Open(folders::CurrentOf(letter));
}

void TDirectoryListBox::SetDirectory(const AnsiString& directory)
{
    Open(folders::FullName(directory));
}

int TDirectoryListBox::ItemIndex() const
{
    return static_cast<int>(SendMessageA(Handle(), LB_GETCURSEL, 0, 0));
}

void TDirectoryListBox::SetItemIndex(int row)
{
    SendMessageA(Handle(), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void TDirectoryListBox::OpenItem(int row)
{
    if (row >= 0 && row < ItemCount())
        Open(rows_.FolderOf(row).ToString());
}

void TDirectoryListBox::Loaded()
{
    TCustomListBox::Loaded();
    ShowFolder(directory_);
}

TNotifyEvent* TDirectoryListBox::EventNamed(const std::string& name)
{
    return name == "OnChange" ? &OnChange : nullptr;
}

std::intptr_t TDirectoryListBox::WindowProc(const WindowMessage& message)
{
    switch (message.id) {
    case WM_GETDLGCODE: {
        // Enter opens the highlighted folder; it does not reach the buttons.
        // Tab and Escape stay the dialog manager's.
        const auto* key = reinterpret_cast<const MSG*>(message.lParam);
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN)
            return CallDefault(message) | DLGC_WANTMESSAGE;
        return CallDefault(message);
    }
    case WM_KEYDOWN:
        if (message.wParam == VK_RETURN) {
            OpenItem(ItemIndex());
            return 0;
        }
        break;
    case WM_CHAR:
        if (message.wParam == '\r')
            return 0;
        break;
    }
    return TCustomListBox::WindowProc(message);
}

void TDirectoryListBox::Notified(unsigned code)
{
    if (code == LBN_DBLCLK)
        OpenItem(ItemIndex());
}

void TDirectoryListBox::DrawItem(const void* drawItem)
{
    const auto& item = *static_cast<const DRAWITEMSTRUCT*>(drawItem);
    if (item.itemID == static_cast<UINT>(-1) || static_cast<int>(item.itemID) >= ItemCount())
        return;
    const int row = static_cast<int>(item.itemID);
    DrawRow(item, rows_.IsOpen(row) ? Picture::OpenFolder : Picture::ClosedFolder, rows_.LevelOf(row),
            rows_.NameOf(row));
}

void TDirectoryListBox::Open(const AnsiString& folder)
{
    if (ascii_case::Equal(folder, directory_))
        return;
    ShowFolder(folder);
    Fire(OnChange);
}

void TDirectoryListBox::ShowFolder(const AnsiString& folder)
{
    const std::string before = folders::Current();
    const std::string entered = folders::Enter(folder);
    std::vector<std::string> subFolders;
    try {
        subFolders = folders::SubFolders(entered);
    } catch (const EInOutError&) {
        // Back to the folder shown, if it is still there: the failure to
        // report is this one.
        folders::TryToEnter(before);
        throw;
    }
    std::optional<FolderPath> path = FolderPath::Parse(entered, FolderPath{});
    if (!path)
        throw EInOutError(ERROR_INVALID_NAME);
    directory_ = entered;
    rows_ = FolderRows(*path, std::move(subFolders));

    SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
    SendMessageA(Handle(), LB_RESETCONTENT, 0, 0);
    for (int row = 0; row < rows_.Count(); ++row)
        SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rows_.NameOf(row).c_str()));
    SetItemIndex(rows_.RowOfOpenFolder());
    SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
}
