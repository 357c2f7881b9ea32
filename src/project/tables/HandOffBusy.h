// The project document's busy flag for as long as one hand-off of the selection runs: a second one, from
// any table of the document, finds it set and does nothing (the first may have a dialog open).
#pragma once

#include <project/ProjectDoc.h>

class HandOffBusy
{
public:
    explicit HandOffBusy(ProjectDoc* document)
        : m_document(document && document->busy == 0 ? document : nullptr)
    {
        if (m_document)
            m_document->busy = 1;
    }
    ~HandOffBusy()
    {
        if (m_document)
            m_document->busy = 0;
    }
    HandOffBusy(const HandOffBusy&) = delete;
    HandOffBusy& operator=(const HandOffBusy&) = delete;
    // False when another hand-off holds the flag.
    explicit operator bool() const { return m_document != nullptr; }

private:
    ProjectDoc* m_document;
};
