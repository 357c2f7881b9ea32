/*
 * Creates viewer pages as child windows and keeps the display and search settings they share.
 * CreatePage leads to CreateDialogWindow, which builds an empty child window and then fills it
 * from the dialog template. Showing the page calls the virtual LoadPage, and resizing it calls
 * OnSizePage, so derived pages only fill and arrange their own controls. They read the result
 * through currentResult, which is null unless the review's entry has one.
 */
#include "AuditViewBaseTab.h"

#include "ResultTrailsTabCtrl.h"

#include <framework/core/CArchive.h>
#include <resources/Resources.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>

IMPLEMENT_DYNAMIC(AuditViewBaseTab, MDialog)

BEGIN_MESSAGE_MAP(AuditViewBaseTab, MDialog)
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

AuditViewBaseTab::AuditViewBaseTab(UINT templateId, ReviewDoc* document, ResultTrailsTabCtrl* tabs)
    : MDialog(templateId, tabs), m_document(document), m_tabs(tabs), m_templateId(templateId)
{
}

AuditViewBaseTab::~AuditViewBaseTab() = default;

BOOL AuditViewBaseTab::CreatePage()
{
    // A sibling of the tab strip on the viewer's form, placed over the room below the tabs.
    return Create(m_templateId, m_tabs->GetParent());
}

BOOL AuditViewBaseTab::CreateDialogWindow(CWnd*)
{
    // The parent must be set by now. The window starts with no size, since OnSizePage arranges the
    // controls once it gets one.
    if (m_pParentWnd == nullptr || !CreateEx(0, nullptr, nullptr, WS_CHILD, 0, 0, 0, 0, m_pParentWnd, 0))
        return FALSE;
    const kw::res::DialogResource* tpl = Resources::dialog(kw::res::DialogId(m_nIDTemplate));
    if (tpl == nullptr || !CreateFromTemplate(*tpl)) {
        // Without a usable template the bare window is removed again, so that a failed call leaves
        // no empty page behind.
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

RvData* AuditViewBaseTab::currentEntry() const
{
    RvData* entry = m_document != nullptr ? m_document->m_pCurrentEntry : nullptr;
    return entry != nullptr && entry->m_pResult != nullptr ? entry : nullptr;
}

Result* AuditViewBaseTab::currentResult() const
{
    RvData* entry = currentEntry();
    return entry != nullptr ? entry->m_pResult : nullptr;
}

void AuditViewBaseTab::ResetPage()
{
    m_showAll = true;
    m_highlight = true;
}

void AuditViewBaseTab::SerializePage(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << qint32(1) << quint8(m_showAll ? 1 : 0) << quint8(m_highlight ? 1 : 0);
        for (qint32 option : m_findOptions)
            ar << option;
        ar << m_searchText;
        ar.WriteCount(m_history.size());
        for (const CString& text : m_history)
            ar << text;
        return;
    }
    qint32 version = 0;
    quint8 showAll = 1, highlight = 1;
    ar >> version >> showAll >> highlight;
    qint32 options[6] = {};
    for (qint32& option : options)
        ar >> option;
    CString text;
    ar >> text;
    std::vector<CString> history(ar.ReadCount(4));
    for (CString& line : history)
        ar >> line;
    // The members are set only after the last read, so a read that throws midway leaves the old
    // settings whole.
    m_showAll = showAll != 0;
    m_highlight = highlight != 0;
    std::copy(std::begin(options), std::end(options), std::begin(m_findOptions));
    m_searchText = text;
    m_history = std::move(history);
}

void AuditViewBaseTab::OnSize(UINT nType, int cx, int cy)
{
    MDialog::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        OnSizePage(cx, cy);
}

void AuditViewBaseTab::OnShowWindow(BOOL bShow, UINT nStatus)
{
    MDialog::OnShowWindow(bShow, nStatus);
    // Loading on show means that a page catches up with the current result each time it becomes
    // visible.
    if (bShow)
        LoadPage();
}
