#include "FileCtrl.h"

#include "row_drawing.h"
#include "shown_machine.h"
#include "win32.h"

#include <algorithm>

namespace {
// Rows of the open list below the box.
constexpr int kListRows = 8;
}  // namespace

TDriveComboBox::TDriveComboBox(TComponent* owner)
    : TControl(owner), rows_(ShownMachine(owner), {LabelText::Bytes::CodePage})
{
    SetSystemClass("COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_TABSTOP | WS_VSCROLL);
}

void TDriveComboBox::SetDrive(char letter)
{
    if (!rows_.SetDrive(letter))
        return;
    FillBox();
    Fire(OnChange);
}

void TDriveComboBox::DrivesChanged()
{
    if (!IsLoaded())
        return;
    rows_.Follow();
    FillBox();
}

void TDriveComboBox::FillBox()
{
    const std::vector<DriveRows::Row>& rows = rows_.Rows();
    SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
    SendMessageA(Handle(), CB_RESETCONTENT, 0, 0);
    for (size_t index = 0; index < rows.size(); ++index) {
        SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rows[index].text.c_str()));
        if (rows[index].letter == rows_.Drive())
            SendMessageA(Handle(), CB_SETCURSEL, index, 0);
    }
    SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TDriveComboBox::SetHeight(int height)
{
    TControl::SetHeight(height);
    if (IsLoaded())
        FitHeight();
}

void TDriveComboBox::ScaleBy(double ratio)
{
    // The form's font has grown before: the system has set the field's
    // height for it, and the rows of the open list keep theirs.
    TControl::ScaleBy(ratio);
    if (IsLoaded())
        FitHeight();
}

void TDriveComboBox::Loaded()
{
    TControl::Loaded();
    rows_.Show();
    FillBox();
    // The font may have changed the field's height.
    FitHeight();
}

void TDriveComboBox::FitHeight()
{
    // The closed box is as high as the description says. What the field's
    // height adds to it is the system's (its frame, its padding), so the
    // field is set, the box measured, and the field corrected.
    auto closedHeight = [this] {
        RECT outer{};
        GetWindowRect(Handle(), &outer);
        return static_cast<int>(outer.bottom - outer.top);
    };
    for (int attempt = 0; attempt < 3 && closedHeight() != Height(); ++attempt) {
        const int field = static_cast<int>(SendMessageA(Handle(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
        const int wanted = std::max(1, std::min(field + Height() - closedHeight(), 255));
        if (wanted == field)
            break;
        SendMessageA(Handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), wanted);
        // A system that keeps a least height of its own (Wine does, for the
        // font) would refuse the same height again.
        if (SendMessageA(Handle(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0) != wanted)
            break;
    }
    // The rows of the open list are as high as the field.
    rowHeight_ = static_cast<int>(SendMessageA(Handle(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    SendMessageA(Handle(), CB_SETITEMHEIGHT, 0, rowHeight_);
}

int TDriveComboBox::WindowHeight() const
{
    // That of the box with its list open.
    return Height() * (kListRows + 1);
}

TNotifyEvent* TDriveComboBox::EventNamed(const std::string& name)
{
    return name == "OnChange" ? &OnChange : nullptr;
}

void TDriveComboBox::Notified(unsigned code)
{
    // Told before the list shows. The form hears of the volumes whose
    // coming and going the system broadcasts (Windows does, Wine does
    // not): the box looks at the letters itself too, one call.
    if (code == CBN_DROPDOWN) {
        const bool changed = rows_.ShowIfLettersChanged();
        if (rows_.ReadEveryRow() || changed)
            FillBox();
    }
    if (code != CBN_SELCHANGE)
        return;
    const LRESULT index = SendMessageA(Handle(), CB_GETCURSEL, 0, 0);
    if (index >= 0 && static_cast<size_t>(index) < rows_.Rows().size())
        SetDrive(rows_.Rows()[static_cast<size_t>(index)].letter);
}

void TDriveComboBox::DrawItem(const void* drawItem)
{
    const auto& item = *static_cast<const DRAWITEMSTRUCT*>(drawItem);
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= rows_.Rows().size())
        return;
    rows_.Read(item.itemID);
    const DriveRows::Row& row = rows_.Rows()[item.itemID];
    DrawRow(item, PictureOf(row.type), 0, row.text);
}

void TDriveComboBox::MeasureItem(void* measureItem)
{
    static_cast<MEASUREITEMSTRUCT*>(measureItem)->itemHeight = static_cast<UINT>(rowHeight_);
}
