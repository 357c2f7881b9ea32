// The legend lines of the review's plots: "Name: value " for each field of the plot's legend list, the
// values read out of the part of the row that holds them. A field the row's kind does not know gives no
// entry; a peak field the peak does not have gives its name with an empty value.
#include "FullResult.h"
#include "ReviewDoc.h"

#include <base/data/ProjectContext.h>
#include <base/data/SqlHelper.h>
#include <base/data/ViewableFields.h>
#include <memory>
#include <model/data/CalCurveLC.h>
#include <model/data/Calib.h>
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
CString legendValue(const FieldDef& field, const FieldDef& source, const void* row)
{
    CString value;
    const void* record = source.RecordOf(row);
    if (record == nullptr)
        return value;
    FieldDef shown = field;
    shown.offset = source.offset;
    if (shown.type != source.type)
        shown = source;
    shown.Get(record, value);
    return value;
}

// A legend kept in the preference store knows its fields by id only: such a field is a peak's when the
// peak fields know it.
bool isPeakField(const FieldDef& field, const FieldDefs& peakFields)
{
    FieldDefs single;
    single.Append(field);
    if (SqlHelper::HasSpecificFields(single, "Peak"))
        return true;
    return field.table.IsEmpty() && peakFields.Find(field.id) >= 0;
}

bool userSeesRestrictedPeakFields()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(ReviewPeakFieldCopies::kRestrictedFieldsPrivilege);
}

} // namespace

CString ReviewDoc::BuildChromInfoText(FullChrom* row, const DrawDef2D* def, const Result* result,
                                      const PeakFieldRow* peak)
{
    CString text;
    if (row == nullptr || def == nullptr)
        return text;
    const FieldDefs* fields = &FullChrom::BuildFieldDefs();
    std::unique_ptr<FullResult> resultRow;
    const void* record = row;
    if (result != nullptr) {
        fields = dynamic_cast<const ResultSub*>(result) != nullptr ? &FullResult::BuildSubResultFieldDefs()
                                                                   : &FullResult::BuildFieldDefs();
        resultRow = std::make_unique<FullResult>(row->m_pSampleSet, row->m_pVial, row->m_pInjection,
                                                 row->m_pChrom, const_cast<Result*>(result));
        record = resultRow.get();
    }
    FieldDefs peakFields;
    if (peak != nullptr)
        ViewableFields::Append(ViewableFields::kPeakClass, peakFields);
    const bool seesRestricted = userSeesRestrictedPeakFields();
    for (const FieldDef& field : def->legendFields) {
        if (peak != nullptr && isPeakField(field, peakFields)) {
            if (!seesRestricted && ReviewPeakFieldCopies::IsRestrictedField(field.id))
                continue;
            const FieldDef* source = peak->DoesPeakMatch(field) ? peakFields.GetDef(field.id) : nullptr;
            appendLegendEntry(text, field, source != nullptr ? legendValue(field, *source, peak) : CString());
            continue;
        }
        if (const FieldDef* source = fields->GetDef(field.id))
            appendLegendEntry(text, field, legendValue(field, *source, record));
    }
    return text;
}

CString ReviewDoc::BuildCalibInfoText(const DrawDef2D* def, const Calib* calib, const CalCurveLC* curve)
{
    CString text;
    if (def == nullptr)
        return text;
    for (const FieldDef& field : def->legendFields) {
        const FieldDef* source = calib != nullptr ? Calib::GetFieldDefs().GetDef(field.id) : nullptr;
        const void* record = calib;
        if (source == nullptr && curve != nullptr) {
            source = CalCurveLC::GetFieldDefs().GetDef(field.id);
            record = curve;
        }
        appendLegendEntry(text, field, source != nullptr ? legendValue(field, *source, record) : CString());
    }
    return text;
}

CString ReviewDoc::BuildChromInfoTextWithSampleInfo(ChromDB* chrom, const DrawDef2D* def,
                                                    const Result* result, const PeakFieldRow* peak)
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
