#include "FileCtrl.h"

#include "row_drawing.h"
#include "shown_machine.h"
#include "win32.h"

TDirectoryListBox::TDirectoryListBox(TComponent* owner)
    : TCustomListBox(owner, 16, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS), list_(ShownMachine(owner), [this] { Opened(); })
{
}

void TDirectoryListBox::SetDrive(char letter)
{
    list_.SetDrive(letter);
}

void TDirectoryListBox::SetDirectory(const AnsiString& directory)
{
    list_.SetDirectory(directory);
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
    list_.OpenRow(row);
}

void TDirectoryListBox::Loaded()
{
    TCustomListBox::Loaded();
    list_.Load();
    ShowRows();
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
        // Enter also arrives as a character after its key-down, which has already opened the
        // folder; the list box would take it as typed text.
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
    const FolderRows& rows = *list_.Rows();
    DrawRow(item, rows.IsOpen(row) ? Picture::OpenFolder : Picture::ClosedFolder, rows.LevelOf(row), rows.NameOf(row));
}

void TDirectoryListBox::Opened()
{
    ShowRows();
    Fire(OnChange);
}

void TDirectoryListBox::ShowRows()
{
    const FolderRows& rows = *list_.Rows();
    SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
    SendMessageA(Handle(), LB_RESETCONTENT, 0, 0);
    for (int row = 0; row < rows.Count(); ++row)
        SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rows.NameOf(row).c_str()));
    SetItemIndex(rows.RowOfOpenFolder());
    SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
}
