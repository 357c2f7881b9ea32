#include "ReviewDoc.h"

#include "ReviewHints.h"

void ReviewDoc::DropSpectra()
{
    // The views let go of the spectra first, and find the list empty after.
    UpdateAllViews(nullptr, reviewhint::kSpectraChanging);
    m_pCurrentSpectraMarker = nullptr;
    m_spectraMarkers.clear();
    ReleaseLibrarySpectra();
    m_spectra.clear();
    UpdateAllViews(nullptr, reviewhint::kSpectraChanged);
}

void ReviewDoc::ReleaseLibrarySpectra()
{
    for (const auto& library : m_libraries)
        for (const auto& own : library->spectra)
            if (std::unique_ptr<Spectrum> listed = m_spectra.Take(own.get())) {
                own->display.reset();
                (void)listed.release();
            }
}
