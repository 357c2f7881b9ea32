// The review window's extraction bar: a wavelength, a mass, a list of them or formulas typed or picked
// in its combo box become channels of the current 3D data. It shows only while 3D data or spectral
// results are loaded. The review document keeps what was applied, per kind of data.
#pragma once

#include <base/ui/MDialogBar.h>
#include <vector>

class CComboBox;
class ReviewDoc;
class RvData;

class ExtractionBar : public MDialogBar
{
    DECLARE_DYNAMIC(ExtractionBar)
public:
    ExtractionBar();
    ~ExtractionBar() override;

    void SetDocument(ReviewDoc* doc) { m_pDoc = doc; }
    ReviewDoc* GetDocument() const { return m_pDoc; }

    // The list for the current data's kind: an empty entry, the history, the keyword and the example
    // formula; then `select` chosen when it is there.
    void FillList(const CString& select);
    // A new current entry or new results (hints 19 and 7, `entry` the hint's): the list is filled again,
    // with the last text applied to the current data's kind chosen, unless the hint's entry shows data of
    // the current entry's type.
    void OnUpdateFromDocument(const RvData* entry);
    // Makes the text's channels (Enter, the Extract button, a picked entry).
    void ApplyText(const CString& text);
    // The items between ";": an empty piece between two ";" is an item, a final ";" adds none.
    static std::vector<CString> SplitItems(const CString& text);

    // Return in the combo box applies its text; nothing gets through while the review is busy.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnApply();
    void OnPicked();
    void OnDropDown();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox* combo() const;
    // 0 without 3D data, else whether they are MS data.
    int dataKind() const;

    ReviewDoc* m_pDoc = nullptr;
};
