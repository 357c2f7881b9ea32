#include "ReviewDoc.h"

#include "ReviewHints.h"

void ReviewDoc::DropSpectra()
{
    // The views let go of the spectra first, and find the list empty after.
    UpdateAllViews(nullptr, reviewhint::kSpectraChanging);
    m_pCurrentSpectraMarker = nullptr;
    m_spectraMarkers.clear();
    m_spectra.clear();
    UpdateAllViews(nullptr, reviewhint::kSpectraChanged);
}
