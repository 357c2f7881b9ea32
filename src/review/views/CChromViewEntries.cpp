// How the chromatogram view turns what the review document announces into review entries, their
// graphics and their table rows.
#include "CChromView.h"

#include <algorithm>
#include <model/data/Chrom2D.h>
#include <model/data/InjectionDB.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>
#include <review/ReviewDoc.h>
#include <views/ChromDrawable.h>
#include <views/DrawDef2D.h>
#include <views/GrChrom.h>

void CChromView::attachGraphicsAndRow(RvData& entry, bool rowOwnsChrom)
{
    ReviewDoc* doc = review();
    // Both graphics of an entry draw with one pen of the chromatogram definition's pool.
    const int pen = doc->m_pChromDef ? DrawDef2D::PoolPen(doc->m_pChromDef->GetPen()) : DrawDef2D::PoolPen(0);
    for (GrChrom** graphic : {&entry.m_pGraphic, &entry.m_pGraphic2}) {
        // Each graphic is allocated on its own, so the plain pointers kept by entries and plots
        // stay valid when the vector grows.
        m_graphics.push_back(std::make_unique<GrChrom>());
        m_graphics.back()->SetPen(pen);
        *graphic = m_graphics.back().get();
    }
    ChromDB* chrom = entry.m_pChromDB;
    int row = -1;
    // An entry without a chromatogram still has its two graphics, but gets no table row, vial or
    // injection.
    if (chrom == nullptr)
        return;
    // A chromatogram already in the table keeps its row, and rowOwnsChrom then has no effect.
    // Otherwise the new row takes over the three fetched records.
    if (!doc->m_rows2D.FindChrom(chrom, &row)) {
        auto sampleSet = std::make_unique<SampleSetDB>();
        auto vial = std::make_unique<VialDB>();
        auto injection = std::make_unique<InjectionDB>();
        sampleSet->Fetch(chrom->sampleSetId);
        vial->Fetch(ChromDB::GetVialId(chrom->id));
        injection->Fetch(chrom->injId);
        row = doc->m_rows2D.Add(
            new FullChrom(sampleSet.release(), vial.release(), injection.release(), chrom, rowOwnsChrom));
    }
    // The entry only borrows these from the row, so the row must not go before the entry stops
    // using them.
    entry.m_pVial = doc->m_rows2D[row]->m_pVial;
    entry.m_pInjection = doc->m_rows2D[row]->m_pInjection;
}

void CChromView::noteAcquisitionState(RvData& entry)
{
    const int kind = review()->m_eLoadedClass;
    if (kind == ReviewDoc::kLoadedChroms || kind == ReviewDoc::kLoadedSampleSets ||
        kind == ReviewDoc::kLoadedInjections) {
        entry.m_bDataComplete = 0;
        const bool complete = entry.IsDataComplete(false);
        // -1 means not noted yet. Only the first answer is kept, so an entry first seen incomplete
        // stays at 1 after its data is complete.
        if (entry.m_nWasAcquiring == -1)
            entry.m_nWasAcquiring = complete ? 0 : 1;
    } else if (kind == ReviewDoc::kLoadedResults || kind == ReviewDoc::kLoadedResultSets) {
        entry.m_nWasAcquiring = 0;
    }
}

RvData* CChromView::makeChromEntry(ChromDB* chrom)
{
    if (chrom == nullptr)
        return nullptr;
    auto entry = std::make_unique<RvData>();
    entry->m_pChrom = chrom;
    entry->m_pChromDB = chrom;
    // The fetched chromatogram belongs to its row, which outlives the entry until the review is cleared.
    attachGraphicsAndRow(*entry, true);
    noteAcquisitionState(*entry);
    // The document's list holds the same plain pointer that is returned, so the caller must not
    // delete it.
    review()->m_entries.Add(entry.get());
    // A fetched channel gets an empty result of the method's kind, which integrating fills.
    review()->PrepareEntryResult(entry.get(), true, false);
    return entry.release();
}

RvData* CChromView::makeResultEntry(Result* result, bool familyMember)
{
    if (result == nullptr)
        return nullptr;
    ReviewDoc* doc = review();
    auto entry = std::make_unique<RvData>();
    entry->m_pResult = result;
    // A family member belongs to its main result, which its main entry owns.
    entry->m_bResultBorrowed = familyMember ? 1 : 0;
    ChromDB* chrom = result->GetChrom2D();
    if (chrom == nullptr) {
        std::unique_ptr<ChromDB> fetched = ChromDB::FetchPoly(result->chromId);
        chrom = fetched.release();
        // The entry owns only a chromatogram fetched here; one the result already had stays with
        // its owner. The row is told below that it owns neither.
        entry->m_bOwnsChrom = chrom != nullptr ? 1 : 0;
        if (chrom != nullptr)
            result->RegisterChrom2D(chrom);
    }
    entry->m_pChrom = chrom;
    entry->m_pChromDB = chrom;
    attachGraphicsAndRow(*entry, false);
    noteAcquisitionState(*entry);
    RvData* made = entry.release();
    // With three entries and m_nInsertAt at 1, a family member becomes the second entry; at 3 or
    // -1 it goes to the end, as a main result does.
    if (familyMember && doc->m_nInsertAt >= 0 && doc->m_nInsertAt < doc->m_entries.GetSize())
        doc->m_entries.InsertAt(doc->m_nInsertAt, made);
    else
        doc->m_entries.Add(made);
    return made;
}

void CChromView::showResultInRow(Result* result)
{
    ReviewDoc* doc = review();
    const int anchor = doc->m_nRowAnchor;
    // Without a valid anchor the result gets an entry of its own. Otherwise the anchored entry
    // keeps its graphics, row and chromatogram and only its result is exchanged.
    if (anchor == -1 || anchor < 0 || anchor >= doc->m_entries.GetSize()) {
        makeResultEntry(result, false);
        return;
    }
    RvData* entry = doc->m_entries[anchor];
    // Only an owned result is deleted. The last test covers the same result arriving again, which
    // would otherwise be freed and then stored.
    if (entry->m_pResult != nullptr && entry->m_bResultBorrowed == 0 && entry->m_pResult != result)
        delete entry->m_pResult;
    entry->m_pResult = result;
    entry->m_bResultBorrowed = 0;
    if (entry->m_pChromDB != nullptr)
        result->RegisterChrom2D(entry->m_pChromDB);
}

void CChromView::dropGraphics(RvData* entry)
{
    if (entry == nullptr)
        return;
    ReviewDoc* doc = review();
    // The pen is read while the graphic still exists, and given back once because both graphics
    // share it. ReturnPen takes the place in the pool, so pen PoolPen(0) + 2 goes back as 2.
    if (entry->m_pGraphic != nullptr && doc != nullptr && doc->m_pChromDef)
        doc->m_pChromDef->ReturnPen(entry->m_pGraphic->GetPen() - DrawDef2D::PoolPen(0));
    for (GrChrom** graphic : {&entry->m_pGraphic, &entry->m_pGraphic2}) {
        GrChrom* gone = *graphic;
        // The order matters: the plots let go first, then erasing from m_graphics frees the
        // graphic, and last the entry's pointer is cleared.
        withdrawFromViews(gone);
        std::erase_if(m_graphics, [gone](const std::unique_ptr<GrChrom>& g) { return g.get() == gone; });
        *graphic = nullptr;
    }
}
