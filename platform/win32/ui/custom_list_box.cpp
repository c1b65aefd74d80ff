#include "FileCtrl.h"

#include "win32.h"

TCustomListBox::TCustomListBox(TComponent* owner, int itemHeight, unsigned long style)
    : TControl(owner), itemHeight_(itemHeight)
{
    SetSystemClass("LISTBOX", style | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE);
    SetItemHeight(itemHeight);
}

void TCustomListBox::SetItemHeight(int height)
{
    itemHeight_ = std::max(1, std::min(height, 255));  // the system keeps a row's height in a byte
    if (!Handle())
        return;
    SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, MAKELPARAM(itemHeight_, 0));
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TCustomListBox::Loaded()
{
    TControl::Loaded();
    SetItemHeight(itemHeight_);
}

void TCustomListBox::ScaleBy(double ratio)
{
    TControl::ScaleBy(ratio);
    SetItemHeight(ScaledCoordinate(itemHeight_ * ratio));
}

void TCustomListBox::MeasureItem(void* measureItem)
{
    static_cast<MEASUREITEMSTRUCT*>(measureItem)->itemHeight = static_cast<UINT>(itemHeight_);
}
