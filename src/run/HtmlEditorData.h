// One instrument's line-parameter editor, as the sample table's context menu offers it: the command that
// opens it (kFirstHtmlEditorCommand + the instrument's place in the system), the texts of its menu item
// and caption, its page and the size the page wants.
#pragma once

#include <QString>
#include <framework/core/CString.h>
#include <framework/ui/drawing/Geometry.h>

inline constexpr unsigned kFirstHtmlEditorCommand = 23002;

struct HtmlEditorData
{
    unsigned command = 0;
    CString menuText;  // the instrument's model
    CString titleText; // the instrument's name
    QString pageAddress;
    CSize size;
};
