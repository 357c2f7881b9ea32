// The review window's integration bar: the integration parameters of the current chromatogram, docked
// beside the review tool bars. Its template follows the integration style the system and project use.
#pragma once

#include <base/ui/MDialogBar.h>

class ReviewDoc;

class IntegrationBar : public MDialogBar
{
    DECLARE_DYNAMIC(IntegrationBar)
public:
    IntegrationBar();
    ~IntegrationBar() override;

    void SetDocument(ReviewDoc* doc) { m_pDoc = doc; }
    ReviewDoc* GetDocument() const { return m_pDoc; }

private:
    ReviewDoc* m_pDoc = nullptr;
};
