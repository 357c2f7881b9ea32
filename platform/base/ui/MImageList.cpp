/*
 * Builds the two shared image lists by drawing each picture in code. GetList makes a list when it
 * is first asked for and afterwards returns the same one, which callers borrow and must not
 * delete. GetInstImage turns an instrument type into an index of the instrument list.
 */
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <array>
#include <base/ui/MImageList.h>
#include <memory>

namespace {

// The pictures are drawn rather than loaded: a shape per family of picture in a colour per index, so
// every index the windows use shows something distinct at 16 x 16.
QIcon drawPicture(int index, int families)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // 47 shares no factor with 360, so hues repeat only after 360 indexes; index 8 gives 376 % 360
    // = 16.
    const QColor colour = QColor::fromHsv((index * 47) % 360, 160, 200);
    painter.setPen(colour.darker(160));
    painter.setBrush(colour);
    switch (index % families) {
    case 0:
        painter.drawRect(2, 3, 11, 10);
        break;
    case 1:
        painter.drawEllipse(2, 2, 12, 12);
        break;
    case 2:
        painter.drawPolygon(QPolygon({QPoint(8, 1), QPoint(15, 14), QPoint(1, 14)}));
        break;
    default:
        painter.drawRoundedRect(1, 4, 14, 8, 3, 3);
        break;
    }
    return QIcon(pixmap);
}

std::unique_ptr<CImageList> makeList(int count, int families)
{
    auto list = std::make_unique<CImageList>();
    list->Create(16, 16, 0, count, 4);
    for (int i = 0; i < count; ++i)
        list->Add(drawPicture(i, families));
    return list;
}

} // namespace

CImageList* MImageList::GetList(int kind)
{
    static std::array<std::unique_ptr<CImageList>, 2> lists;
    // Must come before the array access, since kind is used directly as the index.
    if (kind != Instruments && kind != Tree)
        return nullptr;
    std::unique_ptr<CImageList>& list = lists[static_cast<size_t>(kind)];
    if (!list)
        list = kind == Instruments ? makeList(kInstrumentImages, 4) : makeList(kTreeImages, 4);
    return list.get();
}

int MImageList::GetInstImage(int instrumentType)
{
    if (instrumentType <= 0)
        return 0;
    // Picture 0 stays reserved for the generic instrument: types run through 1 to 15, so 14 gives
    // 15, 15 gives 1, and 1 and 16 share picture 2.
    return 1 + instrumentType % (kInstrumentImages - 1);
}
