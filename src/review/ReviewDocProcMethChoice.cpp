// The tests the method choice shares with the cache and the calibration: whether a result fits the
// current method, whether two entries come from one system and channel, whether a calibration fits an
// entry or comes from that entry alone, and whether the project allows a method's algorithm.
#include "ReviewDoc.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/ChromDB.h>
#include <model/data/ProcMethCache.h>
#include <model/data/ProcMethParams.h>
#include <resources/Resources.h>
#include <resources/procmeth_ids.h>

// Gives an empty name for a missing chromatogram or a null injection id, so two entries with
// unknown systems compare as equal.
CString ReviewDoc::systemNameOf(ChromDB* chrom)
{
    return chrom != nullptr && !ModelDb::IsNull(chrom->injId) ? injectionFacts(chrom->injId).system
                                                              : CString();
}

// An entry without a result fits any method. Otherwise the names must match, and a null id in the
// result is accepted on the name alone: for current method "A" with id 7, a result of "A" with no
// id fits, but one with id 5 does not.
bool ReviewDoc::CurrentMethodFitsResult(RvData* newEntry, RvData*) const
{
    if (newEntry == nullptr || newEntry->m_pResult == nullptr)
        return true;
    const Result* result = newEntry->m_pResult;
    if (m_pProcMeth == nullptr || result->procMethName != m_pProcMeth->GetName())
        return false;
    return result->procMethId == m_pProcMeth->GetId() || ModelDb::IsNull(result->procMethId);
}

// The two arguments are not interchangeable: a missing a gives true at once, while a missing b
// brings in the current calibration. Keep the order when calling.
bool ReviewDoc::IsSameSystemAndChannel(RvData* a, RvData* b)
{
    if (a == nullptr || a->m_pChromDB == nullptr)
        return true;
    const CString systemA = systemNameOf(a->m_pChromDB);
    const CString& channelA = a->m_pChromDB->channel;
    if (b == nullptr || b->m_pChromDB == nullptr) {
        if (m_pCalib == nullptr)
            return true;
        // With no b to compare, the calibration's system and channel stand in, and both a and its
        // main entry have to match them. A main entry that cannot be found does not count against
        // a.
        RvData* mainA = GetMainEntry(a, m_entries);
        const bool mainFits = mainA == nullptr || mainA->m_pChromDB == nullptr ||
                              (systemNameOf(mainA->m_pChromDB) == m_pCalib->systemName &&
                               mainA->m_pChromDB->channel == m_pCalib->channel);
        return systemA == m_pCalib->systemName && channelA == m_pCalib->channel && mainFits;
    }
    if (systemA == systemNameOf(b->m_pChromDB) && channelA == b->m_pChromDB->channel)
        return true;
    RvData* mainB = GetMainEntry(b, m_entries);
    // The main entry of b may be in either list, so the aside list is tried second; an entry
    // without one stands for itself.
    if (mainB == nullptr)
        mainB = GetMainEntry(b, m_entriesAside);
    if (mainB == nullptr)
        mainB = b;
    const bool bNamed = b->m_pResult != nullptr && !b->m_pResult->procMethName.IsEmpty();
    const bool aNamed = a->m_pResult != nullptr && !a->m_pResult->procMethName.IsEmpty();
    if (bNamed && !aNamed) {
        if (mainB->m_pChromDB == nullptr || systemNameOf(mainB->m_pChromDB) != systemA)
            return true;
        ChromDB* own = nullptr;
        ChromDB* visco = nullptr;
        ChromDB* lightScattering = nullptr;
        std::vector<ChromDB*> others;
        // Here b names a method and a does not. Once the systems agree, a belongs with b if its
        // channel is any of those collected from b's main entry. The three single pointers may
        // stay null, hence the tests below.
        CollectEntryChroms(mainB, &own, &visco, &lightScattering, others);
        for (ChromDB* chrom : {own, visco, lightScattering})
            if (chrom != nullptr && chrom->channel == channelA)
                return true;
        for (ChromDB* chrom : others)
            if (chrom != nullptr && chrom->channel == channelA)
                return true;
        return false;
    }
    RvData* mainA = GetMainEntry(a, m_entries);
    if (mainA == nullptr)
        mainA = a;
    const auto sameAs = [this](RvData* x, RvData* y) {
        return x->m_pChromDB != nullptr && y->m_pChromDB != nullptr &&
               systemNameOf(x->m_pChromDB) == systemNameOf(y->m_pChromDB) &&
               x->m_pChromDB->channel == y->m_pChromDB->channel;
    };
    // Compares crosswise, so an entry also matches when it shares system and channel with the
    // other's main entry. If a is on channel 2 and its main entry on channel 1, a matches a b on
    // channel 1. A missing chromatogram gives no match here.
    return sameAs(mainB, a) || sameAs(b, mainA);
}

