// Push buttons.
#pragma once

#include "Controls.h"

class TButton : public TControl
{
public:
    explicit TButton(TComponent* owner);

    AnsiString Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);

    // Presses the button as a click, Space or Enter on it does.
    void Click();

    void Loaded() override;
    TNotifyEvent* EventNamed(const std::string& name) override;
    void Notified(unsigned code) override;
    // Enter on the button presses it, as Space does.
    void EnterPressed() override { Click(); }

    TNotifyEvent OnClick;

private:
    AnsiString caption_;
};
