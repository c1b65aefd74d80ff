#include "first_frame.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {

// A window paints when it is first exposed, and the work is queued behind
// that paint.
class FirstExposure : public QObject
{
public:
    FirstExposure(QGuiApplication& qt, std::function<void()> work) : QObject(&qt), work_(std::move(work))
    {
        qt.installEventFilter(this);
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && object->isWindowType() && static_cast<QWindow*>(object)->isExposed()) {
            QTimer::singleShot(0, parent(), std::move(work_));
            parent()->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> work_;
};

}  // namespace

void AfterFirstFrame(QGuiApplication& qt, std::function<void()> work)
{
    new FirstExposure(qt, std::move(work));
}
