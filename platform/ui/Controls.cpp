/*
 * The base of the visual controls: a QWidget whose position, size, font and events can be set one
 * property at a time. A derived control hands its inner Qt widget to Embed, runs work through
 * Dispatch and reports changes through Fire.
 */
#include "Controls.h"

#include "Forms.h"

#include <QColor>
#include <QPalette>
#include <QVBoxLayout>
#include <cmath>

TControl::TControl(QWidget* parent) : QWidget(parent), font_(new TFont(this))
{
    // Until a description sets a font of its own, a control shows its form's.
    connect(font_, &TFont::Changed, this, &TControl::UseOwnFont);
}

void TControl::SetLeft(int left)
{
    move(left, y());
}

void TControl::SetTop(int top)
{
    move(x(), top);
}

void TControl::SetWidth(int width)
{
    resize(width, height());
}

void TControl::SetHeight(int height)
{
    resize(width(), height);
}

// The base has no events to bind; derived controls answer for their own names.
TNotifyEvent* TControl::EventNamed(const std::string&)
{
    return nullptr;
}

void TControl::ScaleBy(double ratio)
{
    auto scaled = [ratio](int v) { return static_cast<int>(std::lround(v * ratio)); };
    setGeometry(scaled(x()), scaled(y()), scaled(width()), scaled(height()));
}

void TControl::Embed(QWidget* inner)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inner);
    // Focus given to the control goes on to the inner widget, which handles the keys.
    setFocusProxy(inner);
}

void TControl::Dispatch(const std::function<void()>& work)
{
    Application->Dispatch(work);
}

void TControl::Fire(const TNotifyEvent& event)
{
    // Calling an empty std::function would throw, and an event without a handler is normal.
    if (event)
        event(this);
}

void TControl::UseOwnFont()
{
    setFont(font_->ToQFont());
    if (font_->Color() != clWindowText) {
        // The class library keeps colours as 0x00BBGGRR.
        const int c = font_->Color();
        // Red sits in the low byte, so 0x000000FF gives pure red.
        QColor color(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        QPalette p = palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(role, color);
        setPalette(p);
    }
}
