// The spectrum table: one line per spectrum of the review's list, in the list's order, with its show
// box, label, time, smoothing and source. Choosing a line draws its spectrum over the others in the
// spectrum plot; the show box shows or hides it; deleting a line deletes the spectrum (and the marker
// it was taken at). Library spectra are listed but cannot be chosen.
#pragma once

#include <base/data/FieldDefs.h>
#include <memory>
#include <vector>
#include <views/TableView.h>

class ReviewDoc;
class Spectrum;

class CSpecRevTableView : public TableView
{
    DECLARE_DYNCREATE(CSpecRevTableView)
public:
    static constexpr int kShownField = 21453;
    static constexpr int kLabelField = 21455;
    static constexpr int kTimeField = 30094;
    static constexpr int kWidthField = 30122;
    static constexpr int kDerivativeField = 30123;
    static constexpr int kSourceField = 30147;

    // A line: the spectrum's values as the table shows them.
    struct Row
    {
        int shown = 0;
        CString label;
        double time = 0.0;
        int width = 0;
        int derivative = 0;
        CString source;
        Spectrum* spectrum = nullptr;
    };

    CSpecRevTableView();
    ~CSpecRevTableView() override;
    ReviewDoc* GetDocument() const;
    static const FieldDefs& Fields();
    // The spectrum of a line, null outside the table.
    Spectrum* SpectrumAt(int row) const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;

    bool OkToDeleteRow(int row) override;
    bool OkToEditCell(int fieldId, int row) override;
    bool OkToSelectRow(int row) override;
    void RowSelected(int row) override;
    void CellChangedUpdate(int fieldId, int row) override;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    void reloadRows();

    std::vector<std::unique_ptr<Row>> m_rows;
    bool m_bDeleting = false;
};
