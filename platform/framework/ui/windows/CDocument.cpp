/*
 * Keeps a document's views, title, path and modified state in step with the frames that show it.
 * Views join and leave through AddView and RemoveView, and each change renumbers the frames or,
 * once the last view of an auto-deleting document is gone, closes it. OnCloseDocument may end in
 * delete this, so callers must not touch the document after it. The base open and save hooks
 * transfer no data; derived classes do that.
 */
#include "CDocument.h"

#include "AfxIds.h"
#include "AfxMessageBox.h"
#include "CDocTemplate.h"
#include "CFrameWnd.h"
#include "CMDIChildWnd.h"
#include "CView.h"
#include "CWinApp.h"

#include <resources/Resources.h>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views that outlive their document must not reach back into it.
    for (CView* view : m_views) {
        view->m_pDocument = nullptr;
    }
    // The template drops its plain pointer here, so its list does not name a deleted document.
    if (m_pDocTemplate != nullptr) {
        m_pDocTemplate->RemoveDocument(this);
    }
}

void CDocument::AddView(CView* pView)
{
    if (pView == nullptr || std::find(m_views.begin(), m_views.end(), pView) != m_views.end()) {
        return;
    }
    m_views.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    const auto it = std::find(m_views.begin(), m_views.end(), pView);
    if (it == m_views.end()) {
        return;
    }
    // The view is unlinked before the notification, which must see the list without it. If this
    // was the last view, OnChangedViewList may delete the document, so nothing may follow that
    // call.
    m_views.erase(it);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const
{
    // Positions are the index plus one, as in CDocTemplate, so null is free to mean the end.
    return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    const auto index = reinterpret_cast<std::uintptr_t>(rPosition) - 1;
    CView* view = index < m_views.size() ? m_views[index] : nullptr;
    rPosition = index + 1 < m_views.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return view;
}

void CDocument::UpdateAllViews(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // OnUpdate may destroy views or change m_views, which would break a loop over the list itself.
    // A null pSender leaves no view out.
    std::vector<CWnd::Guard> snapshot;
    snapshot.reserve(m_views.size());
    for (CView* view : m_views) {
        snapshot.emplace_back(view);
    }
    for (const CWnd::Guard& guard : snapshot) {
        auto* view = static_cast<CView*>(guard.get());
        // Skip a view that an earlier update destroyed or detached from this document.
        if (view == nullptr || view == pSender || view->GetDocument() != this) {
            continue;
        }
        view->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::OnChangedViewList()
{
    // A document without views has nothing left to show.
    if (m_views.empty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    // Number the frames when the document is shown in more than one.
    std::vector<CMDIChildWnd*> frames;
    for (CView* view : m_views) {
        CFrameWnd* frame = view->GetParentFrame();
        auto* child = frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))
                          ? static_cast<CMDIChildWnd*>(frame)
                          : nullptr;
        // Several views can share one frame, which must be counted once.
        if (child != nullptr && std::find(frames.begin(), frames.end(), child) == frames.end()) {
            frames.push_back(child);
        }
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        // Two frames get the numbers 1 and 2. When one of them closes, the other goes back to 0,
        // which stands for no number.
        frames[i]->m_nWindow = frames.size() > 1 ? static_cast<int>(i + 1) : 0;
        frames[i]->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SetTitle(const char* lpszTitle)
{
    m_strTitle = lpszTitle;
    for (CView* view : m_views) {
        if (CFrameWnd* frame = view->GetParentFrame()) {
            frame->OnUpdateFrameTitle(TRUE);
        }
    }
}

void CDocument::SetPathName(const char* lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName;
    const int slash = m_strPathName.ReverseFind('/');
    // "/docs/plan.txt" gives the title "plan.txt"; a path without a slash is used whole.
    SetTitle(slash >= 0 ? m_strPathName.Mid(slash + 1) : m_strPathName);
    if (bAddToMRU) {
        if (CWinApp* app = AfxGetApp()) {
            app->AddToRecentFileList(m_strPathName);
        }
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char*)
{
    // The old contents go first, then the flag is cleared. The base reads nothing, so an override
    // that loads data must do so itself.
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char*)
{
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::DeleteContents() {}

void CDocument::OnCloseDocument()
{
    // Destroying the frames removes the views; keep this document alive until the end.
    const BOOL autoDelete = m_bAutoDelete;
    // Without this, removing the last view would call OnCloseDocument again through
    // OnChangedViewList and delete the document while this loop still runs.
    m_bAutoDelete = FALSE;
    while (!m_views.empty()) {
        CView* view = m_views.front();
        CFrameWnd* frame = view->GetParentFrame();
        if (frame != nullptr) {
            PreCloseFrame(frame);
            frame->DestroyWindow();
        } else {
            view->DestroyWindow();
        }
        // A view that survives its frame's destruction leaves the document here.
        if (!m_views.empty() && m_views.front() == view) {
            RemoveView(view);
        }
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    // The flag is restored by now and no views are left. The delete must stay the last step, as no
    // member may be used after it.
    if (m_bAutoDelete) {
        delete this;
    }
}

// TRUE means the caller may go on and drop the document, not that it was saved: answering No also
// gives TRUE and leaves the modified flag set. A failed save gives FALSE, so the document stays
// open and no changes are lost.
BOOL CDocument::SaveModified()
{
    if (!IsModified()) {
        return TRUE;
    }
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    if (name.IsEmpty()) {
        name = Resources::string(AFX_IDS_UNTITLED);
    }
    const CString prompt = "Save the changes to \"" + name + "\"?";
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    for (CView* view : m_views) {
        CFrameWnd* frame = view->GetParentFrame();
        // Only the last frame has to ask about saving. Views without a parent frame do not count
        // as showing the document.
        if (frame != nullptr && frame != pFrameArg) {
            return TRUE; // another frame still shows the document
        }
    }
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

BOOL CDocument::DoFileSave()
{
    // An empty path is passed as null, which is how DoSave recognises a document that has never
    // had a file.
    return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString());
}

BOOL CDocument::DoSave(const char* lpszPathName, BOOL)
{
    if (lpszPathName == nullptr) {
        return FALSE; // a document without a path is saved by its own class
    }
    if (!OnSaveDocument(lpszPathName)) {
        return FALSE;
    }
    // Path and title change only after the save succeeded, so a failed save under a new name keeps
    // the old one.
    SetPathName(lpszPathName);
    return TRUE;
}

void CDocument::OnFileClose()
{
    if (!SaveModified()) {
        return;
    }
    // May delete this document, so it has to be the last statement.
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A command is offered to the document first, and to its template only if the document does
    // not handle it.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
