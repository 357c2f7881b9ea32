/*
 * Lists the document's spectra, one line each, and passes the user's actions on. The table works
 * on raw pointers to Row objects that m_rows owns, so the table must be emptied before m_rows is
 * cleared. reloadRows builds the lines anew when the spectra have changed. Ticking the show column
 * and pressing Delete go through SpectrumExtraction, while selecting a line marks its graphic in
 * the plot view.
 */
#include "CSpecRevTableView.h"

#include "CSpecRevPlotView.h"
#include "SpectrumExtraction.h"
#include "SpectrumViewable.h"

#include <model/data/ModelFields.h>
#include <model/data/UVSpectrum.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>

IMPLEMENT_DYNCREATE(CSpecRevTableView, TableView)

BEGIN_MESSAGE_MAP(CSpecRevTableView, TableView)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CSpecRevTableView::CSpecRevTableView() = default;
CSpecRevTableView::~CSpecRevTableView() = default;

ReviewDoc* CSpecRevTableView::GetDocument() const
{
    return dynamic_cast<ReviewDoc*>(m_pDocument);
}

const FieldDefs& CSpecRevTableView::Fields()
{
    using ModelFields::Field;
    using R = Row;
    // The definitions are built once, on the first call, and shared by later ones. They refer to
    // members of Row, so the table reads and edits the Row objects directly.
    static const FieldDefs defs = [] {
        FieldDefs d;
        FieldDef shown = ModelFields::Flag(kShownField, &R::shown, "SPECTRUM", "SHOWN", "Show");
        // The show flag is made editable here; OkToEditCell must agree, and it accepts this field
        // alone.
        shown.readOnly = false;
        d.Append(shown);
        d.Append(Field(kLabelField, &R::label, "SPECTRUM", "LABEL", "Label", 32));
        d.Append(Field(kTimeField, &R::time, "SPECTRUM", "RET_TIME", "Retention Time (min)", 0, 3));
        d.Append(Field(kWidthField, &R::width, "SPECTRUM", "FILTER_WIDTH", "Filter Width"));
        d.Append(Field(kDerivativeField, &R::derivative, "SPECTRUM", "DERIVATIVE", "Derivative"));
        d.Append(Field(kSourceField, &R::source, "SPECTRUM", "SOURCE", "Channel", 30));
        return d;
    }();
    return defs;
}

void CSpecRevTableView::OnInitialUpdate()
{
    TableView::OnInitialUpdate();
    Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS | TableInteractor::TBS_GRID |
                      TableInteractor::TBS_ROWSELECT | TableInteractor::TBS_EDIT);
    Table().SetCols(Fields());
    reloadRows();
}

// A row outside the list, such as -1, gives null, and the callers that use the spectrum test for
// it.
Spectrum* CSpecRevTableView::SpectrumAt(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[std::size_t(row)]->spectrum : nullptr;
}

void CSpecRevTableView::reloadRows()
{
    const std::vector<int> selected = Table().GetSelectedRows();
    const Spectrum* chosen = selected.size() == 1 ? SpectrumAt(selected.front()) : nullptr;
    Table().RemoveAllRows();
    m_rows.clear();
    ReviewDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    std::vector<void*> records;
    for (const auto& spectrum : doc->m_spectra) {
        const SpectrumViewable* record = SpectrumViewable::Of(spectrum.get());
        auto row = std::make_unique<Row>();
        row->spectrum = spectrum.get();
        row->shown = record != nullptr ? record->visible : 0;
        row->label = record != nullptr ? record->GetLabel() : CString();
        row->time = spectrum->retentionTime;
        // Other kinds of spectra keep the defaults of Row for width and derivative.
        if (const auto* uv = dynamic_cast<const UVSpectrum*>(spectrum.get())) {
            row->width = uv->width;
            row->derivative = uv->derivative;
        }
        row->source = spectrum->description;
        // The address is noted before the move; it stays valid because m_rows holds pointers, and
        // growing the vector does not move the Row objects.
        records.push_back(row.get());
        m_rows.push_back(std::move(row));
    }
    Table().SetRows(std::move(records));
    for (int row = 0; row < int(m_rows.size()); ++row)
        if (chosen != nullptr && m_rows[std::size_t(row)]->spectrum == chosen)
            Table().SelectRow(nullptr, row, true, TableInteractor::kProgramReason);
}

void CSpecRevTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    TableView::OnUpdate(pSender, lHint, pHint);
    if (lHint == reviewhint::kSpectraChanging) {
        // The rows point at spectra that may go: the table lets go of them first.
        Table().RemoveAllRows();
        m_rows.clear();
    } else if (lHint == reviewhint::kSpectraChanged && !m_bDeleting) {
        // Skipped during a deletion by key, since OnKeyDown fills the table once at the end.
        reloadRows();
    }
}

bool CSpecRevTableView::OkToSelectRow(int row)
{
    const SpectrumViewable* record = SpectrumViewable::Of(SpectrumAt(row));
    // Lines of kind kLibrary cannot be selected, which also keeps them from the Delete key, as
    // that works on the selected rows.
    return record != nullptr && record->kind != SpectrumViewable::kLibrary;
}

bool CSpecRevTableView::OkToEditCell(int fieldId, int row)
{
    const ReviewDoc* doc = GetDocument();
    return fieldId == kShownField && doc != nullptr && doc->m_bBusy == 0 && SpectrumAt(row) != nullptr;
}

bool CSpecRevTableView::OkToDeleteRow(int)
{
    // Lines go with their spectra (the Delete key), never on their own.
    return false;
}

void CSpecRevTableView::RowSelected(int row)
{
    ReviewDoc* doc = GetDocument();
    const SpectrumViewable* record = SpectrumViewable::Of(SpectrumAt(row));
    if (doc == nullptr || record == nullptr)
        return;
    // A spectrum that is not drawn has a null plotObject, so selecting its line clears the marking
    // in the plot.
    if (auto* plot = dynamic_cast<CSpecRevPlotView*>(doc->FindViewOfClass(RUNTIME_CLASS(CSpecRevPlotView))))
        plot->ArrangeStackFor(record->plotObject);
}

void CSpecRevTableView::CellChangedUpdate(int fieldId, int row)
{
    ReviewDoc* doc = GetDocument();
    Spectrum* spectrum = SpectrumAt(row);
    if (doc == nullptr || spectrum == nullptr || fieldId != kShownField)
        return;
    // The Row already holds the edited flag at this point; SetShown carries it over to the
    // spectrum.
    SpectrumExtraction(*doc).SetShown(*spectrum, m_rows[std::size_t(row)]->shown != 0);
}

void CSpecRevTableView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // While a cell is being edited, Delete belongs to the editor and goes to the base class with
    // the other keys.
    if (nChar != VK_DELETE || Table().GetEditor() != nullptr) {
        TableView::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const ReviewDoc* doc = GetDocument();
    if (doc == nullptr || doc->m_bBusy != 0)
        return;
    // Each deletion changes the list; the table is filled again once all are gone.
    std::vector<Spectrum*> chosen;
    // The spectra are collected before the first deletion, because a kSpectraChanging hint empties
    // m_rows even while m_bDeleting is set, and the row numbers would then lead nowhere.
    for (int row : Table().GetSelectedRows())
        chosen.push_back(SpectrumAt(row));
    m_bDeleting = true;
    for (Spectrum* spectrum : chosen)
        SpectrumExtraction(*GetDocument()).Delete(spectrum);
    // The flag is taken back before the refill, so later changes to the list reach the table
    // again.
    m_bDeleting = false;
    reloadRows();
}
