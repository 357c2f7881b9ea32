/*
 * Pairs a new document with a new frame, and undoes the document if no frame comes.
 */
#include "DocumentInFrame.h"

#include "CDocTemplate.h"
#include "CDocument.h"

namespace kw::ui {

CDocument* NewDocumentInNewFrame(CDocTemplate& tpl, CFrameWnd*& frame)
{
    frame = nullptr;
    CDocument* doc = tpl.CreateNewDocument();
    if (doc == nullptr) {
        return nullptr;
    }
    const BOOL autoDelete = doc->m_bAutoDelete;
    // Off while the frame is made, so that doc still exists for the cleanup below.
    doc->m_bAutoDelete = FALSE;
    frame = tpl.CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (frame == nullptr) {
        tpl.RemoveDocument(doc);
        delete doc;
        return nullptr;
    }
    return doc;
}

} // namespace kw::ui
