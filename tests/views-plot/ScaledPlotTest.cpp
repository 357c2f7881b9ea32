// A plot on a screen scaled by 2: drawn at the screen's device pixels, so its lines stay one screen
// pixel wide. Runs under QT_SCALE_FACTOR=2 (its own ctest entry); at scale 1 there is nothing to tell
// apart.
#include "PlotFixture.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>
#include <views/PlotControl.h>
#include <views/PlotDrawable2D.h>

TEST(ScaledPlot, APlotIsDrawnAtTheScreensDevicePixelsAndShownUnscaled)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Scaled", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0));
    PlotControl control;
    ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 7));
    control.SendMessage(WM_SIZE, 0, MAKELPARAM(300, 200));
    control.GetDrawable()->AddGrob(plottest::makeChrom({3.0, 6.0}).release());
    const double ratio = control.GetClientWidget()->devicePixelRatioF();
    if (ratio < 2) {
        parent.DestroyWindow();
        GTEST_SKIP() << "runs under QT_SCALE_FACTOR=2";
    }
    const QImage shown = control.GetClientWidget()->grab().toImage();
    const QImage* drawn = control.GetDrawable()->GetSavedBitmap();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->devicePixelRatio(), ratio);
    ASSERT_EQ(drawn->size(), shown.size()) << "one drawn pixel to each screen pixel";
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), drawn->convertToFormat(QImage::Format_RGB32));

    // Hidden, the plot lets its picture go; shown, it draws it again.
    control.ShowWindow(SW_HIDE);
    EXPECT_EQ(control.GetDrawable()->GetSavedBitmap(), nullptr);
    control.ShowWindow(SW_SHOW);
    control.GetClientWidget()->grab();
    EXPECT_NE(control.GetDrawable()->GetSavedBitmap(), nullptr);
    parent.DestroyWindow();
}
