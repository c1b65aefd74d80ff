// The base of every visible component: a window of the system's, with its
// position, size, tab order and font.
#pragma once

#include "Classes.h"
#include "Graphics.h"

#include <cstdint>
#include <memory>

struct HWND__;
using WindowHandle = HWND__*;

// A window message as the system delivers it.
struct WindowMessage
{
    unsigned id;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

class TForm;

class TControl : public TComponent
{
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    virtual int Left() const { return left_; }
    virtual void SetLeft(int left);
    virtual int Top() const { return top_; }
    virtual void SetTop(int top);
    virtual int Width() const { return width_; }
    virtual void SetWidth(int width);
    virtual int Height() const { return height_; }
    virtual void SetHeight(int height);
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int tabOrder) { tabOrder_ = tabOrder; }
    TFont* Font() const { return font_.get(); }

    WindowHandle Handle() const { return handle_; }
    // The form the control sits on: itself for a form.
    TForm* Form() const;

    // The event of that name ("OnClick"), or null when there is none.
    virtual TNotifyEvent* EventNamed(const std::string& name);

    // Called once the form description has set every property. A child's
    // window is made only then, at the position and size set, and takes the
    // font (a form's window is made before its components, once its own
    // properties are read). Each move of a window is a trip to the system's
    // window manager: none is made for each property.
    virtual void Loaded();
    bool IsLoaded() const { return loaded_; }

    // Multiplies positions, sizes and row heights, for a screen whose pixels
    // per inch differ from the designed ones.
    virtual void ScaleBy(double ratio);

    // The control's own handling of a message (its window procedure),
    // reached only through the dispatcher, which catches what it throws.
    virtual std::intptr_t WindowProc(const WindowMessage& message);

    // What the parent hears of the control, passed on to it: a command
    // (BN_CLICKED, LBN_DBLCLK, CBN_SELCHANGE), a row to draw or measure.
    virtual void Notified(unsigned code) { (void)code; }
    virtual void DrawItem(const void* drawItem) { (void)drawItem; }
    virtual void MeasureItem(void* measureItem) { (void)measureItem; }

    // What the form tells every control it holds; each kind that cares
    // answers, and the form names none of them. The system's drives or
    // their media came or went:
    virtual void DrivesChanged() {}
    // Enter pressed while the control has the focus, the dialog's default
    // action:
    virtual void EnterPressed() {}

protected:
    // The control's window, made when it is loaded: a child of the form, of
    // a system class ("BUTTON", "LISTBOX", ...) whose procedure the
    // control's replaces.
    void SetSystemClass(const char* systemClass, unsigned long style, unsigned long extendedStyle = 0);
    // Adopts a window made by the caller, whose procedure already is the
    // dispatcher's (a form's).
    void Adopt(WindowHandle handle);
    // The system's handling of the message, for what the control leaves.
    std::intptr_t CallDefault(const WindowMessage& message);
    // Calls an event's handler if one is bound.
    void Fire(const TNotifyEvent& event);
    // Moves the window to the control's position and size, once it is loaded.
    void ApplyBounds();
    // The window's height: the control's, unless the system's window holds more.
    virtual int WindowHeight() const { return height_; }
    // The font the control shows: its own once set, else its form's.
    void ApplyFont();

private:
    friend class TForm;
    friend class WindowDispatch;  // names a form's window while it is made
    void SetBoundsFields(int left, int top, int width, int height);
    void CreateChild();

    std::unique_ptr<TFont> font_;
    WindowHandle handle_ = nullptr;
    void* systemProcedure_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int tabOrder_ = -1;
    bool loaded_ = false;
    const char* systemClass_ = nullptr;
    unsigned long style_ = 0, extendedStyle_ = 0;
};

// A position or size as a window can hold it.
int WindowCoordinate(long long value);
// A scaled position or size, rounded to the nearest pixel.
int ScaledCoordinate(double value);
