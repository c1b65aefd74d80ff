/*
 * Gives a form its outer geometry, its caption and its start-up layout. The position is held in
 * left_ and top_, which are passed to move() as a pair, while the size lives in the widget as a
 * client size, converted from the outer one with the frame constants. Loaded() relies on the
 * described properties being set: it scales, then clamps the position using the scaled size, and
 * then chains the tab order and sets the focus.
 */
#include "Forms.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

TForm::TForm(TComponent* Owner) : TControl(Owner)
{
    setWindowFlag(Qt::Window);
    // TApplication owns the form through a unique_ptr, so Qt must not delete it on close as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void TForm::SetLeft(int left) noexcept
{
    left_ = WidgetCoordinate(left);
    move(left_, top_);
}

void TForm::SetTop(int top) noexcept
{
    top_ = WidgetCoordinate(top);
    move(left_, top_);
}

namespace {
// The client extent of an outer one, in a widget's range whatever is given.
int ClientExtent(int outer, int frame)
{
    // Subtracting in long long keeps an outer size near the lowest int from overflowing; one
    // smaller than the frame gives 0.
    return std::max(0, WidgetCoordinate(static_cast<long long>(outer) - frame));
}
}  // namespace

void TForm::SetWidth(int width) noexcept
{
    resize(ClientExtent(width, 2 * kFrameBorder), height());
}

void TForm::SetHeight(int height) noexcept
{
    resize(width(), ClientExtent(height, 2 * kFrameBorder + kFrameCaption));
}

void TForm::SetCaption(const AnsiString& caption) noexcept
{
    caption_ = caption;
    setWindowTitle(DisplayText(caption));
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
    const int screenPpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    if (screenPpi != pixelsPerInch_ && pixelsPerInch_ > 0 && textHeight_ > 0) {
        // Designed at 96 and shown at 120, a height of -11 becomes -13.75 and is rounded to -14,
        // keeping its sign.
        Font()->SetHeight(ScaledCoordinate(Font()->Height() * double(screenPpi) / pixelsPerInch_));
        const int newTextHeight = QFontMetrics(Font()->ToQFont()).height();
        const double ratio = double(newTextHeight) / textHeight_;
        for (TControl* control : controls)
            control->ScaleBy(ratio);
        resize(ScaledCoordinate(width() * ratio), ScaledCoordinate(height() * ratio));
        // With both values updated, a second Loaded() on the same screen would not scale again.
        textHeight_ = newTextHeight;
        pixelsPerInch_ = screenPpi;
    }

    KeepOnScreen();

    // Stable, so controls with equal TabOrder, such as the default -1, keep their child order.
    std::stable_sort(controls.begin(), controls.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (size_t i = 1; i < controls.size(); ++i)
        setTabOrder(controls[i - 1], controls[i]);
    if (!controls.empty())
        controls.front()->setFocus();
}

void TForm::KeepOnScreen()
{
    const QScreen* screen = QGuiApplication::screenAt({left_, top_});
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A window larger than the area keeps its top-left corner, and so the
    // start of its caption, on the screen.
    const QRect area = screen->availableGeometry();
    // The outer max wins: in an area from 0 to 1920, a window 2000 wide gives min(left_, -80),
    // then 0.
    left_ = std::max(area.left(), std::min(left_, area.x() + area.width() - Width()));
    top_ = std::max(area.top(), std::min(top_, area.y() + area.height() - Height()));
    move(left_, top_);
}

void TForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    Q_EMIT Closed();
}
