/*
 * Paints a small module on a transparent ground from back to front: cabinet, front panel, caption,
 * and last the frame, which has to lie on top.
 */
#include "InstrumentPicture.h"

#include <QPainter>
#include <framework/core/CString.h>

namespace {

constexpr int kSide = 50;

} // namespace

QPixmap InstrumentPicture(int pictureNumber, const CString& caption, bool framed, bool dotted)
{
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // 53 and 360 share no factor, so the numbers 0 to 359 all get different hues: 35 gives 1855 %
    // 360 = 55, and 36 gives 108.
    const QColor colour = QColor::fromHsv((pictureNumber * 53) % 360, 120, 215);
    painter.setPen(QPen(colour.darker(170), 2));
    painter.setBrush(colour);
    // The cabinet of a module, its front panel a shade darker.
    painter.drawRoundedRect(QRectF(5, 8, 40, 34), 4, 4);
    painter.setBrush(colour.darker(125));
    painter.drawRect(QRectF(10, 13, 30, 10));
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.drawText(QRectF(6, 26, 38, 14), Qt::AlignCenter,
                     painter.fontMetrics().elidedText(caption.toQString(), Qt::ElideRight, 38));
    if (framed) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 0, 0), 1, dotted ? Qt::DotLine : Qt::SolidLine));
        // A one-pixel pen draws the far edges at x + width and y + height, here column 48 and row
        // 49, both within the 50 pixels.
        painter.drawRect(0, 0, kSide - 2, kSide - 1);
    }
    return picture;
}
