/*
 * Holds the parts behind one table row and describes their fields as a single list. Two flags
 * decide what the destructor frees: m_bOwnsParts covers sample set, vial and injection together,
 * while m_bOwnsChrom covers the chromatogram alone. The field list is built from a temporary row
 * and then shared by all rows.
 */
#include "FullChrom.h"

#include "ReviewRowFields.h"

#include <base/data/Environment.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>

FullChrom::FullChrom(SampleSetDB* sampleSet, VialDB* vial, InjectionDB* injection, ChromDB* chrom,
                     bool ownsChrom)
    : m_pSampleSet(sampleSet != nullptr ? sampleSet : new SampleSetDB), m_pVial(vial),
      m_pInjection(injection), m_pChrom(chrom), m_bOwnsChrom(ownsChrom)
{
}

FullChrom::~FullChrom()
{
    if (m_bOwnsParts) {
        delete m_pSampleSet;
        delete m_pVial;
        delete m_pInjection;
    }
    if (m_bOwnsChrom)
        delete m_pChrom;
}

// The sample set is taken over in every case, even when it is only deleted. It must not be the one
// the row already holds, as that is deleted first.
void FullChrom::ReplaceParts(SampleSetDB* sampleSet, const VialDB* vial, const InjectionDB* injection)
{
    // A row over another row's parts shows what that row shows.
    if (!m_bOwnsParts) {
        delete sampleSet;
        return;
    }
    delete m_pSampleSet;
    m_pSampleSet = sampleSet != nullptr ? sampleSet : new SampleSetDB;
    // Values are copied into the existing object, so pointers to the row's vial stay valid. A null
    // source, or the row's own vial, changes nothing; the injection follows the same rule.
    if (vial != nullptr && m_pVial != nullptr && vial != m_pVial)
        *m_pVial = *vial;
    if (injection != nullptr && m_pInjection != nullptr && injection != m_pInjection)
        *m_pInjection = *injection;
}

namespace {

FieldDefs makeChromRowFields(bool withCheckBox)
{
    constexpr int kCheckBoxField = 26409;
    constexpr int kYesNoEnum = 1001;
    const FullChrom probe(new SampleSetDB, nullptr, nullptr, nullptr, false);
    FieldDefs out;
    reviewrows::AppendSupplied(out, VialDB::GetFieldDefs(), probe, &FullChrom::m_pVial);
    reviewrows::AppendSupplied(out, InjectionDB::GetFieldDefs(), probe, &FullChrom::m_pInjection);
    reviewrows::AppendSupplied(out, ChromDB::GetFieldDefs(), probe, &FullChrom::m_pChrom);
    if (withCheckBox) {
        // The flag lives in the row itself, so its field needs the distance from the row's start,
        // measured on a real object.
        const int offset =
            int(reinterpret_cast<const char*>(&probe.m_bRowFlag) - reinterpret_cast<const char*>(&probe));
        out.Append(FieldBool(kCheckBoxField, kYesNoEnum, offset));
    }
    reviewrows::AppendSupplied(out, SampleSetDB::GetFieldDefs(), probe, &FullChrom::m_pSampleSet);
    return out;
}

} // namespace

const FieldDefs& FullChrom::BuildFieldDefs()
{
    // The edition hides the check-box column; each list is made once, as the first row asks.
    if (Environment::IsTolvane2()) {
        static const FieldDefs withoutCheckBox = makeChromRowFields(false);
        return withoutCheckBox;
    }
    static const FieldDefs withCheckBox = makeChromRowFields(true);
    return withCheckBox;
}
