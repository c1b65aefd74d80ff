#include "FileCtrl.h"

#include "shown_machine.h"
#include "win32.h"

TFileListBox::TFileListBox(TComponent* owner)
    : TCustomListBox(owner, 13, LBS_HASSTRINGS), list_(ShownMachine(owner))
{
}

void TFileListBox::SetDirectory(const AnsiString& directory)
{
    if (list_.SetDirectory(directory))
        ShowFiles();
}

void TFileListBox::SetMask(const AnsiString& mask)
{
    if (list_.SetMask(mask))
        ShowFiles();
}

void TFileListBox::Loaded()
{
    TCustomListBox::Loaded();
    list_.Load();
    ShowFiles();
}

void TFileListBox::ShowFiles()
{
    SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
    SendMessageA(Handle(), LB_RESETCONTENT, 0, 0);
    for (const AnsiString& file : list_.Files())
        SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(file.c_str()));
    SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
}
