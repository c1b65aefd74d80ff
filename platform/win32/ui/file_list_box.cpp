#include "FileCtrl.h"

#include "folders.h"
#include "win32.h"

TFileListBox::TFileListBox(TComponent* owner)
    : TCustomListBox(owner, 13, LBS_HASSTRINGS), directory_(folders::Current())
{
}

void TFileListBox::SetDirectory(const AnsiString& directory)
{
    const AnsiString full = folders::FullName(directory);
    if (!IsLoaded())
        directory_ = full;
    else if (!ascii_case::Equal(full, directory_))
        Read(full, mask_);
}

void TFileListBox::SetMask(const AnsiString& mask)
{
    if (!IsLoaded())
        mask_ = mask;
    else if (mask != mask_)
        Read(directory_, mask);
}

void TFileListBox::Loaded()
{
    TCustomListBox::Loaded();
    Read(directory_, mask_);
}

void TFileListBox::Read(const AnsiString& directory, const AnsiString& mask)
{
    std::vector<AnsiString> files = folders::MatchingFiles(directory, mask);
    directory_ = directory;
    mask_ = mask;
    ShowFiles(std::move(files));
}

void TFileListBox::ShowFiles(std::vector<AnsiString> files)
{
    SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
    SendMessageA(Handle(), LB_RESETCONTENT, 0, 0);
    for (const AnsiString& file : files)
        SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(file.c_str()));
    SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
    items_.Assign(std::move(files));
}
