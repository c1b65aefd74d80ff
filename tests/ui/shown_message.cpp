/*
 * Runs the work under a polling timer that fires inside the message box's own event loop, so the
 * box is read and accepted while the work is still blocked in it.
 */
#include "shown_message.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

std::optional<ShownMessage> AnswerMessage(const std::function<void()>& work)
{
    std::optional<ShownMessage> shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Read before the click closes the box; of several boxes in turn, the last is kept.
        shown = ShownMessage{box->text(), box->windowTitle(), box->icon(), static_cast<int>(box->buttons().size())};
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(0);
    work();
    return shown;
}