// A null calibration is tested first, so it does not fit even when the entry is null too.
// Otherwise the main entry decides, which means a sub-entry on another channel still fits its main
// entry's calibration.
bool ReviewDoc::CalibrationFitsEntry(RvData* entry, const Calib* calib)
{
    if (calib == nullptr)
        return false;
    if (entry == nullptr)
        return true;
    RvData* main = GetMainEntry(entry, m_entries);
    if (main == nullptr)
        main = entry;
    if (main->m_pChromDB == nullptr)
        return false;
    return systemNameOf(main->m_pChromDB) == calib->systemName && main->m_pChromDB->channel == calib->channel;
}

// Tells whether the calibration holds nothing beyond what this entry put in. When the main entry,
// its chromatogram or its result is missing, only an empty calibration qualifies.
bool ReviewDoc::IsCalibrationOnlyFromEntry(RvData* entry)
{
    RvData* main = entry != nullptr ? GetMainEntry(entry, m_entries) : nullptr;
    if (main == nullptr || main->m_pChromDB == nullptr || main->m_pResult == nullptr)
        return IsCalibrationEmpty();
    if (m_pCalib == nullptr)
        return true;
    for (const CalCurve& curve : m_pCalib->curves) {
        // One entry accounts for at most one point per curve, so two points already show another
        // source. A curve without points passes.
        if (curve.points.size() > 1)
            return false;
        // The point must carry this chromatogram and this result, and the result must not be in
        // the database yet. The database is asked last, only when both ids match.
        for (const CalPoint& point : curve.points)
            if (point.chromId != main->m_pChromDB->id || point.resultId != main->m_pResult->id ||
                Result::FoundInDatabase(point.resultId))
                return false;
    }
    return true;
}

// A refusal also changes the method: its integration algorithm is set to 0 and written back. The
// answer is still false, so the caller has to stop even though the method now differs.
bool ReviewDoc::CheckIntegrationAlgorithm(ProcMeth* method, bool processing)
{
    if (method == nullptr || ProcMethCache::CheckProcMethodIntegrationAlgorithm(method, false))
        return true;
    CString text;
    if (processing)
        text = Resources::format(IDS_ALGORITHM_NOT_ALLOWED_PROCESSING, method->GetName());
    // During processing this text is appended to the processing message, so the box shows both;
    // otherwise it stands alone.
    text += Resources::format(IDS_ALGORITHM_NOT_ALLOWED, method->GetName());
    const CString caption = Resources::string(processing ? IDS_ALGORITHM_NOT_ALLOWED_PROCESSING_CAPTION
                                                         : IDS_ALGORITHM_NOT_ALLOWED_CAPTION);
    CMessageBoxWnd box(text, caption, MB_OK | MB_ICONEXCLAMATION, 0, nullptr);
    box.DoModal();
    ProcMethParams params;
    // The method is rewritten only if it could be decoded and does not already have algorithm 0.
    if (ProcMethParams::Decode(*method, params) == 0 && params.intAlgorithm != 0) {
        params.intAlgorithm = 0;
        params.Encode(*method);
    }
    return false;
}
