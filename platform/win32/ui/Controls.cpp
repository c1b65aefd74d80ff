/*
 * Ties a component to a system window and keeps its bounds, font and messages in step with it.
 * SetSystemClass notes what to create, Loaded creates it, and messages then reach WindowProc,
 * which by default hands them to the system class's own procedure. Bounds and font changes are
 * only stored until the control is loaded and has a window. handle_ is null before creation and
 * again after WM_NCDESTROY.
 */
#include "Controls.h"

#include "Forms.h"
#include "window_procedure.h"

#include <algorithm>
#include <cmath>

namespace {
// Windows 98 keeps window coordinates in 16 bits.
constexpr long long kMinCoordinate = -32768, kMaxCoordinate = 32767;
}  // namespace

int WindowCoordinate(long long value)
{
    return static_cast<int>(std::clamp(value, kMinCoordinate, kMaxCoordinate));
}

int ScaledCoordinate(double value)
{
    // Clamped first, so that lround gets a value it can return; halves round away from zero, 10.5
    // to 11 and -10.5 to -11.
    return static_cast<int>(std::lround(std::clamp<double>(value, kMinCoordinate, kMaxCoordinate)));
}

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>())
{
    font_->OnChange = [this] { ApplyFont(); };
}

TControl::~TControl()
{
    if (handle_) {
        HWND window = handle_;
        // Unhooked before DestroyWindow, whose messages would otherwise reach an object with its
        // derived parts already gone.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        if (systemProcedure_)
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProcedure_));
        DestroyWindow(window);
    }
}

TForm* TControl::Form() const
{
    for (const TComponent* component = this; component; component = component->Owner())
        if (auto* form = dynamic_cast<const TForm*>(component))
            return const_cast<TForm*>(form);
    return nullptr;
}

void TControl::SetBoundsFields(int left, int top, int width, int height)
{
    left_ = WindowCoordinate(left);
    top_ = WindowCoordinate(top);
    // A negative size becomes 0, while a negative position stands: -5 is kept as a left but not as
    // a width.
    width_ = std::max(0, WindowCoordinate(width));
    height_ = std::max(0, WindowCoordinate(height));
    ApplyBounds();
}

void TControl::SetLeft(int left)
{
    SetBoundsFields(left, top_, width_, height_);
}

void TControl::SetTop(int top)
{
    SetBoundsFields(left_, top, width_, height_);
}

void TControl::SetWidth(int width)
{
    SetBoundsFields(left_, top_, width, height_);
}

void TControl::SetHeight(int height)
{
    SetBoundsFields(left_, top_, width_, height);
}

void TControl::Loaded()
{
    // Set before ApplyFont, which does nothing while it is false.
    loaded_ = true;
    if (systemClass_ && !handle_)
        CreateChild();
    ApplyFont();
}

void TControl::ApplyBounds()
{
    // The z-order is left alone because the Tab order that TForm::Loaded sets up depends on it.
    if (handle_ && loaded_)
        SetWindowPos(handle_, nullptr, left_, top_, width_, WindowHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
}

TNotifyEvent* TControl::EventNamed(const std::string&)
{
    return nullptr;
}

void TControl::ScaleBy(double ratio)
{
    auto scaled = [ratio](int v) { return ScaledCoordinate(v * ratio); };
    // One call moves the window once, not four times. At a ratio of 1.25, a width of 75 becomes 94
    // (93.75) and a height of 25 becomes 31 (31.25).
    SetBoundsFields(scaled(left_), scaled(top_), scaled(width_), scaled(height_));
}

void TControl::SetSystemClass(const char* systemClass, unsigned long style, unsigned long extendedStyle)
{
    // Only the pointer is kept, so the name must outlive the control's use of it, as a literal
    // does.
    systemClass_ = systemClass;
    style_ = style;
    extendedStyle_ = extendedStyle;
}

void TControl::CreateChild()
{
    TForm* form = Form();
    if (!form)
        throw Exception(AnsiString("A ") + systemClass_ + " control needs a form to sit on");
    // The form's window must exist before a child can be created in it.
    form->HandleNeeded();
    const int id = form->ChildId(*this);
    HWND window = CreateWindowExA(extendedStyle_, systemClass_, "", WS_CHILD | WS_VISIBLE | style_, left_, top_, width_,
                                  WindowHeight(), form->Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  GetModuleHandleA(nullptr), nullptr);
    if (!window)
        throw Exception(AnsiString("Error creating window of class ") + systemClass_);
    handle_ = window;
    // The handle and the user data are in place before the procedure is swapped, so the
    // dispatcher's first message finds both.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    systemProcedure_ = reinterpret_cast<void*>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DispatchingProcedure)));
}

void TControl::Adopt(WindowHandle handle)
{
    handle_ = handle;
    ApplyFont();
}

std::intptr_t TControl::CallDefault(const WindowMessage& message)
{
    // The earlier procedure may be a special handle and not an address, so it must go through
    // CallWindowProcA.
    if (systemProcedure_)
        return CallWindowProcA(reinterpret_cast<WNDPROC>(systemProcedure_), handle_, message.id, message.wParam,
                               message.lParam);
    return DefWindowProcA(handle_, message.id, message.wParam, message.lParam);
}

std::intptr_t TControl::WindowProc(const WindowMessage& message)
{
    // Runs before the clean-up below, since it still needs handle_ for WM_NCDESTROY, the window's
    // last message.
    const std::intptr_t result = CallDefault(message);
    if (message.id == WM_NCDESTROY) {
        // Destroyed by the system with its parent: nothing is left to destroy.
        SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
        handle_ = nullptr;
    }
    return result;
}

void TControl::Fire(const TNotifyEvent& event)
{
    if (event)
        event(this);
}

void TControl::ApplyFont()
{
    if (!handle_ || !loaded_)
        return;
    TForm* form = Form();
    const TFont* font = font_->Set() || !form ? font_.get() : form->Font();
    // The window does not take ownership of the font, so the TFont must keep its handle alive
    // while it is shown.
    SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font->Handle()), TRUE);
}
