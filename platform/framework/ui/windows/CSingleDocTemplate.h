// The template of a single-document program: one document at a time in one top-level frame, which
// becomes the program's main window. Opening another document reuses both once the user agreed to let
// the current one go.
#pragma once

#include <framework/ui/windows/CDocTemplate.h>

class CSingleDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                       const CRuntimeClass* pViewClass);

    // A second document is refused: the template holds one at most.
    void AddDocument(CDocument* pDoc) override;
    // Null when the user keeps the current document, or the new one cannot be made or read. An
    // invisible frame (bMakeVisible FALSE) serves a program started for automation.
    CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) override;

private:
    // The frame that shows the document, or null before it has one.
    static CFrameWnd* FrameOf(CDocument* pDoc);
    // Empties the document and fills it anew (path null) or from the path; false leaves it to close.
    BOOL LoadDocument(CDocument* pDoc, const char* lpszPathName);
};
