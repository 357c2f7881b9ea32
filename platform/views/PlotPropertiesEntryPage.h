// A plot properties page whose list chooses the entry its fields show (a pen, a colour, a font). The
// shown entry keeps its edits when another is chosen; a bad value keeps it shown, with the focus on the
// field that holds it.
#pragma once

#include <framework/ui/windows/CPropertyPage.h>

class DrawDef2D;

class PlotPropertiesEntryPage : public CPropertyPage
{
public:
    // The entry the fields show (an index into the list).
    int GetCurrentEntry() const { return m_current; }

protected:
    PlotPropertiesEntryPage(UINT templateId, UINT listId, DrawDef2D& def);

    // The handler of the list's selection change (each page maps its own list to it).
    void OnSelectEntry();

    DrawDef2D& m_def;
    int m_current = 0;

private:
    UINT m_listId;
};
