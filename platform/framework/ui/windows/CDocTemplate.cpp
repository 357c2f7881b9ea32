/*
 * Ties document, frame and view classes together through their run-time classes and keeps the list
 * of documents opened with them. Opening runs in a fixed order: document and frame are made, the
 * document is filled, and the frame's first update comes last. The list holds plain pointers,
 * which AddDocument and RemoveDocument keep in step with each document's m_pDocTemplate. Closing a
 * document can delete it and change the list, so the closing loops walk a copy and look each entry
 * up again before touching it.
 */
#include "CDocTemplate.h"

#include "AfxIds.h"
#include "CCreateContext.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CMDIChildWnd.h"
#include "DocumentInFrame.h"

#include <resources/Resources.h>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    LoadTemplate();
}

CDocTemplate::~CDocTemplate()
{
    const std::vector<CDocument*> docs = m_docs;
    for (CDocument* doc : docs) {
        if (std::find(m_docs.begin(), m_docs.end(), doc) == m_docs.end()) {
            continue;
        }
        // Read before the close, because an auto-deleting document is gone afterwards. One that
        // survives is detached by hand, or it would keep a pointer to a destroyed template.
        const BOOL autoDelete = doc->m_bAutoDelete;
        doc->OnCloseDocument();
        if (!autoDelete) {
            RemoveDocument(doc);
        }
    }
}

void CDocTemplate::LoadTemplate()
{
    if (m_menuShared.GetSafeHmenu() == nullptr && m_menuShared.LoadMenu(m_nIDResource)) {
        m_hMenuShared = m_menuShared.GetSafeHmenu();
    }
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    if (std::find(m_docs.begin(), m_docs.end(), pDoc) == m_docs.end()) {
        m_docs.push_back(pDoc);
    }
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    std::erase(m_docs, pDoc);
    // A document that has since been added to another template keeps its pointer to that one.
    if (pDoc->m_pDocTemplate == this) {
        pDoc->m_pDocTemplate = nullptr;
    }
}

POSITION CDocTemplate::GetFirstDocPosition() const
{
    // A position is the index plus one, so that null can mean the end: with two documents it runs
    // 1, 2, null. Removing an earlier document during a walk shifts the later ones down, and one
    // is skipped.
    return m_docs.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

CDocument* CDocTemplate::GetNextDoc(POSITION& rPos) const
{
    const auto index = reinterpret_cast<std::uintptr_t>(rPos) - 1;
    CDocument* doc = index < m_docs.size() ? m_docs[index] : nullptr;
    rPos = index + 1 < m_docs.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return doc;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* object = m_pDocClass != nullptr ? m_pDocClass->CreateObject() : nullptr;
    // The class is checked at run time before the static_cast. An object of the wrong kind is
    // deleted here, and deleting null does nothing.
    if (object == nullptr || !object->IsKindOf(RUNTIME_CLASS(CDocument))) {
        delete object;
        return nullptr;
    }
    auto* doc = static_cast<CDocument*>(object);
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* object = m_pFrameClass != nullptr ? m_pFrameClass->CreateObject() : nullptr;
    if (object == nullptr || !object->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        delete object;
        return nullptr;
    }
    auto* frame = static_cast<CFrameWnd*>(object);
    // The handles are set before LoadFrame, so the child frame already has its menu and
    // accelerators while its window is being created.
    if (frame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
        static_cast<CMDIChildWnd*>(frame)->SetHandles(
            m_hMenuShared, Resources::accelerators(kw::res::AcceleratorId(m_nIDResource)));
    }
    // A failing LoadFrame may already have destroyed the frame object; the guard tells whether the
    // pointer can still be used.
    const CWnd::Guard guard(frame);
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        if (guard && frame->m_hWnd == nullptr) {
            delete frame; // never became a window, so nothing else deletes it
        }
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    // The template's string: "window title\ndocument name\n…"; untitled documents are numbered.
    CString name;
    // For "Main\nSheet\n..." the name is "Sheet", and the first two documents become "Sheet1" and
    // "Sheet2". The counter only goes up, so the number of a closed document is not used again.
    const CString text = Resources::string(kw::res::StringId(m_nIDResource));
    if (const int nl = text.Find('\n'); nl >= 0) {
        name = text.Mid(nl + 1);
        if (const int end = name.Find('\n'); end >= 0) {
            name = name.Left(end);
        }
    }
    if (name.IsEmpty()) {
        name = Resources::string(AFX_IDS_UNTITLED);
    }
    CString title;
    title.Format("%s%u", name.GetString(), ++m_nUntitledCount);
    pDocument->SetTitle(title);
}

BOOL CDocTemplate::SaveAllModified()
{
    const std::vector<CDocument*> docs = m_docs;
    for (CDocument* doc : docs) {
        // The first refusal stops the loop; documents saved before it stay saved.
        if (!doc->SaveModified()) {
            return FALSE;
        }
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    const std::vector<CDocument*> docs = m_docs;
    for (CDocument* doc : docs) {
        if (std::find(m_docs.begin(), m_docs.end(), doc) != m_docs.end()) {
            doc->OnCloseDocument();
        }
    }
}

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                     const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible)
{
    CFrameWnd* frame = nullptr;
    CDocument* doc = kw::ui::NewDocumentInNewFrame(*this, frame);
    if (doc == nullptr) {
        return nullptr;
    }
    const CWnd::Guard frameGuard(frame);
    if (lpszPathName == nullptr) {
        // The title comes before OnNewDocument, so an override can replace it. A number is used up
        // even when OnNewDocument then fails.
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            frame->DestroyWindow(); // closes the document with it
            return nullptr;
        }
    } else {
        if (!doc->OnOpenDocument(lpszPathName)) {
            frame->DestroyWindow();
            return nullptr;
        }
        doc->SetPathName(lpszPathName);
    }
    // The document's own handlers may have destroyed the frame by now. The update waits until here
    // so that the views first draw a filled document.
    if (frameGuard) {
        InitialUpdateFrame(frame, doc, bMakeVisible);
    }
    return doc;
}
