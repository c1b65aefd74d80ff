// A message box as the platform draws one: application-modal, of a fixed
// size, a title bar with only a close box and room for the whole title, the
// stop sign for an error whatever the desktop's theme, plain buttons, and
// Ctrl+C copying it.
#pragma once

#include <QMessageBox>

class MessageBox : public QMessageBox
{
public:
    MessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent);

    // What Ctrl+C puts on the clipboard: the title, the text and the
    // buttons, each under a rule, as the platform copies a message box.
    QString CopiedText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Widens the box to what a title bar needs to show the title whole.
    void MakeRoomForTitle();
    // An error box shows the platform's stop sign whatever a desktop's
    // theme gives (a "no entry" sign, in some): 32 pixels at 96 per inch.
    void ShowStopSign();
};
