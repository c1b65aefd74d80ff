/*
 * A top-level window laid out from a design made at a fixed resolution. The property setters take
 * outer sizes, frame included, and convert them to Qt's client sizes. Loaded comes after the
 * properties are set: it scales the font and layout to the screen, then chains the tab order.
 * Closing the window is announced through Closed.
 */
#include "Forms.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

TForm::TForm(TComponent* Owner) : TControl(Owner)
{
    setWindowFlag(Qt::Window);
    // Closing only hides the form; whoever owns the object still deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void TForm::SetLeft(int left)
{
    // Left and top arrive separately, so each is remembered and a move uses both instead of the
    // window's current position.
    left_ = left;
    move(left_, top_);
}

void TForm::SetTop(int top)
{
    top_ = top;
    move(left_, top_);
}

void TForm::SetWidth(int width)
{
    // The frame takes its border on both sides; a width smaller than that gives 0, not a negative
    // size.
    resize(std::max(0, width - 2 * kFrameBorder), height());
}

void TForm::SetHeight(int height)
{
    resize(width(), std::max(0, height - 2 * kFrameBorder - kFrameCaption));
}

void TForm::SetCaption(const AnsiString& caption)
{
    caption_ = caption;
    setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void TForm::Loaded()
{
    std::vector<TControl*> controls;
    for (QObject* child : children())
        if (auto* control = qobject_cast<TControl*>(child))
            controls.push_back(control);

    // Designed at PixelsPerInch: the font grows with the screen, then the
    // layout grows as the font's text height did.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenPpi = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
    // The zero checks guard the two divisions below.
    if (screenPpi != pixelsPerInch_ && pixelsPerInch_ > 0 && textHeight_ > 0) {
        // From 96 to 120 pixels per inch, a height of -11 becomes -14.
        Font()->SetHeight(static_cast<int>(std::lround(Font()->Height() * double(screenPpi) / pixelsPerInch_)));
        const int newTextHeight = QFontMetrics(Font()->ToQFont()).height();
        // Must follow the font change, as it measures the new font. A text height going from 13 to
        // 16 makes a 200 pixel wide control 246 wide.
        const double ratio = double(newTextHeight) / textHeight_;
        for (TControl* control : controls)
            control->ScaleBy(ratio);
        resize(static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)));
        // The new values become the design values, so a further call on the same screen does not
        // scale again.
        textHeight_ = newTextHeight;
        pixelsPerInch_ = screenPpi;
    }

    // Stable, so controls with equal tab order keep their order as children.
    std::stable_sort(controls.begin(), controls.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (size_t i = 1; i < controls.size(); ++i)
        setTabOrder(controls[i - 1], controls[i]);
    if (!controls.empty())
        controls.front()->setFocus();
}

void TForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    Q_EMIT Closed();
}
