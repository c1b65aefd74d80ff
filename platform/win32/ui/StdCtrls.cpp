#include "StdCtrls.h"

#include "win32.h"

TButton::TButton(TComponent* owner) : TControl(owner)
{
    // Never the window's default: Enter presses the button that has the
    // focus, and only that one.
    SetSystemClass("BUTTON", BS_PUSHBUTTON | WS_TABSTOP);
}

void TButton::SetCaption(const AnsiString& caption)
{
    caption_ = caption;
    if (Handle())
        SetWindowTextA(Handle(), caption_.c_str());
}

void TButton::Loaded()
{
    TControl::Loaded();
    SetWindowTextA(Handle(), caption_.c_str());
}

void TButton::Click()
{
    Fire(OnClick);
}

TNotifyEvent* TButton::EventNamed(const std::string& name)
{
    return name == "OnClick" ? &OnClick : nullptr;
}

void TButton::Notified(unsigned code)
{
    if (code == BN_CLICKED)
        Click();
}
