// A document template: the document, frame and view classes of one kind of window, its resources (the
// shared menu and accelerators under the template's id) and the documents open with it.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/windows/CCmdTarget.h>
#include <framework/ui/windows/CMenu.h>
#include <vector>

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)
public:
    ~CDocTemplate() override;

    UINT GetResourceID() const { return m_nIDResource; }
    const CRuntimeClass* GetDocClass() const { return m_pDocClass; }
    const CRuntimeClass* GetFrameClass() const { return m_pFrameClass; }
    const CRuntimeClass* GetViewClass() const { return m_pViewClass; }

    // Documents
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    POSITION GetFirstDocPosition() const;
    CDocument* GetNextDoc(POSITION& rPos) const;
    // The first open document, or nullptr.
    CDocument* GetFirstDocument() const { return m_docs.empty() ? nullptr : m_docs.front(); }
    int GetDocumentCount() const { return static_cast<int>(m_docs.size()); }

    // Creation: a new document (path null) or one read from a path, with a frame and view.
    virtual CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual CDocument* CreateNewDocument();
    // A new frame with a view on pDoc; pOther is a frame whose size and state the new one takes.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual void SetDefaultTitle(CDocument* pDocument);

    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);

    // The menu shared by the template's frames (from the menu resource of the template's id).
    CMenu* GetSharedMenu() const { return CMenu::FromHandle(m_hMenuShared); }
    HMENU m_hMenuShared = nullptr;
    UINT m_nIDResource;

protected:
    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);
    void LoadTemplate();

    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    std::vector<CDocument*> m_docs;
    UINT m_nUntitledCount = 0;
    CMenu m_menuShared;
};

// The template of a kind of document that can be open many times, each in MDI child frames.
class CMultiDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                      const CRuntimeClass* pViewClass);
    CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) override;
};
