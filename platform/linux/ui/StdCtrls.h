// Push buttons.
#pragma once

#include "Controls.h"

class QPushButton;

class TButton : public TControl
{
    Q_OBJECT

public:
    explicit TButton(QWidget* parent);

    AnsiString Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption) noexcept;

    // Presses the button as a click, Space or Enter on it does.
    void Click();

    TNotifyEvent* EventNamed(const std::string& name) override;

    TNotifyEvent OnClick;

private:
    QPushButton* button_;
    AnsiString caption_;
};
