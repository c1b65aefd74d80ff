#include "Forms.h"

#include "form_layout.h"
#include "window_procedure.h"

#include <dbt.h>

namespace {
// Child ids start above those the dialog manager sends for Enter and Escape.
constexpr int kFirstChildId = 100;
}  // namespace

TForm::TForm(TComponent* Owner) : TControl(Owner)
{
    // Replaces the handler TControl installed, so that controls showing the form's font change
    // with it. Those with a font of their own keep it, as ApplyFont chooses for each.
    Font()->OnChange = [this] {
        ApplyFont();
        for (TControl* control : Controls())
            control->ApplyFont();
    };
}

TForm::~TForm()
{
    // The components' windows go before the form's.
    DestroyComponents();
}

void TForm::HandleNeeded()
{
    if (Handle())
        return;
    const char* className = Published().className;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    if (!GetClassInfoA(instance, className, &windowClass)) {
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = DispatchingProcedure;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIconA(instance, "MAINICON");
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = className;
        if (!RegisterClassA(&windowClass))
            throw Exception(AnsiString("Error registering window class ") + className);
    }
    // Owned by the application's window, which carries the task-bar
    // button: the form has none of its own.
    HWND owner = nullptr;
    if (TApplication* application = OwningApplication(this)) {
        application->HandleNeeded();
        owner = application->Handle();
    }
    HWND window = CreateWindowExA(0, className, caption_.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, Left(), Top(),
                                  Width(), Height(), owner, nullptr, instance, this);
    if (!window)
        throw Exception(AnsiString("Error creating window of class ") + className + ": error " +
                        std::to_string(GetLastError()));
    Adopt(window);
}

void TForm::SetCaption(const AnsiString& caption)
{
    caption_ = caption;
    if (Handle())
        SetWindowTextA(Handle(), caption_.c_str());
}

std::vector<TControl*> TForm::Controls() const
{
    std::vector<TControl*> controls;
    // Only directly owned components are listed, in the order the owner keeps them; those that are
    // not controls are skipped.
    for (TComponent* component : Components())
        if (auto* control = dynamic_cast<TControl*>(component))
            controls.push_back(control);
    return controls;
}

int TForm::ChildId(TControl& child)
{
    // Ids follow the number of children: the first gets 100, the second 101. Removing an entry
    // from children_ would make a later id collide with one in use.
    const int id = kFirstChildId + static_cast<int>(children_.size());
    children_[id] = &child;
    return id;
}

TControl* TForm::ChildWithId(int id) const
{
    auto child = children_.find(id);
    return child == children_.end() ? nullptr : child->second;
}

void TForm::Loaded()
{
    HandleNeeded();  // a form without components
    TControl::Loaded();
    HDC screen = GetDC(nullptr);
    const int screenPpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    ScaleForScreen(*this, screenPpi);
    const std::vector<TControl*> controls = InTabOrder(*this);
    // The dialog manager's Tab follows the order of the windows; they are
    // made in the description's order, which is most often the tab order.
    HWND previous = nullptr;
    for (TControl* control : controls) {
        if (GetWindow(control->Handle(), GW_HWNDPREV) != previous)
            SetWindowPos(control->Handle(), previous ? previous : HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control->Handle();
    }
    focused_ = controls.empty() ? nullptr : controls.front();
}

void TForm::SetClientSize(int width, int height)
{
    // The system's frame at this resolution goes around the client area.
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, GetWindowLongA(Handle(), GWL_STYLE), FALSE, GetWindowLongA(Handle(), GWL_EXSTYLE));
    SetWidth(outer.right - outer.left);
    SetHeight(outer.bottom - outer.top);
}

std::intptr_t TForm::WindowProc(const WindowMessage& message)
{
    const HWND window = Handle();
    const WPARAM wParam = message.wParam;  // as the message crackers take them
    const LPARAM lParam = message.lParam;
    switch (message.id) {
        HANDLE_MSG(window, WM_COMMAND, [this](HWND, int id, HWND child, UINT code) { OnCommand(id, child, code); });
    case WM_DRAWITEM: {
        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
        if (TControl* child = ChildWithId(static_cast<int>(draw->CtlID))) {
            child->DrawItem(draw);
            return TRUE;
        }
        break;
    }
    case WM_MEASUREITEM: {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
        if (TControl* child = ChildWithId(static_cast<int>(measure->CtlID))) {
            child->MeasureItem(measure);
            return TRUE;
        }
        break;
    }
    case WM_DEVICECHANGE:
        // Volumes and media that come and go: each control that lists drives follows.
        if (message.wParam == DBT_DEVICEARRIVAL || message.wParam == DBT_DEVICEREMOVECOMPLETE) {
            const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(message.lParam);
            if (header && header->dbch_devicetype == DBT_DEVTYP_VOLUME)
                for (TControl* control : Controls())
                    control->DrivesChanged();
        }
        return TRUE;
    case WM_ACTIVATE:
        // The focus leaves with the window and comes back to where it was.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (TControl* focused = FocusedControl())
                focused_ = focused;
        } else if (focused_ && focused_->Handle() && !HIWORD(wParam)) {
            SetFocus(focused_->Handle());
        }
        return 0;
    case WM_SYSCOMMAND:
        // The main form's minimise box minimises the application, whose
        // button stays in the task bar.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && IsMainForm()) {
            OwningApplication(this)->Minimize();
            return 0;
        }
        break;
    case WM_CLOSE:
        // The main form's close ends the loop; the application destroys it.
        ShowWindow(window, SW_HIDE);
        if (IsMainForm())
            OwningApplication(this)->MainFormClosed();
        return 0;
    }
    return TControl::WindowProc(message);
}

void TForm::OnCommand(int id, HWND child, unsigned code)
{
    if (!child && id == IDOK) {
        // Enter, which the dialog manager reports as IDOK: the control that
        // has the focus acts on it.
        if (TControl* focused = FocusedControl())
            focused->EnterPressed();
        return;
    }
    if (TControl* control = ChildWithId(id))
        control->Notified(code);
}

bool TForm::IsMainForm() const
{
    const TApplication* application = OwningApplication(this);
    return application && application->MainForm() == this;
}

TControl* TForm::FocusedControl() const
{
    HWND focus = GetFocus();
    for (TControl* control : Controls())
        if (control->Handle() == focus)
            return control;
    return nullptr;
}
