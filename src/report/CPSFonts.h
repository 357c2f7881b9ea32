// The fonts page of the report defaults: a face, size, weight, styles and colour, shown in a sample,
// that Apply gives every group of the report method at once (one step of undo on the page).
#pragma once

#include <base/ui/MPropertyPage.h>
#include <framework/ui/windows/CComboBox.h>
#include <model/data/RptGrp.h>

class CRptDoc;

class CPSFonts : public MPropertyPage
{
    DECLARE_DYNAMIC(CPSFonts)
public:
    // `font`: the font the page starts from (the method's first group's); the page edits its own copy.
    CPSFonts(CRptDoc& document, const RptGrp& font);

    BOOL OnInitDialog() override;
    // Every group of a copy of the document's method takes the page's font; when the method has groups,
    // the views get the copy (hint 18), the document is changed and its sign-off switch cleared. True
    // when it had groups.
    bool ApplyToEveryGroup();
    const RptGrp& Font() const { return m_font; }
    void SetFont(const RptGrp& font) { m_font = font; }
    void OnOK() override {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnStyleClicked();
    void OnFaceChange();
    void OnSizeSelected();
    void OnSizeEdited();
    void OnColour();
    DECLARE_MESSAGE_MAP()

private:
    void ShowSample();

    CRptDoc& m_document;
    RptGrp m_font;
    CComboBox m_faces;
    CComboBox m_sizes;
};
