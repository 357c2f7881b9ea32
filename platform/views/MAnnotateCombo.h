// The annotation tool box: the tools in AnnotateType order, and the drawing defaults every new
// annotation takes. The defaults follow the last object a user edited in its sheet, so the next object
// looks like it.
#pragma once

#include <framework/ui/windows/CComboBox.h>
#include <views/AnnotateObj.h>

class MAnnotateCombo : public CComboBox
{
    DECLARE_DYNAMIC(MAnnotateCombo)
public:
    MAnnotateCombo();
    ~MAnnotateCombo() override;

    // Lists the tools and selects AT_NORMAL.
    void FillTools();
    // Takes the edited object's pen, brush, colours, font and alignment as the defaults.
    static void UpdateDefaults(const AnnotateObj& object);
    // Puts the defaults back as they are when the program starts.
    static void ResetDefaults();

    static LOGPEN m_cLogPen;
    static LOGBRUSH m_cLogBrush;
    static COLORREF m_cBackColor;
    static bool m_bBackTransparent;
    static LOGFONT m_cLogFont;
    static COLORREF m_cTextColor;
    static unsigned m_eTextAlign;
};
