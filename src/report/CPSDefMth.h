// The templates page of the report defaults: load a report-method template of the shared schema into
// the report editor as a new method, or store the editor's method as a template every project may
// start from (for users who may change report methods).
#pragma once

#include <base/ui/MPropertyPage.h>

class CRptDoc;

class CPSDefMth : public MPropertyPage
{
    DECLARE_DYNAMIC(CPSDefMth)
public:
    explicit CPSDefMth(CRptDoc& document);

    BOOL OnInitDialog() override;
    // The template named in the load box becomes the document's method; false when there is none of
    // that name (said) or the document kept its method.
    bool LoadTemplate();
    // The document's method is stored as the template named in the store box (saved first when
    // changed); false when it was not (said).
    bool StoreTemplate();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateEnabling();
    void FillNames();
    void SelectDocumentMethod();

    CRptDoc& m_document;
    CString m_loadName;
    CString m_storeName;
};
