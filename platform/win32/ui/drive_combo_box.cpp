#include "FileCtrl.h"

#include "drives.h"
#include "folders.h"
#include "row_drawing.h"
#include "win32.h"

#include <algorithm>

namespace {
// Rows of the open list below the box.
constexpr int kListRows = 8;
}  // namespace

TDriveComboBox::TDriveComboBox(TComponent* owner) : TControl(owner)
{
    const std::string current = folders::Current();
    drive_ = NormalDriveLetter(current.empty() ? 'C' : current[0]);
    SetSystemClass("COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_TABSTOP | WS_VSCROLL);
}

void TDriveComboBox::SetDrive(char letter)
{
    letter = NormalDriveLetter(letter);
    if (letter == drive_)
        return;
    if (std::none_of(rows_.begin(), rows_.end(), [letter](const Row& row) { return row.letter == letter; }))
        return;
    drive_ = letter;
    // A drive that has gone was kept only while it was shown.
    ShowRows();
    Fire(OnChange);
}

void TDriveComboBox::DrivesChanged()
{
    if (IsLoaded())
        ShowRows();
}

TDriveComboBox::Row TDriveComboBox::UnreadRow(char letter)
{
    return {letter, DriveType::Fixed, {ShownDriveLetter(letter), ':'}, false};
}

void TDriveComboBox::Read(Row& row)
{
    const ::Drive drive = SystemDrive(row.letter);
    row.type = drive.type;
    if (!drive.label.empty())
        row.text += " [" + drive.label + "]";
    row.read = true;
}

void TDriveComboBox::ShowRows()
{
    // Only the drive shown is asked of its kind and label now; the others
    // when the list opens, or when a row of theirs is drawn first.
    std::vector<Row> rows;
    for (char letter : SystemDriveLetters())
        rows.push_back(UnreadRow(letter));
    // The drive shown stays, also once it has gone, until another is shown.
    auto wasShown = std::find_if(rows_.begin(), rows_.end(), [this](const Row& row) { return row.letter == drive_; });
    auto shown = std::find_if(rows.begin(), rows.end(), [this](const Row& row) { return row.letter == drive_; });
    if (shown == rows.end()) {
        Row kept = wasShown != rows_.end() ? *wasShown : UnreadRow(drive_);
        kept.read = true;  // a drive that has gone has nothing more to tell
        rows.insert(std::find_if(rows.begin(), rows.end(), [this](const Row& row) { return row.letter > drive_; }),
                    kept);
    } else {
        Read(*shown);
    }
    rows_ = std::move(rows);
    FillBox();
}

void TDriveComboBox::ReadEveryRow()
{
    bool changed = false;
    for (Row& row : rows_)
        if (!row.read) {
            Read(row);
            changed = true;
        }
    if (changed)
        FillBox();
}

void TDriveComboBox::FillBox()
{
    SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
    SendMessageA(Handle(), CB_RESETCONTENT, 0, 0);
    for (size_t index = 0; index < rows_.size(); ++index) {
        SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rows_[index].text.c_str()));
        if (rows_[index].letter == drive_)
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

void TDriveComboBox::Loaded()
{
    TControl::Loaded();
    ShowRows();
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
    // Told before the list shows.
    if (code == CBN_DROPDOWN)
        ReadEveryRow();
    if (code != CBN_SELCHANGE)
        return;
    const LRESULT index = SendMessageA(Handle(), CB_GETCURSEL, 0, 0);
    if (index >= 0 && static_cast<size_t>(index) < rows_.size())
        SetDrive(rows_[static_cast<size_t>(index)].letter);
}

void TDriveComboBox::DrawItem(const void* drawItem)
{
    const auto& item = *static_cast<const DRAWITEMSTRUCT*>(drawItem);
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= rows_.size())
        return;
    Row& row = rows_[item.itemID];
    if (!row.read)
        Read(row);
    DrawRow(item, PictureOf(row.type), 0, row.text);
}

void TDriveComboBox::MeasureItem(void* measureItem)
{
    static_cast<MEASUREITEMSTRUCT*>(measureItem)->itemHeight = static_cast<UINT>(rowHeight_);
}
