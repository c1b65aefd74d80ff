/*
 * Watches a widget's events and turns the press of a listed key into the Pressed signal; returning
 * true ends that press before the widget handles it.
 */
#include "key_press_signal.h"

#include <QKeyEvent>
#include <algorithm>

KeyPressSignal::KeyPressSignal(QWidget* widget, std::vector<int> keys) : QObject(widget), keys_(std::move(keys))
{
    widget->installEventFilter(this);
}

bool KeyPressSignal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress &&
        std::ranges::find(keys_, static_cast<QKeyEvent*>(event)->key()) != keys_.end()) {
        Q_EMIT Pressed();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
