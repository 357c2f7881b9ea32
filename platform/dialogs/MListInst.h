// The instrument-list page: every instrument of an instrument method, with whether it takes part in
// runs. A double click asks the editor (the sheet's parent) to show that instrument.
#pragma once

#include <base/ui/MPropertyPage.h>

class InstMeth;

// The message to the editor: show the instrument (wParam) at the page of its channel (lParam).
inline constexpr UINT kInstMessageSelectInstrumentPage = 3990;

class MListInst : public MPropertyPage
{
    DECLARE_DYNAMIC(MListInst)
public:
    explicit MListInst(const InstMeth& method);
    ~MListInst() override;

protected:
    BOOL OnInitDialog() override;
    void OnDoubleClick();
    DECLARE_MESSAGE_MAP()

private:
    const InstMeth& m_method;
};
