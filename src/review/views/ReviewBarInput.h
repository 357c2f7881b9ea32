// What the review's bars do with input while the review document is busy: keys and mouse buttons are
// swallowed, so nothing the user does reaches a document in the middle of its work.
#pragma once

#include <review/ReviewDoc.h>

namespace reviewbars {

inline bool SwallowWhileBusy(const ReviewDoc* doc, const MSG& msg)
{
    const UINT message = msg.message;
    const bool key = message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR;
    const bool button = message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK ||
                        message == WM_RBUTTONDOWN || message == WM_RBUTTONUP || message == WM_RBUTTONDBLCLK;
    return doc != nullptr && doc->m_bBusy != 0 && (key || button);
}

} // namespace reviewbars
