// The review window's integration bar: the integration parameters of the current processing method for
// the current chromatogram, edited in place. The method is changed as each field is typed into; a value
// the field's definition refuses waits for the next check of the method's fields, which names the fault
// and keeps the person here. Its wider template also shows the current result's own width and threshold,
// which a context menu copies into the fields.
#pragma once

#include <base/ui/MDialogBar.h>
#include <cstdint>

class CObject;
class FieldDefs;
class ReviewDoc;
struct ProcMethParams;

class IntegrationBar : public MDialogBar
{
    DECLARE_DYNAMIC(IntegrationBar)
public:
    IntegrationBar();
    ~IntegrationBar() override;

    // The template decides whether the result's values are shown (the wide one).
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    UINT GetTemplate() const { return m_nTemplate; }

    void SetDocument(ReviewDoc* doc) { m_pDoc = doc; }
    ReviewDoc* GetDocument() const { return m_pDoc; }

    // Whether the current method integrates with the curvature detector's parameters.
    bool IsBranded() const;
    // The peak-width field of the parameters the current method uses (the classic one without a method).
    int WidthControl() const;
    // Whether a method's integration parameters may be edited by this user here.
    static bool EditingAllowed();
    // The method's integration part modified, with the hints that announce it.
    void MarkModified(bool withMethodChanged);

    // A text put into a parameter field as if typed there: the method takes it.
    void SetFieldText(int control, const CString& text);

    // A hint of the review document, passed on by the chromatogram view.
    void OnUpdateFromDocument(uint32_t lHint, CObject* pHint);

    // Nothing gets through while the review is busy.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnContextMenu(CWnd* pWnd, CPoint point) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFieldChange(UINT id);
    void OnWidthPicked();
    DECLARE_MESSAGE_MAP()

private:
    // The parameter set of the current method and entry inside `params`, and its field definitions; null
    // for a method without integration parameters.
    void* editedParams(ProcMethParams& params, const FieldDefs*& defs) const;
    // The definition's field of a control for the family, 0 for none.
    static int fieldOf(int control, bool branded);
    // The field's text parsed into the current method; a text the definition refuses is left for the check.
    void storeField(int control);
    void showParameters();
    void showResultValues();
    bool formViewOpen() const;
    // Hint 0xEDED0002: false when a field holds a value its definition refuses.
    bool validateFields();

    ReviewDoc* m_pDoc = nullptr;
    UINT m_nTemplate = 0;
    int m_inUpdate = 0;
    // A field typed into since the bar last showed the method: only then is there anything to check.
    bool m_edited = false;
};
