/*
 * Answers each query during a drag with cancel, drop or continue, and sets renderArchives to 1
 * only for a drop.
 */
#include "ProjectDropSource.h"

#include <project/ProjectDoc.h>

SCODE ProjectDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    m_document.renderArchives = 0;
    if (bEscapePressed)
        return DRAGDROP_S_CANCEL;
    if ((dwKeyState & (MK_LBUTTON | MK_RBUTTON)) == 0) {
        m_document.renderArchives = 1;
        return DRAGDROP_S_DROP;
    }
    return S_OK;
}
