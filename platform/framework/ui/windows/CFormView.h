// A view whose content is a dialog template's controls, scrolled when the window is smaller than the
// template. Controls' notifications reach the view's own message map.
#pragma once

#include <framework/ui/windows/CScrollView.h>

class CFormView : public CScrollView
{
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate);
    ~CFormView() override;

    UINT GetTemplateId() const { return m_nIDTemplate; }
    void OnDraw(CDC*) override {}
    // Fills the controls from the members (DoDataExchange) once the document is there.
    void OnInitialUpdate() override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;

    UINT m_nIDTemplate;
};
