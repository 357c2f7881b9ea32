// Asks for the name a view filter is stored under; it carries the filter's further word and name for
// the caller.
#pragma once

#include "OpenSaveDlg.h"

class OpenSaveViewFilterDlg : public OpenSaveDlg
{
public:
    static constexpr UINT kHelpTopic = 6284;

    OpenSaveViewFilterDlg(const CString& caption, CWnd* parent) : OpenSaveDlg(caption, parent)
    {
        SetHelpID(kHelpTopic);
    }

    void SetFurther(int further) { m_further = further; }
    int GetFurther() const { return m_further; }
    void SetName(const CString& name) { m_filterName = name; }
    const CString& GetFilterName() const { return m_filterName; }

private:
    int m_further = 0;
    CString m_filterName;
};
