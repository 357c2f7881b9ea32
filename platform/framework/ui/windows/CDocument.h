// A document: the data its views show. Views register with it; UpdateAllViews tells them of a change
// with a 32-bit hint and an optional object, typed by the document's hint header (UpdateHint.h).
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/windows/CCmdTarget.h>
#include <framework/ui/windows/MessageMap.h>
#include <framework/ui/windows/UpdateHint.h>
#include <type_traits>
#include <vector>

class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    // Views
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    int GetViewCount() const { return static_cast<int>(m_views.size()); }
    // Tells every view but pSender. Delivery walks a snapshot: a view destroyed or removed by an earlier
    // view's update is skipped, a view added meanwhile is not told.
    void UpdateAllViews(CView* pSender, uint32_t lHint = 0, CObject* pHint = nullptr);
    // A typed hint with its value, or with a payload the views may answer in (a query).
    template <class T> void UpdateAllViews(CView* pSender, UpdateHint<T> hint, std::type_identity_t<T> value)
    {
        CHintPayload<T> payload(std::move(value));
        UpdateAllViews(pSender, hint.code, &payload);
    }
    template <class T> void UpdateAllViews(CView* pSender, UpdateHint<T> hint, CHintPayload<T>& payload)
    {
        UpdateAllViews(pSender, hint.code, &payload);
    }
    virtual void OnChangedViewList();

    // Title, path and modified flag
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const char* lpszPathName, BOOL bAddToMRU = TRUE);
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // Life cycle
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const char* lpszPathName);
    virtual BOOL OnSaveDocument(const char* lpszPathName);
    // Closes every frame of the document, then deletes it when m_bAutoDelete is set.
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    // Asks the user to save a modified document; FALSE when the user cancelled.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    virtual BOOL DoFileSave();
    virtual BOOL DoSave(const char* lpszPathName, BOOL bReplace = TRUE);

    // Routing: the document, then its template.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    BOOL m_bAutoDelete = TRUE;
    BOOL m_bEmbedded = FALSE;

protected:
    void OnFileClose();
    void OnFileSave();
    DECLARE_MESSAGE_MAP()

protected:
    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bModified = FALSE;

private:
    friend class CDocTemplate;
    std::vector<CView*> m_views;
};
