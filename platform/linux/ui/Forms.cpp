/*
 * Turns the whole-window sizes that a description gives into the client sizes Qt resizes, and
 * keeps the wanted position in left_ and top_. Loaded scales the form before KeepOnScreen corrects
 * that position, so the scaled size is what has to fit. Closing only hides the form and emits
 * Closed.
 */
#include "Forms.h"

#include "form_layout.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

TForm::TForm(TComponent* Owner) : TControl(Owner)
{
    setWindowFlag(Qt::Window);
    // The application holds its forms in unique_ptr, so a form that Qt deleted on close would be
    // freed twice.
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
    // Subtracting as long long cannot overflow near the int limits; outer 5 with frame 8 gives -3,
    // raised to 0.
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

std::vector<TControl*> TForm::Controls() const
{
    std::vector<TControl*> controls;
    for (QObject* child : children())
        if (auto* control = qobject_cast<TControl*>(child))
            controls.push_back(control);
    return controls;
}

void TForm::SetClientSize(int width, int height) noexcept
{
    resize(std::max(0, WidgetCoordinate(width)), std::max(0, WidgetCoordinate(height)));
}

void TForm::Loaded()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ScaleForScreen(*this, screen ? qRound(screen->logicalDotsPerInchY()) : 96);
    KeepOnScreen();
    const std::vector<TControl*> controls = InTabOrder(*this);
    // Each call links one neighbouring pair, so the pairs must run from first to last.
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
    // With an area 800 wide starting at 0, a window 300 wide at 600 moves to 500.
    left_ = std::max(area.left(), std::min(left_, area.x() + area.width() - Width()));
    top_ = std::max(area.top(), std::min(top_, area.y() + area.height() - Height()));
    move(left_, top_);
}

void TForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    Q_EMIT Closed();
}
