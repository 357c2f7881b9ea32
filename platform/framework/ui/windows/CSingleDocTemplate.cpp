/*
 * Opens documents for a program that shows one at a time. OpenDocumentFile refills the existing
 * document in its frame if there is one, and otherwise makes a document with a new frame and loads
 * into that. Both ways use LoadDocument, and InitialUpdateFrame runs only after loading has
 * succeeded.
 */
#include "CSingleDocTemplate.h"

#include "CDocument.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"
#include "DocumentInFrame.h"

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    // Adding the document already held passes through to the base class; a different one is
    // ignored without an error.
    if (m_docs.empty() || m_docs.front() == pDoc) {
        CDocTemplate::AddDocument(pDoc);
    }
}

CFrameWnd* CSingleDocTemplate::FrameOf(CDocument* pDoc)
{
    // The first view is enough, since the document has a single frame. A document without views
    // gives null.
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* view = pos != nullptr ? pDoc->GetNextView(pos) : nullptr;
    return view != nullptr ? view->GetParentFrame() : nullptr;
}

BOOL CSingleDocTemplate::LoadDocument(CDocument* pDoc, const char* lpszPathName)
{
    if (lpszPathName == nullptr) {
        SetDefaultTitle(pDoc);
        return pDoc->OnNewDocument();
    }
    if (!pDoc->OnOpenDocument(lpszPathName)) {
        return FALSE;
    }
    // The path is recorded only after a successful read, so a failed open does not give the
    // document the new file's name.
    pDoc->SetPathName(lpszPathName);
    return TRUE;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible)
{
    if (CDocument* doc = GetFirstDocument()) {
        // The one document stays in its frame: it is emptied and filled again.
        if (!doc->SaveModified()) {
            return nullptr;
        }
        CFrameWnd* frame = FrameOf(doc);
        if (!LoadDocument(doc, lpszPathName)) {
            // The old contents are gone: the frame shows an empty document rather than a half-read one.
            if (lpszPathName != nullptr) {
                LoadDocument(doc, nullptr);
            }
            return nullptr;
        }
        if (frame != nullptr) {
            InitialUpdateFrame(frame, doc, bMakeVisible);
        }
        return doc;
    }
    CFrameWnd* frame = nullptr;
    CDocument* doc = kw::ui::NewDocumentInNewFrame(*this, frame);
    if (doc == nullptr) {
        return nullptr;
    }
    // Loading runs the document's own code, which may close the frame; the guard is tested before
    // the frame is used again.
    const CWnd::Guard frameGuard(frame);
    if (!LoadDocument(doc, lpszPathName)) {
        frame->DestroyWindow(); // closes the document with it
        return nullptr;
    }
    CWinApp* app = AfxGetApp();
    // The frame becomes the main window only if the program has none yet.
    if (app != nullptr && app->m_pMainWnd == nullptr && frameGuard) {
        app->m_pMainWnd = frame;
    }
    if (frameGuard) {
        InitialUpdateFrame(frame, doc, bMakeVisible);
    }
    return doc;
}
