#include "message_box.h"

#include "pictures.h"
#include "window_manager_hints.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpacerItem>

namespace {

// Beside its title a title bar holds the window's icon and the close box,
// with margins between them; desktops make each a square of about twice
// the caption's text height. This is that room with some to spare, in text
// heights, so that no desktop has to shorten the title.
constexpr int kTitleBarRoom = 8;
constexpr int kIconSize = 32;

// A caption as it reads: "&OK" is "OK", "&&" a single "&".
QString WithoutMnemonics(const QString& caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain;
}

// A caption that underlines no letter: a desktop theme's "&OK" is "OK",
// while "&&", a written "&", stays.
QString WithoutAccelerator(const QString& caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&')
            continue;
        plain += caption[i];
        if (caption[i] == '&')
            plain += caption[++i];
    }
    return plain;
}

}  // namespace

MessageBox::MessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent)
    : QMessageBox(icon, title, text, Ok, parent)
{
    // Before the hints: QMessageBox's modality resets its window flags.
    setWindowModality(Qt::ApplicationModal);
    // Exactly these hints, marked as such: a platform may add its defaults
    // otherwise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setTextFormat(Qt::PlainText);  // a folder name is text, never markup
    ShowStopSign();
    // Some desktops' styles put pictures on standard buttons, and some
    // themes give them an accelerator; the platform's carry the caption alone.
    for (QAbstractButton* button : buttons()) {
        button->setIcon({});
        button->setText(WithoutAccelerator(button->text()));
    }
    MakeRoomForTitle();
}

void MessageBox::ShowStopSign()
{
    // The box's own label for its picture, which it fills from the style.
    auto* picture = findChild<QLabel*>("qt_msgboxex_icon_label");
    if (icon() == Critical && picture)
        picture->setPixmap(pictures::Stop(qRound(kIconSize * logicalDpiY() / 96.0), devicePixelRatioF()));
}

void MessageBox::changeEvent(QEvent* event)
{
    // A change of style makes the box take its picture from the style again.
    QMessageBox::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        ShowStopSign();
}

void MessageBox::showEvent(QShowEvent* event)
{
    // Sized by now, and not yet mapped: what the window manager reads first.
    QMessageBox::showEvent(event);
    AskForCloseBoxOnly(*this);
}

QString MessageBox::CopiedText() const
{
    const QString rule = "---------------------------\n";
    QString captions;
    for (QAbstractButton* button : buttons())
        captions += WithoutMnemonics(button->text()) + "   ";
    return rule + windowTitle() + "\n" + rule + text() + "\n" + rule + captions + "\n" + rule;
}

void MessageBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(CopiedText());
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void MessageBox::MakeRoomForTitle()
{
    // Qt sizes a message box to its own layout, so the room goes in there:
    // a row of its own across the whole box.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int needed = metrics.horizontalAdvance(windowTitle()) + kTitleBarRoom * metrics.height();
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(needed - margins.left() - margins.right(), 0, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}
