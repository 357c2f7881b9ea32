// The drag source of the project tables: while the pointer moves, a target that looks at the file list
// gets the archives' names only; they are written when the objects are let go.
#pragma once

#include <framework/ui/clipboard/COleDropSource.h>

class ProjectDoc;

class ProjectDropSource : public COleDropSource
{
public:
    explicit ProjectDropSource(ProjectDoc& document) : m_document(document) {}
    // Escape cancels; both buttons up drops (the archives are written); otherwise the drag goes on.
    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;

private:
    ProjectDoc& m_document;
};
