// The legend lines of the review's plots: "Name: value " for each field of the plot's legend list, the
// values read out of the part of the row that holds them. A field the row's kind does not know gives no
// entry; a peak field the peak does not have gives its name with an empty value.
#include "ReviewDoc.h"
#include "ReviewRowFields.h"

#include <base/data/ProjectContext.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/PeakFieldRow.h>
#include <model/data/ResultSet.h>
#include <model/data/ResultSub.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>
#include <views/DrawDef2D.h>

namespace {

void appendLegendEntry(CString& text, const FieldDef& field, const CString& value)
{
    text += field.GetName(1) + ": " + value + " ";
}

// The legend's field formats the value; the row's field says where the value sits. A legend field of
// another type than the row's cannot read it and takes the row's field whole.
CString legendValue(const FieldDef& field, const FieldDef& source, const void* record)
{
    CString value;
    if (record == nullptr)
        return value;
    FieldDef shown = field;
    shown.offset = source.offset;
    if (shown.type != source.type)
        shown = source;
    shown.Get(record, value);
    return value;
}

bool isPeakField(const FieldDef& field)
{
    return field.table.CompareNoCase("PEAK") == 0;
}

bool userSeesRestrictedPeakFields()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(ReviewPeakFieldCopies::kRestrictedFieldsPrivilege);
}

} // namespace

CString ReviewDoc::BuildChromInfoText(FullChrom* row, const DrawDef2D* def, const Result* result,
                                      const Peak* peak)
{
    CString text;
    if (row == nullptr || def == nullptr)
        return text;
    const reviewrows::RowFields& fields = result == nullptr ? reviewrows::ChromRowFields()
                                          : dynamic_cast<const ResultSub*>(result) != nullptr
                                              ? reviewrows::SubResultRowFields()
                                              : reviewrows::ResultRowFields();
    ResultSet resultSet;
    if (result != nullptr && result->resultSetId != GetNULL_IDENT())
        resultSet.Fetch(result->resultSetId);
    const reviewrows::RowParts parts{
        row->m_pSampleSet, row->m_pVial, row->m_pInjection,
        row->m_pChrom,     result,       result != nullptr ? &resultSet : nullptr};
    PeakFieldRow peakRow;
    if (peak != nullptr)
        static_cast<Peak&>(peakRow) = *peak;
    FieldDefs peakFields = PeakFieldRow::GetFieldDefs();
    if (!userSeesRestrictedPeakFields())
        ReviewPeakFieldCopies::RemoveRestrictedFields(peakFields);
    for (const FieldDef& field : def->legendFields) {
        if (peak != nullptr && isPeakField(field)) {
            if (const FieldDef* source = peakFields.GetDef(field.id))
                appendLegendEntry(text, field, legendValue(field, *source, &peakRow));
            else if (PeakFieldRow::GetFieldDefs().GetDef(field.id) == nullptr)
                appendLegendEntry(text, field, CString());
            continue;
        }
        if (const reviewrows::RowField* source = reviewrows::FindRowField(fields, field.id))
            appendLegendEntry(text, field, legendValue(field, source->def, parts.Of(source->part)));
    }
    return text;
}

CString ReviewDoc::BuildChromInfoTextWithSampleInfo(ChromDB* chrom, const DrawDef2D* def,
                                                    const Result* result, const Peak* peak)
{
    if (chrom == nullptr)
        return CString();
    auto* injection = new InjectionDB;
    injection->Fetch(chrom->injId);
    auto* vial = new VialDB;
    if (result != nullptr && result->vialId != GetNULL_IDENT()) {
        injection->volume = result->injVolume;
        vial->Fetch(result->vialId);
    } else {
        vial->Fetch(injection->vialId);
    }
    quint32 setId = result != nullptr && result->sampleSetId != GetNULL_IDENT() ? result->sampleSetId
                                                                                : injection->GetSampleSetId();
    // A review of one sample set (or one result set) names its sample set in every legend.
    if (m_loadedIds.size() == 1 && m_eLoadedClass == kLoadedSampleSets)
        setId = m_loadedIds[0];
    else if (m_loadedIds.size() == 1 && m_eLoadedClass == kLoadedResultSets)
        setId = ResultSet::GetSampleSetId(m_loadedIds[0]);
    auto* sampleSet = new SampleSetDB;
    if (setId != GetNULL_IDENT())
        sampleSet->Fetch(setId);
    FullChrom row(sampleSet, vial, injection, chrom, false);
    return BuildChromInfoText(&row, def, result, peak);
}
