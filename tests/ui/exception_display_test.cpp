/*
 * Has TApplication show an exception and checks the message box that comes up: its width, window
 * hints, button, stop sign and the text it copies. ShowException blocks while the box is open, so
 * InspectBox starts a timer beforehand that finds the box from within its event loop, passes it to
 * the test's checks and then clicks OK. Tests of a desktop's style set it for the whole
 * application before the call and put the former one back afterwards, as the other tests share the
 * application.
 */
#include "Forms.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Shows the exception display for the message under the title, and
// inspects the box while it is up; then answers it with OK.
void InspectBox(const AnsiString& title, const AnsiString& message, const std::function<void(QMessageBox&)>& inspect)
{
    TApplication application(*qApp, "/usr/bin/win98cd");
    application.Title = title;
    bool inspected = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Until the box is up there is no active modal widget, or it is not visible yet; the next
        // timeout looks again.
        if (!box || !box->isVisible())
            return;
        // Stopped before the checks, since a check that handles events could otherwise let the
        // timer fire again and inspect the box twice.
        poll.stop();
        inspect(*box);
        inspected = true;
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(0);
    const Exception exception(message);
    application.ShowException(&exception);
    // Reached without an inspection if ShowException returned and no box was ever found.
    EXPECT_TRUE(inspected) << "no box came up";
}

TEST(ExceptionDisplay, BoxIsWideEnoughForItsWholeTitle)
{
    // Beside the text a title bar holds the window's icon and its close box.
    for (const AnsiString title : {"win98cd", "A title that is much longer than the message under it"}) {
        SCOPED_TRACE(title);
        // The message is kept short, so with the long title the text alone would not make the box
        // wide enough.
        InspectBox(title, "I/O error 3", [&](QMessageBox& box) {
            QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
            titleFont.setBold(true);
            const QFontMetrics metrics(titleFont);
            // Four times the height of the title's font is the room allowed for the icon and the
            // close box.
            EXPECT_GE(box.width(), metrics.horizontalAdvance(box.windowTitle()) + 4 * metrics.height());
        });
    }
}

TEST(ExceptionDisplay, BoxHasOnlyACloseBox)
{
    InspectBox("win98cd", "I/O error 3", [](QMessageBox& box) {
        const Qt::WindowFlags flags = box.windowFlags();
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << "hints as given, no platform defaults added";
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    });
}

// A desktop style that puts pictures on a dialog's standard buttons.
class PicturesOnButtons : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        // The hint is a yes or no question, and 1 answers yes: a button box asking it would add
        // pictures.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

TEST(ExceptionDisplay, BoxButtonsCarryTheirCaptionAlone)
{
    // The name is kept rather than the pointer, because setStyle deletes the application's former
    // style.
    const QString before = QApplication::style()->name();
    QApplication::setStyle(new PicturesOnButtons);
    InspectBox("win98cd", "I/O error 3", [](QMessageBox& box) {
        ASSERT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.buttons().front()->text(), "OK");
        EXPECT_TRUE(box.buttons().front()->icon().isNull());
    });
    QApplication::setStyle(before);
}

// A desktop style whose error sign is another picture, as a desktop's icon
// theme gives a "no entry" sign.
class OtherErrorSign : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which != SP_MessageBoxCritical)
            return QProxyStyle::standardIcon(which, option, widget);
        QPixmap square(32, 32);
        // Plain blue has no red in it and is not white, so this picture would fail the colour
        // checks if the box used it.
        square.fill(Qt::blue);
        return QIcon(square);
    }
};

TEST(ExceptionDisplay, BoxShowsTheStopSignWhateverTheDesktopGives)
{
    const QString before = QApplication::style()->name();
    QApplication::setStyle(new OtherErrorSign);
    InspectBox("win98cd", "I/O error 3", [](QMessageBox& box) {
        const QImage sign = box.iconPixmap().toImage();
        // The image is measured in device pixels: at a ratio of 2 it is 64 by 64, which still
        // counts as 32 by 32.
        ASSERT_EQ(sign.size() / sign.devicePixelRatio(), QSize(32, 32));
        const qreal at = sign.devicePixelRatio();
        // Takes a point of the 32 by 32 sign and scales it to the image, so at a ratio of 2 the
        // point 16,5 is read at 32,10.
        auto colour = [&](int x, int y) { return sign.pixelColor(qRound(x * at), qRound(y * at)); };
        // Red around a white cross.
        for (const QPoint red : {QPoint(16, 5), QPoint(5, 16), QPoint(27, 16), QPoint(16, 27)}) {
            SCOPED_TRACE(testing::Message() << red.x() << "," << red.y());
            EXPECT_GT(colour(red.x(), red.y()).red(), 180);
            EXPECT_LT(colour(red.x(), red.y()).green(), 60);
        }
        // The centre and one point on each arm of the cross.
        for (const QPoint white : {QPoint(16, 16), QPoint(12, 12), QPoint(20, 12), QPoint(12, 20), QPoint(20, 20)}) {
            SCOPED_TRACE(testing::Message() << white.x() << "," << white.y());
            EXPECT_EQ(colour(white.x(), white.y()), QColor(Qt::white));
        }
    });
    QApplication::setStyle(before);
}

TEST(ExceptionDisplay, CtrlCCopiesTheBoxAsThePlatformDoes)
{
    // A known text goes in first, so that something left from earlier cannot pass for the copy.
    QApplication::clipboard()->setText("before");
    InspectBox("win98cd", "I/O error 3", [](QMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        // The message was given without a full stop and is copied with one, as the box shows it.
        // The button's caption is followed by three spaces.
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
                  "---------------------------\n"
                  "win98cd\n"
                  "---------------------------\n"
                  "I/O error 3.\n"
                  "---------------------------\n"
                  "OK   \n"
                  "---------------------------\n");
    });
}

}  // namespace
