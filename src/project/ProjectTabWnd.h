// The tab window of the project window: one table per view type, in the strip's fixed order (the two
// validation tables first, hidden in projects without validation). The user may not switch tabs while a
// table fetches its rows.
#pragma once

#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CStatic.h>
#include <views/MTabWnd.h>

class ProjectDoc;

class ProjectTabWnd : public MTabWnd
{
    DECLARE_DYNAMIC(ProjectTabWnd)
public:
    // The creation context the tables are made with (the document and frame).
    void SetCreateContext(const CCreateContext& context) { m_context = context; }
    BOOL OKToSwitch(int nFrom, int nTo) override;
    // The total-rows label (the other edition only), or null.
    CStatic* GetTotalRowsLabel() { return m_totalRows.m_hWnd != nullptr ? &m_totalRows : nullptr; }

protected:
    // Creates the strip and the tables.
    int OnCreate(LPCREATESTRUCT lpcs) override;
    MTabBeam* CreateBeam() override;

private:
    bool createTables();
    ProjectDoc* document() const;

    CCreateContext m_context;
    CStatic m_totalRows;
};
