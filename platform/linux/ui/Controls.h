// The base of every visible component: position, size, tab order, font.
#pragma once

#include "Classes.h"
#include "Graphics.h"

#include <concepts>

// A position or size as a widget can hold it: Qt's geometry arithmetic
// overflows near the ends of the int range.
int WidgetCoordinate(long long value);
// A scaled position or size, rounded to the nearest pixel.
int ScaledCoordinate(double value);

class TControl : public QWidget
{
    Q_OBJECT

public:
    explicit TControl(QWidget* parent);

    // The name the form description gave the component.
    AnsiString Name() const { return objectName().toStdString(); }
    void SetName(const AnsiString& name) { setObjectName(QString::fromStdString(name)); }

    // The form reader checks a value in full before it calls a setter: none
    // of them throws, here or in a derived class.
    virtual int Left() const { return x(); }
    virtual void SetLeft(int left) noexcept;
    virtual int Top() const { return y(); }
    virtual void SetTop(int top) noexcept;
    virtual int Width() const { return width(); }
    virtual void SetWidth(int width) noexcept;
    virtual int Height() const { return height(); }
    virtual void SetHeight(int height) noexcept;
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int tabOrder) noexcept { tabOrder_ = tabOrder; }
    TFont* Font() const { return font_; }

    // The event of that name ("OnClick"), or null when there is none.
    virtual TNotifyEvent* EventNamed(const std::string& name);

    // Called once the form description has set every property.
    virtual void Loaded() {}

    // Multiplies positions, sizes and row heights, for a screen whose pixels
    // per inch differ from the designed ones.
    virtual void ScaleBy(double ratio);

protected:
    // Makes the Qt widget that does the work fill the control and take its focus.
    void Embed(QWidget* inner);
    // The one way from a Qt signal to component code: when the sender
    // signals, work runs with the signal's arguments through the application
    // that created the control's form, which shows what it throws, so no
    // exception ever reaches Qt.
    template <typename Sender, typename Signal, typename Work>
    void RunOnSignal(Sender* sender, Signal signal, Work work)
    {
        // Constrained, so that Qt passes only the arguments the work takes.
        connect(sender, signal, this,
                [this, work = std::move(work)]<typename... Arguments>(const Arguments&... arguments)
                    requires std::invocable<const Work&, const Arguments&...>
                { Dispatch([&] { work(arguments...); }); });
    }
    // Calls an event's handler if one is bound.
    void Fire(const TNotifyEvent& event);
    // Font changes reach every child that has no font of its own.
    void UseOwnFont();

private:
    void Dispatch(const std::function<void()>& work);

    TFont* font_;
    int tabOrder_ = -1;
};
