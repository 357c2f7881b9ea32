// NM_CUSTOMDRAW of lists and trees: the stages a painting goes through, and the colours, fonts and
// drawing of their own that a parent gives items show on the screen.
#include "DialogTestSupport.h"

#include <QImage>
#include <QTreeWidget>
#include <framework/ui/drawing/CBrush.h>
#include <framework/ui/drawing/CFont.h>
#include <framework/ui/windows/CListCtrl.h>
#include <framework/ui/windows/CTreeCtrl.h>
#include <framework/ui/windows/CustomDraw.h>

using namespace dlgtest;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Item 1 in a large font with a stage after it, item 2 on red, item 3 drawn by the parent in blue.
class CustomDrawingParent : public CWnd
{
public:
    // When off, each stage gets the default answer and is not recorded, which gives the plain
    // picture the drawn one is compared with.
    bool active = true;
    std::vector<DWORD> stages;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // One struct serves both controls: the list and tree versions begin alike, with the common
        // part, the text colour and the background colour. The header comes first in each, so the
        // code can be read before it is known to be custom draw.
        auto* nm = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
        if (nm->nmcd.hdr.code != NM_CUSTOMDRAW) {
            return CWnd::OnNotify(wParam, lParam, pResult);
        }
        *pResult = CDRF_DODEFAULT;
        if (!active) {
            return TRUE;
        }
        stages.push_back(nm->nmcd.dwDrawStage);
        CDC* dc = CDC::FromHandle(nm->nmcd.hdc);
        // Item stages follow only if this first stage asks for them.
        if (nm->nmcd.dwDrawStage == CDDS_PREPAINT) {
            *pResult = CDRF_NOTIFYITEMDRAW;
        } else if (nm->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && nm->nmcd.lItemlParam == 1) {
            LOGFONT lf{};
            // A negative height sets the character height itself, 30 units, rather than that of
            // the line cell.
            lf.lfHeight = -30;
            // The member is used again at each painting, so the old font is released before a new
            // one is created.
            big.DeleteObject();
            big.CreateFontIndirect(&lf);
            dc->SelectObject(&big);
            *pResult = CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
        } else if (nm->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && nm->nmcd.lItemlParam == 2) {
            // The result stays at the default, so the control still draws the item's text, now on
            // red.
            nm->clrTextBk = kRed;
        } else if (nm->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && nm->nmcd.lItemlParam == 3) {
            // The answer that follows keeps the control from painting its own item over this fill.
            dc->FillSolidRect(&nm->nmcd.rc, kBlue);
            *pResult = CDRF_SKIPDEFAULT;
        }
        return TRUE;
    }

private:
    // Kept as a member because the control draws with the font after OnNotify has returned.
    CFont big;
};

// The rightmost dark pixel of a row: how far its text reaches.
int textReach(const QImage& shown, const QRect& row)
{
    int reach = -1;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = row.left(); x <= row.right(); ++x) {
            // Pure red has a grey value of 87 and pure blue 39, so both would count as dark. This
            // suits only a row on a light background, and the test uses it on row 0 alone. A row
            // without dark pixels gives -1.
            if (qGray(shown.pixel(x, y)) < 100) {
                reach = std::max(reach, x);
            }
        }
    }
    return reach;
}

// A kind of control to test: make builds it in the parent with three items whose data are 1 to 3,
// the numbers the parent chooses its drawing by, and returns the Qt view.
struct DrawnControl
{
    const char* name;
    std::function<QTreeWidget*(CWnd& parent)> make;
};

using CustomDrawTest = DialogTest;

TEST_F(CustomDrawTest, TheColoursFontsAndDrawingAParentGivesItemsArePainted)
{
    // Owns the control of the current round. The lambdas below fill it by reference, as they
    // return only the view.
    std::unique_ptr<CWnd> control;
    const std::vector<DrawnControl> controls = {
        {"tree",
         [&](CWnd& parent) {
             auto* tree = new CTreeCtrl;
             control.reset(tree);
             EXPECT_TRUE(tree->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 5));
             for (DWORD_PTR data = 1; data <= 3; ++data) {
                 tree->SetItemData(tree->InsertItem("item"), data);
             }
             return static_cast<QTreeWidget*>(tree->GetWidget());
         }},
        {"list",
         [&](CWnd& parent) {
             auto* list = new CListCtrl;
             control.reset(list);
             EXPECT_TRUE(list->Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 5));
             list->InsertColumn(0, "Name", LVCFMT_LEFT, 120);
             // The second column is there to show that a row is asked about once, not once per
             // column.
             list->InsertColumn(1, "More", LVCFMT_LEFT, 120);
             for (int row = 0; row < 3; ++row) {
                 list->InsertItem(row, "item");
                 list->SetItemText(row, 1, "more");
                 list->SetItemData(row, static_cast<DWORD_PTR>(row + 1));
             }
             return static_cast<QTreeWidget*>(list->GetWidget());
         }},
    };
    for (const DrawnControl& c : controls) {
        SCOPED_TRACE(c.name);
        CustomDrawingParent parent;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "Drawn", WS_POPUP | WS_VISIBLE, 0, 0, 320, 220, nullptr, 0));
        QTreeWidget* view = c.make(parent);
        auto rowRect = [&](int row) {
            const QRect r = view->visualItemRect(view->topLevelItem(row));
            // Item rectangles are in viewport coordinates, but grab() pictures the whole view with
            // its frame and header, so the corner is moved over to match the image.
            return QRect(view->viewport()->mapTo(view, r.topLeft()), r.size());
        };
        parent.active = false;
        // Taken from the same control as the drawn picture, so the two differ only by what the
        // parent answered.
        const QImage plain = view->grab().toImage();
        parent.active = true;
        const QImage drawn = view->grab().toImage();

        EXPECT_EQ(parent.stages.front(), CDDS_PREPAINT);
        // Each item is asked once, however many columns it has; only item 1 asked for the stage after.
        EXPECT_EQ(std::count(parent.stages.begin(), parent.stages.end(), CDDS_ITEMPREPAINT), 3);
        EXPECT_EQ(std::count(parent.stages.begin(), parent.stages.end(), CDDS_ITEMPOSTPAINT), 1);
        // The answer to CDDS_PREPAINT did not ask for a stage after the whole painting, so none
        // comes.
        EXPECT_EQ(std::count(parent.stages.begin(), parent.stages.end(), CDDS_POSTPAINT), 0);

        EXPECT_GT(textReach(drawn, rowRect(0)), textReach(plain, rowRect(0)) + 10) << "the large font";
        // Four pixels in from the right edge, where the short text does not reach, so the pixel
        // shows the background alone.
        const QPoint inRow1 = rowRect(1).topRight() + QPoint(-4, rowRect(1).height() / 2);
        EXPECT_EQ(drawn.pixelColor(inRow1), QColor(255, 0, 0)) << "item 2's background";
        EXPECT_NE(plain.pixelColor(inRow1), QColor(255, 0, 0));
        const QPoint inRow2 = rowRect(2).center();
        EXPECT_EQ(drawn.pixelColor(inRow2), QColor(0, 0, 255)) << "item 3 as the parent drew it";
        // The control goes before its parent's window, and the holder is empty for the next round.
        control.reset();
        parent.DestroyWindow();
    }
}

} // namespace
