// Presses of chosen keys on a widget, as a signal, so that component code
// reaches them the one way it reaches any signal.
#pragma once

#include <QObject>
#include <QWidget>
#include <vector>

class KeyPressSignal : public QObject
{
    Q_OBJECT

public:
    // Watches the widget, whose child it becomes; the keys it signals go
    // no further.
    KeyPressSignal(QWidget* widget, std::vector<int> keys);

Q_SIGNALS:
    void Pressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<int> keys_;
};
