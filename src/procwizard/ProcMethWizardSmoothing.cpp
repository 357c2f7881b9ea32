// The chromatogram the wizard works on under the smoothing and offset chosen on its first page. The
// entry's chromatogram is never changed: a smoothed or moved channel is the wizard's own copy, made from
// the stored channel, and goes with the wizard; the review applies the stored method's set itself.
#include "ProcMethWizard.h"

#include <model/data/Chrom2DDerived.h>
#include <model/data/ProcMethParams.h>
#include <model/data/Result.h>
#include <processing/Proc.h>

namespace {

// What the channel was smoothed and moved with: nothing for a stored channel.
SmoothAndOffsetParams smoothingShownBy(const Chrom2D* chrom)
{
    const auto* derived = dynamic_cast<const Chrom2DDerived*>(chrom);
    return derived != nullptr && derived->GetSource2D() != nullptr ? derived->madeWith
                                                                   : SmoothAndOffsetParams{};
}

bool sameWizardSmoothing(const SmoothAndOffsetParams& a, const SmoothAndOffsetParams& b)
{
    return a.offset == b.offset && a.kind == b.kind && a.width == b.width;
}

// The stored channel a smoothed one was made from, or the channel itself.
Chrom2D* storedChannel(Chrom2D* chrom)
{
    auto* derived = dynamic_cast<Chrom2DDerived*>(chrom);
    return derived != nullptr && derived->GetSource2D() != nullptr ? derived->GetSource2D() : chrom;
}

} // namespace

SmoothAndOffsetParams& ProcMethWizard::SmoothingRecord()
{
    if (m_nLS != 0)
        return m_decoded.smoothLs;
    return m_nGPCV != 0 ? m_decoded.smoothSub : m_decoded.smoothMain;
}

bool ProcMethWizard::ApplySmoothing()
{
    if (m_pChrom == nullptr || m_pStartChrom == nullptr || m_pPreview == nullptr)
        return false;
    const SmoothAndOffsetParams& set = SmoothingRecord();
    if (sameWizardSmoothing(smoothingShownBy(m_pChrom), set))
        return false;
    Chrom2D* stored = storedChannel(m_pStartChrom);
    std::unique_ptr<Chrom2D> made;
    Chrom2D* next = nullptr;
    if (sameWizardSmoothing(smoothingShownBy(m_pStartChrom), set)) {
        next = m_pStartChrom;
    } else if (set.SmoothsNothing()) {
        next = stored;
    } else {
        auto copy = std::make_unique<Chrom2DDerived>();
        if (Proc::SmoothAndOffset(*stored, set, *copy) != 0)
            return false;
        copy->id = stored->id;
        copy->smoothKind = set.kind;
        copy->smoothWidth = set.width;
        copy->madeWith = set;
        // The stored channel stays the entry's: the copy refers to it without owning it.
        copy->SetSource2D(stored, false);
        if (const auto* from3D = dynamic_cast<const Chrom2DDerived*>(stored))
            copy->SetChromL3D(from3D->GetChromL3D());
        next = copy.get();
        made = std::move(copy);
    }
    m_pChrom = next;
    m_pPreview->peaks.clear();
    m_pPreview->RegisterChrom2D(m_pChrom);
    RefreshPreviews();
    // The previous copy is drawn nowhere now.
    m_smoothedChrom = std::move(made);
    m_nReintegrate = 1;
    return true;
}

void ProcMethWizard::RefreshPreviews()
{
    for (PMWizardPreviewPage* page : std::initializer_list<PMWizardPreviewPage*>{
             &m_page2, &m_page3, &m_page4, &m_page4pt5, &m_page5, &m_page7, &m_page10, &m_page15})
        if (page->m_hWnd != nullptr)
            page->ShowPlotChrom();
}
