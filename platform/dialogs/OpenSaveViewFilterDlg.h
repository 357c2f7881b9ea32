// Asks for the name a view filter is stored under; it carries the filter's further word and name for
// the caller.
#pragma once

#include "OpenSaveDlg.h"

class OpenSaveViewFilterDlg : public OpenSaveDlg
{
public:
    static constexpr UINT kHelpTopic = 6284;
    // What a view filter's name is asked for: storing it.
    static constexpr int kSaveFlags = 0x602;
    static constexpr int kMaxNameLength = 30;
    static constexpr int kMaxCommentLength = 255;

    OpenSaveViewFilterDlg(const CString& caption, CWnd* parent) : OpenSaveDlg(caption, parent)
    {
        SetHelpID(kHelpTopic);
    }

    void SetFurther(int further) { m_further = further; }
    int GetFurther() const { return m_further; }
    void SetName(const CString& name) { m_filterName = name; }
    const CString& GetFilterName() const { return m_filterName; }
    // Asks the name to store a filter under, offering the stored `names`; IDOK or IDCANCEL.
    std::intptr_t AskNameToStore(const std::vector<CString>& names, const CString& proposed)
    {
        SetMaxLengths(kMaxNameLength, kMaxCommentLength);
        return DoModal(kSaveFlags, names, proposed);
    }

private:
    int m_further = 0;
    CString m_filterName;
};
