/*
 * Builds the display record that a listed spectrum owns and keeps its short label in step with how
 * the spectrum came in. Attach makes the record, whose constructor takes a pen from the document's
 * pool and whose destructor gives it back. The setters store the kind and its numbers first,
 * because KindLabel reads them to choose the text. Marker, peak and named spectra also note the
 * current entry's data set as their source.
 */
#include "SpectrumViewable.h"

#include <model/data/ChromDB.h>
#include <resources/Resources.h>
#include <resources/reviewspectra_ids.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <views/DrawDef2D.h>

namespace {

DrawDef2D* penPool(const ReviewDoc* doc)
{
    return doc != nullptr ? doc->m_pSpecRevDef.get() : nullptr;
}

} // namespace

SpectrumViewable::SpectrumViewable(ReviewDoc* owner, Spectrum* of) : doc(owner), spectrum(of)
{
    if (DrawDef2D* pool = penPool(doc))
        pen = pool->GetPen();
    ResetLabel();
}

SpectrumViewable::~SpectrumViewable()
{
    if (DrawDef2D* pool = penPool(doc))
        pool->ReturnPen(pen);
}

SpectrumViewable& SpectrumViewable::Attach(ReviewDoc* doc, Spectrum& spectrum)
{
    // The reference is taken before the move, since `record` is null afterwards. A record the
    // spectrum already had is destroyed by the assignment.
    auto record = std::make_unique<SpectrumViewable>(doc, &spectrum);
    SpectrumViewable& out = *record;
    spectrum.display = std::move(record);
    return out;
}

void SpectrumViewable::SetLabel(const CString& text)
{
    // The field counts its end, so 31 characters fit: a name of 40 keeps its first 31.
    label = text.GetLength() < kLabelSize ? text : text.Left(kLabelSize - 1);
}

void SpectrumViewable::ResetLabel()
{
    label.Empty();
    uvHitValue = kUnsetValue;
    hitNumber = kUnsetInt;
    msHitValue = kUnsetInt;
}

CString SpectrumViewable::KindLabel() const
{
    switch (kind) {
    case kAtMarker:
        return Resources::string(IDS_SPECTRUM_AT_MARKER);
    case kNamed:
        return Resources::format(IDS_SPECTRUM_OF_PEAK, number + 1);
    case kIndexPeak:
        // Types 0 to 11 pick a string by their offset from the first id; other types get an empty
        // label. Peak numbers count from 0 and are shown from 1.
        return subType >= 0 && subType < kIndexSpectrumTypes - 1
                   ? Resources::format(kw::res::StringId(IDS_INDEX_SPECTRUM_FIRST + subType), number + 1)
                   : CString();
    case kLibraryHit:
        return Resources::string(IDS_SPECTRUM_LIBRARY_HIT);
    case kBlend:
        return Resources::string(IDS_SPECTRUM_BLEND);
    case kCombinedMs:
        return Resources::string(IDS_SPECTRUM_COMBINED_MS);
    default:
        return CString();
    }
}

void SpectrumViewable::takeSource()
{
    const RvData* entry = doc != nullptr ? doc->m_pCurrentEntry : nullptr;
    if (entry != nullptr && entry->m_pChrom != nullptr)
        sourceId = entry->m_pChrom->id;
}

void SpectrumViewable::SetKind(int newKind)
{
    kind = newKind;
    if (kind == kAtMarker || kind == kCombinedMs) {
        visible = 1;
        SetLabel(KindLabel());
        if (kind == kAtMarker)
            takeSource();
    } else if (kind == kBlend) {
        SetLabel(KindLabel());
    }
}

void SpectrumViewable::SetPeakSpectrum(int type, int peakNumber)
{
    kind = kIndexPeak;
    subType = type;
    number = peakNumber;
    SetLabel(KindLabel());
    takeSource();
}

void SpectrumViewable::SetNamedSpectrum(int peakNumber, const CString& name)
{
    kind = kNamed;
    // With a name given, `number` keeps its earlier value and KindLabel is not used.
    if (name.IsEmpty()) {
        number = peakNumber;
        SetLabel(KindLabel());
    } else {
        SetLabel(name);
    }
    takeSource();
}

void SpectrumViewable::SetUvHitLabel(int hitIndex, double value)
{
    SetLabel(Resources::format(IDS_SPECTRUM_UV_HIT, hitIndex + 1, value));
    hitNumber = hitIndex + 1;
    uvHitValue = value;
}

void SpectrumViewable::SetMsHitLabel(int hitIndex, int value)
{
    SetLabel(Resources::format(IDS_SPECTRUM_MS_HIT, hitIndex + 1, value));
    hitNumber = hitIndex + 1;
    msHitValue = value;
}
