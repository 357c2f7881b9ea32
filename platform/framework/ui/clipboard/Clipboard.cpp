/*
 * Keeps opening, emptying and closing in order with one process-wide flag; the window handle is
 * ignored, so a second open fails even for the same window.
 */
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <utility>
#include <framework/ui/clipboard/Clipboard.h>

namespace {

bool clipboardOpen = false;

} // namespace

BOOL OpenClipboard(HWND)
{
    if (clipboardOpen)
        return FALSE;
    clipboardOpen = true;
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!clipboardOpen)
        return FALSE;
    QGuiApplication::clipboard()->clear();
    return TRUE;
}

BOOL CloseClipboard()
{
    return std::exchange(clipboardOpen, false) ? TRUE : FALSE;
}
