// A list control in icon view: items stand where the program places them, show their image with the
// text below, and a click on an item's place selects that item and tells the parent.
#include "DialogTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTreeWidget>
#include <framework/ui/windows/CImageList.h>
#include <framework/ui/windows/CListCtrl.h>

using namespace dlgtest;

namespace {

// Places two items by hand in an icon-view list control and checks their bounds, hit testing,
// painted image and response to a click. IconListParent has two parts: it supplies the image index
// when the list asks for one, and it logs the item index of each NM_CLICK. The test reads the
// second item's rectangle back from the control and uses it to choose both the pixel to sample and
// the point to click.
class IconListParent : public CWnd
{
public:
    std::vector<int> clicked;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // The notice header comes first in both structures used here, so the code can be read
        // before it is known which one arrived; the fields behind it are touched only after the
        // code has been matched.
        auto* nm = reinterpret_cast<NMITEMACTIVATE*>(lParam);
        if (nm->hdr.code == NM_CLICK)
            clicked.push_back(nm->iItem);
        // The second item's image is asked for: the blue one.
        if (nm->hdr.code == LVN_GETDISPINFO)
            reinterpret_cast<NMLVDISPINFO*>(lParam)->item.iImage = 1;
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
};

QIcon iconListSolid(Qt::GlobalColor colour)
{
    QPixmap pixmap(50, 50);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

using ListIconViewTest = DialogTest;

TEST_F(ListIconViewTest, ItemsStandWherePlacedShowTheirImageAndAClickSelectsTheItemThere)
{
    IconListParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Icons", WS_POPUP | WS_VISIBLE, 0, 0, 200, 300, nullptr, 0));
    CListCtrl list;
    // LVS_ICON is zero, so a style that names no view gives the icon view.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_SINGLESEL, CRect(0, 0, 200, 300), &parent, 5));
    CImageList images;
    images.Create(50, 50, ILC_COLOR32, 2, 1);
    images.Add(iconListSolid(Qt::green));
    images.Add(iconListSolid(Qt::blue));
    list.SetImageList(&images, LVSIL_NORMAL);
    list.InsertItem(0, "Pump", 0);
    list.InsertItem(1, "Detector", I_IMAGECALLBACK);
    ASSERT_TRUE(list.SetItemPosition(0, POINT{20, 10}));
    ASSERT_TRUE(list.SetItemPosition(1, POINT{20, 150}));
    // Only indexes 0 and 1 exist, so placing item 2 has to fail.
    EXPECT_FALSE(list.SetItemPosition(2, POINT{0, 0}));

    CRect second;
    ASSERT_TRUE(list.GetItemRect(1, &second, LVIR_BOUNDS));
    EXPECT_EQ(second.TopLeft(), CPoint(20, 150));
    EXPECT_GE(second.Height(), 50) << "the image and the text below it";
    EXPECT_EQ(list.HitTest(CPoint(25, 15)), 0);
    EXPECT_EQ(list.HitTest(CPoint(second.CenterPoint())), 1);
    // y 145 is five pixels above the second item's top at 150 and far below the first, which was
    // placed at y 10.
    EXPECT_EQ(list.HitTest(CPoint(25, 145)), -1) << "between the items";

    auto* view = static_cast<QTreeWidget*>(list.GetWidget());
    const QImage shown = view->viewport()->grab().toImage();
    // 20 pixels below the top is inside the 50-pixel image and clear of the text, so the sample is
    // the icon's own colour.
    EXPECT_EQ(shown.pixelColor(second.CenterPoint().x, second.top + 20), QColor(Qt::blue))
        << "item 2's image";

    const QPoint at(second.CenterPoint().x, second.top + 20);
    QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    QApplication::sendEvent(view->viewport(), &release);
    EXPECT_EQ(parent.clicked, std::vector<int>{1});
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    list.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
