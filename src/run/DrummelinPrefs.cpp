/*
 * Stores and loads the run preferences as a versioned archive record and describes the fields a
 * dialog can edit. Both branches of Serialize go through the members in one fixed order and with
 * fixed widths, so they must be changed together, and a new member belongs at the end behind a
 * schema check. The field definitions hold offsets into DrummelinPrefs rather than values, so one
 * list serves every record.
 */
#include "DrummelinPrefs.h"

#include <framework/core/CArchive.h>
#include <model/data/ModelFields.h>
#include <resources/Resources.h>
#include <resources/run_ids.h>

IMPLEMENT_SERIAL(DrummelinPrefs, CObject, VERSIONABLE_SCHEMA | DrummelinPrefs::kSchema)

namespace {

// The enumerations are stored as their low 16 bits and read back into those bits.
int32_t withLowWord(int32_t value, uint16_t low)
{
    // Keeps the upper half of `value` and replaces the lower: 0x00010002 with low 0x0005 gives
    // 0x00010005.
    return static_cast<int32_t>((static_cast<uint32_t>(value) & 0xFFFF0000u) | low);
}

} // namespace

void DrummelinPrefs::Serialize(CArchive& ar)
{
    // The class tag has to come first, since reading it supplies the schema number asked for
    // below.
    ar.SerializeClass(RUNTIME_CLASS(DrummelinPrefs));
    if (ar.IsStoring()) {
        ar << printer << static_cast<int32_t>(runValue) << text1 << text2 << text3 << amount
           << static_cast<int32_t>(dualTowerChoice);
        plateLayouts.Serialize(ar);
        ar << gcSyringeOption << static_cast<uint16_t>(frontSyringeSize) << frontSyringeOption
           << static_cast<uint16_t>(rearSyringeSize) << rearSyringeOption
           << static_cast<uint16_t>(pressureUnit) << static_cast<int32_t>(dualTowerChoiceA7890);
        return;
    }
    const unsigned int schema = ar.GetObjectSchema();
    // Reading works on a copy because an exception from a short record must not leave this one
    // half filled. Starting from the present values also supplies the upper halves that
    // withLowWord keeps.
    DrummelinPrefs read(*this);
    int32_t value = 0;
    int32_t tower = 0;
    ar >> read.printer >> value >> read.text1 >> read.text2 >> read.text3 >> read.amount >> tower;
    read.runValue = value;
    read.dualTowerChoice = tower;
    read.plateLayouts.Serialize(ar);
    uint16_t front = 0;
    uint16_t rear = 0;
    uint16_t unit = 0;
    ar >> read.gcSyringeOption >> front >> read.frontSyringeOption >> rear >> read.rearSyringeOption >> unit;
    read.frontSyringeSize = static_cast<GCSyringeSize>(withLowWord(read.frontSyringeSize, front));
    read.rearSyringeSize = static_cast<GCSyringeSize>(withLowWord(read.rearSyringeSize, rear));
    read.pressureUnit = static_cast<PressureUnit>(withLowWord(read.pressureUnit, unit));
    read.dualTowerChoiceA7890 = 0; // a schema-1 record predates the choice
    // Older records end before this value, so reading it unconditionally would run past their
    // data.
    if (schema >= 2) {
        ar >> tower;
        read.dualTowerChoiceA7890 = tower;
    }
    *this = read;
}

const FieldDefs& DrummelinPrefs::GetFieldDefs()
{
    using ModelFields::Field;
    using ModelFields::OffsetOf;
    using P = DrummelinPrefs;
    // Built once, at the first call, so the unit names keep the texts the resources gave then.
    // Building also registers the pressure-unit enumeration that field 22515 refers to; the yes/no
    // enumeration is not registered here.
    static const FieldDefs defs = [] {
        EnumDefs units;
        units.emplace_back(PressurePsi, Resources::string(IDS_PRESSURE_UNIT_PSI));
        units.emplace_back(PressureBar, Resources::string(IDS_PRESSURE_UNIT_BAR));
        units.emplace_back(PressureKPa, Resources::string(IDS_PRESSURE_UNIT_KPA));
        EnumDefs::Register(kPressureUnitEnum, units);
        constexpr int kFirstFlag = 0x1;
        auto text = [](int id, CString P::*member, const char* title, int width) {
            FieldDef def = Field(id, member, "", "", title, width);
            def.flags = kFirstFlag;
            return def;
        };
        FieldDefs d;
        d.Append(text(21730, &P::printer, "Printer", 40));
        FieldDef amount = Field(21731, &P::amount, "", "", "Run time", 6, 2);
        // A run time of 0 lies below the minimum, and the two decimals make 0.01 the smallest step
        // that can be shown.
        amount.SetMin(0.01);
        amount.SetMax(655.9);
        amount.flags = 0x7F00;
        d.Append(amount);
        FieldDef runValue = Field(21732, &P::runValue, "", "", "Run value", 3);
        runValue.SetMin(0);
        runValue.SetMax(100);
        d.Append(runValue);
        d.Append(text(21733, &P::text1, "Instrument method", 30));
        d.Append(text(21734, &P::text2, "Default name", 30));
        d.Append(text(22054, &P::text3, "Second instrument method", 30));
        d.Append(FieldBool(21729, kYesNoEnum, OffsetOf(&P::dualTowerChoice)));
        d.Append(FieldEnum(22515, kPressureUnitEnum, OffsetOf(&P::pressureUnit)));
        d.Append(FieldBool(23254, kYesNoEnum, OffsetOf(&P::dualTowerChoiceA7890)));
        return d;
    }();
    return defs;
}
