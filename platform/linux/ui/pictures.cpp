/*
 * Paints the drive and folder icons and the stop sign with QPainter. Folder and ForDrive pass a
 * drawing function to Drawn, which runs it once for each pixmap size, and they keep the resulting
 * icon in a local static, so it is painted on first use and shared afterwards. Stop keeps nothing
 * and paints anew for the size and pixel ratio it is given. A QPixmap needs the QGuiApplication,
 * so these functions can be called only once that exists.
 */
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace pictures {
namespace {

// Draws on a 16-unit square, at 16 and 32 pixels for ordinary and dense screens.
QIcon Drawn(const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap pixmap(size, size);
        // A new pixmap's pixels are undefined, so without this the ground around the shape could
        // show garbage.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Maps the 16 units onto the pixmap: at 32 pixels the factor is 2, and the one-unit pen
        // becomes two pixels wide.
        painter.scale(size / 16.0, size / 16.0);
        painter.setPen(QPen(QColor(60, 60, 60), 1));
        draw(painter);
        icon.addPixmap(pixmap);
    }
    return icon;
}

void Box(QPainter& p, const QColor& fill)
{
    // Edges on half units keep the outline sharp: the left edge at 1.5 is stroked from 1 to 2, a
    // whole pixel at size 16.
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 7), 1, 1);
}

}  // namespace

QIcon Folder(bool open)
{
    // Both folder icons are drawn on the first call, whichever of them it asks for.
    static const QIcon closedIcon = Drawn([](QPainter& p) {
        p.setBrush(QColor(230, 190, 80));
        QPainterPath shape;
        shape.moveTo(1.5, 3.5);
        shape.lineTo(6, 3.5);
        shape.lineTo(7.5, 5);
        shape.lineTo(14.5, 5);
        shape.lineTo(14.5, 13.5);
        shape.lineTo(1.5, 13.5);
        shape.closeSubpath();
        p.drawPath(shape);
    });
    static const QIcon openIcon = Drawn([](QPainter& p) {
        p.setBrush(QColor(200, 160, 60));
        p.drawRect(QRectF(1.5, 3.5, 12, 10));
        // The flap goes on after the back and covers its lower part, so the order of the two
        // shapes matters.
        p.setBrush(QColor(250, 215, 110));
        QPainterPath flap;
        flap.moveTo(3.5, 7.5);
        flap.lineTo(15.5, 7.5);
        flap.lineTo(13.5, 13.5);
        flap.lineTo(1.5, 13.5);
        flap.closeSubpath();
        p.drawPath(flap);
    });
    return open ? openIcon : closedIcon;
}

// Each type is drawn when a drive of it is first shown.
QIcon ForDrive(DriveType type)
{
    switch (type) {
    case DriveType::Optical: {
        static const QIcon optical = Drawn([](QPainter& p) {
            p.setBrush(QColor(225, 225, 235));
            p.drawEllipse(QPointF(8, 7), 6.5, 6.5);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(8, 7), 1.5, 1.5);
            // Painted over the disc, which stays visible only above the box's top edge.
            Box(p, QColor(190, 190, 190));
            p.drawLine(QPointF(4, 8.5), QPointF(12, 8.5));
        });
        return optical;
    }
    case DriveType::Removable: {
        static const QIcon removable = Drawn([](QPainter& p) {
            p.setBrush(QColor(70, 110, 200));
            p.drawRoundedRect(QRectF(3.5, 2.5, 9, 11), 1, 1);
            p.setBrush(QColor(230, 230, 230));
            p.drawRect(QRectF(5.5, 2.5, 5, 4));
        });
        return removable;
    }
    case DriveType::Network: {
        static const QIcon network = Drawn([](QPainter& p) {
            Box(p, QColor(190, 190, 190));
            p.drawLine(QPointF(8, 12.5), QPointF(8, 15));
            p.drawLine(QPointF(2, 15), QPointF(14, 15));
        });
        return network;
    }
    case DriveType::Ram: {
        // A memory module: a green board, light enough to show on a dark
        // list, on gold contacts.
        static const QIcon ram = Drawn([](QPainter& p) {
            p.setBrush(QColor(70, 170, 90));
            p.drawRect(QRectF(1.5, 5.5, 13, 6));
            p.save();
            p.setPen(QPen(QColor(215, 175, 60), 1));
            // Gives five contacts, at 3, 5.5, 8, 10.5 and 13.
            for (double x = 3; x < 14; x += 2.5)
                p.drawLine(QPointF(x, 12), QPointF(x, 14));
            p.restore();
        });
        return ram;
    }
    case DriveType::Fixed: break;
    }
    // Reached by Fixed, and by a value outside the enumeration, since the switch has no default.
    static const QIcon fixed = Drawn([](QPainter& p) {
        Box(p, QColor(190, 190, 190));
        p.setBrush(QColor(60, 170, 60));
        p.drawRect(QRectF(11.5, 9.5, 1.5, 1));
    });
    return fixed;
}

QPixmap Stop(int size, qreal pixelRatio)
{
    // The pixmap is sized in device pixels: size 32 at a ratio of 1.5 gives 48. Once the ratio is
    // set the painter works in device-independent units, so the scale below uses the size alone.
    QPixmap pixmap(QSize(size, size) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QPen(QColor(128, 0, 0), 1));
    painter.setBrush(QColor(220, 20, 20));
    painter.drawEllipse(QPointF(16, 16), 14.5, 14.5);
    painter.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(QPointF(11, 11), QPointF(21, 21));
    painter.drawLine(QPointF(21, 11), QPointF(11, 21));
    return pixmap;
}

}  // namespace pictures
