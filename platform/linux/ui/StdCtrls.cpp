#include "StdCtrls.h"

#include <QPushButton>

TButton::TButton(QWidget* parent) : TControl(parent), button_(new QPushButton(this))
{
    Embed(button_);
    // Enter presses the button that has the focus, and only that one: no
    // button is the window's default.
    button_->setAutoDefault(true);
    RunOnSignal(button_, &QPushButton::clicked, [this] { Click(); });
}

void TButton::SetCaption(const AnsiString& caption) noexcept
{
    caption_ = caption;
    button_->setText(DisplayText(caption));
}

void TButton::Click()
{
    Fire(OnClick);
}

TNotifyEvent* TButton::EventNamed(const std::string& name)
{
    return name == "OnClick" ? &OnClick : nullptr;
}
