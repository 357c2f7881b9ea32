#include "ReviewDoc.h"

void ReviewDoc::DropSpectra()
{
    m_pCurrentSpectraMarker = nullptr;
    m_spectraMarkers.clear();
    m_spectra.clear();
}
