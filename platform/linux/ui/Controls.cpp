#include "Controls.h"

#include "Forms.h"

#include <QColor>
#include <QPalette>
#include <QVBoxLayout>
#include <algorithm>

TControl::TControl(QWidget* parent) : QWidget(parent), font_(new TFont(this))
{
    // Until a description sets a font of its own, a control shows its form's.
    connect(font_, &TFont::Changed, this, &TControl::UseOwnFont);
}

int WidgetCoordinate(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

int ScaledCoordinate(double value)
{
    return qRound(std::clamp<double>(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void TControl::SetLeft(int left) noexcept
{
    move(WidgetCoordinate(left), y());
}

void TControl::SetTop(int top) noexcept
{
    move(x(), WidgetCoordinate(top));
}

void TControl::SetWidth(int width) noexcept
{
    resize(WidgetCoordinate(width), height());
}

void TControl::SetHeight(int height) noexcept
{
    resize(width(), WidgetCoordinate(height));
}

TNotifyEvent* TControl::EventNamed(const std::string&)
{
    return nullptr;
}

void TControl::ScaleBy(double ratio)
{
    auto scaled = [ratio](int v) { return ScaledCoordinate(v * ratio); };
    setGeometry(scaled(x()), scaled(y()), scaled(width()), scaled(height()));
}

void TControl::Embed(QWidget* inner)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inner);
    setFocusProxy(inner);
}

void TControl::Dispatch(const std::function<void()>& work)
{
    auto* form = qobject_cast<TForm*>(window());
    if (TApplication* application = form ? form->application_ : nullptr) {
        application->Dispatch(work);
        return;
    }
    // No application to show a failure or end a loop: what the work throws
    // ends the process with its message rather than unwinding into Qt.
    try {
        work();
    } catch (const std::exception& exception) {
        qFatal("%s", exception.what());
    } catch (...) {
        qFatal("component code failed outside an application");
    }
}

void TControl::Fire(const TNotifyEvent& event)
{
    if (event)
        event(this);
}

void TControl::UseOwnFont()
{
    setFont(font_->ToQFont());
    if (font_->Color() != clWindowText) {
        // The class library keeps colours as 0x00BBGGRR.
        const int c = font_->Color();
        QColor color(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        QPalette p = palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(role, color);
        setPalette(p);
    }
}
