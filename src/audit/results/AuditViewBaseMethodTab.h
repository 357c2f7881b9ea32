// A method page of the result audit viewer: the stored versions of one method the current result was
// made with (those stored up to the result and on or after the from date) above, and below the fields
// of the chosen version, or of two chosen versions side by side, all of them or only the differing ones,
// with a text search over them.
#pragma once

#include "AuditViewBaseTab.h"

#include <audit/MethodDiffFinder.h>
#include <memory>
#include <model/data/Method.h>
#include <model/data/MethodDiffs.h>
#include <model/data/MethodSummary.h>
#include <vector>

class TableControl;

class AuditViewBaseMethodTab : public AuditViewBaseTab
{
public:
    AuditViewBaseMethodTab(UINT templateId, UINT versionsId, UINT fieldsId, int methodKind, ReviewDoc* document,
                           ResultTrailsTabCtrl* tabs);
    ~AuditViewBaseMethodTab() override;

    BOOL OnInitDialog() override;
    void LoadPage() override;
    void ResetPage() override;
    void SerializePage(CArchive& ar) override;
    void ToggleDifferencesOnly() override;
    void ToggleHighlight() override;
    void ShowFindDialog();
    // The next match of the text looked for last; nothing before a search from the find dialog.
    void FindNext();
    void ClearFound();
    bool MarksFound() const { return m_finder.search.markAll; }

    TableControl* VersionsTable() const;
    TableControl* FieldsTable() const;
    const MethodSummaries& Versions() const { return m_versions; }
    const MethodDiffs& Diffs() const { return m_diffs; }
    // The chosen versions' ids, the null id where none is chosen.
    quint32 FirstId() const;
    quint32 SecondId() const;

protected:
    // The id of the page's method that made the current result.
    virtual quint32 resultMethodId(const Result& result) const = 0;
    // The version the page starts with for the result's method id.
    virtual std::unique_ptr<Method> fetchStart(quint32 id) const;
    int methodKind() const { return m_kind; }

    void OnSizePage(int cx, int cy) override;
    void OnVersionSelected(NMHDR* pNotify, LRESULT* pResult);
    void OnVersionsHeadingClicked(NMHDR* pNotify, LRESULT* pResult);
    void OnFieldMarked(NMHDR* pNotify, LRESULT* pResult);
    void OnFieldFound(NMHDR* pNotify, LRESULT* pResult);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void setVersionColumns();
    void showVersions();
    void buildDiffs();
    void showFields();
    // Chooses the versions of the selected rows (the two chosen last).
    void chooseSelected(int changedRow);

    UINT m_versionsId;
    UINT m_fieldsId;
    int m_kind;
    MethodSummaries m_versions;
    std::vector<MethodSummary*> m_rows;
    std::unique_ptr<Method> m_first;
    std::unique_ptr<Method> m_second;
    MethodDiffs m_diffs;
    FieldDefs m_columns;
    MethodDiffFinder m_finder;
    // The selected version rows in the order they were chosen.
    std::vector<int> m_chosenOrder;
    bool m_selecting = false;
    bool m_ascending = false;
};
