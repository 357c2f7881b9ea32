/*
 * Lists the document's library hits in a table whose columns follow the current entry's 3D data.
 * Each listing goes through showMatches, which has setKind empty the table and set the columns
 * before the new rows go in. The rows are pointers into the document's hit vectors, so the table
 * must be emptied before those vectors change.
 */
#include "MatchTableView.h"

#include <model/data/Chrom3D.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <views/DefTable.h>

IMPLEMENT_DYNCREATE(MatchTableView, TableView)

MatchTableView::MatchTableView() = default;
MatchTableView::~MatchTableView() = default;

ReviewDoc* MatchTableView::GetDocument() const
{
    return dynamic_cast<ReviewDoc*>(m_pDocument);
}

void MatchTableView::OnInitialUpdate()
{
    Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS | TableInteractor::TBS_GRID |
                      TableInteractor::TBS_ROWSELECT);
    // Gives the table PDA columns before the base class initialises; showMatches then picks the
    // real kind.
    setKind(ChromDB::kPDA);
    TableView::OnInitialUpdate();
    showMatches();
}

void MatchTableView::setKind(int kind)
{
    Table().ClearSelected(false, TableInteractor::kProgramReason);
    Table().RemoveAllRows();
    // Recorded even when no columns can be set, because showMatches chooses the hit list by
    // m_kind.
    m_kind = kind;
    ReviewDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    const bool uv = kind == ChromDB::kPDA;
    const bool ms = kind == ChromDB::kMS;
    // No layout exists for the hits of other data: the table keeps the columns it had and stays empty.
    if (!uv && !ms)
        return;
    const FieldDefs& fields = uv ? UVMatch::GetFieldDefs() : MSMatch::GetFieldDefs();
    DefTable* def = (uv ? doc->m_pSrMatchPdaTableDefs : doc->m_pSrMatchMsTableDefs).get();
    Table().SetCols(fields);
    // Without a stored layout the table keeps the plain columns just set.
    if (def == nullptr)
        return;
    if (def->WaitingForColumns())
        def->SetColumns(fields, 0);
    Table().SetDefTable(*def);
}

void MatchTableView::showMatches()
{
    ReviewDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    const Chrom3D* data = doc->m_pCurrentEntry != nullptr ? doc->CurrentData3D() : nullptr;
    // The kind is settled before the rows are gathered, so UV hits never land under MS columns;
    // for any other kind `rows` stays empty.
    setKind(data != nullptr ? data->dataType : ChromDB::kPDA);
    std::vector<void*> rows;
    if (m_kind == ChromDB::kPDA)
        for (UVMatch& match : doc->m_uvMatches)
            rows.push_back(&match);
    else if (m_kind == ChromDB::kMS)
        for (MSMatch& match : doc->m_msMatches)
            rows.push_back(&match);
    Table().SetRows(std::move(rows));
    Invalidate();
}

void MatchTableView::OnUpdate(CView*, uint32_t lHint, CObject*)
{
    if (lHint == reviewhint::kCurrentEntry) {
        // The table lets go of the hits before they go.
        Table().RemoveAllRows();
        if (ReviewDoc* doc = GetDocument()) {
            doc->m_uvMatches.clear();
            doc->m_msMatches.clear();
        }
        showMatches();
    } else if (lHint == reviewhint::kLibraryMatches) {
        showMatches();
    }
}
