/*
 * Keeps one splash window in a function-local static that the methods share; a null pointer means
 * there is none. Showing again while it exists only changes the text, and setting text without a
 * window does nothing.
 */
#include "MSplashWnd.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QSplashScreen>
#include <memory>

namespace {
std::unique_ptr<QSplashScreen>& splash()
{
    static std::unique_ptr<QSplashScreen> window;
    return window;
}
} // namespace

void MSplashWnd::ShowSplashScreen(const CString& text)
{
    if (!splash()) {
        // QPixmap needs a QGuiApplication, so the application object must exist before this runs.
        QPixmap picture(360, 200);
        picture.fill(QColor(0x1f, 0x4e, 0x79));
        splash() = std::make_unique<QSplashScreen>(picture);
        splash()->show();
    }
    SetSplashText(text);
}

void MSplashWnd::SetSplashText(const CString& text)
{
    if (splash()) {
        splash()->showMessage(QString::fromUtf8(text.GetString()), Qt::AlignBottom | Qt::AlignHCenter,
                              Qt::white);
    }
}

void MSplashWnd::HideSplashScreen()
{
    splash().reset();
}

bool MSplashWnd::IsShown()
{
    return static_cast<bool>(splash());
}
