#include "DrummelinPrefs.h"

#include <framework/core/CArchive.h>

IMPLEMENT_SERIAL(DrummelinPrefs, CObject, VERSIONABLE_SCHEMA | DrummelinPrefs::kSchema)

namespace {

// The enumerations are stored as their low 16 bits and read back into those bits.
int32_t withLowWord(int32_t value, uint16_t low)
{
    return static_cast<int32_t>((static_cast<uint32_t>(value) & 0xFFFF0000u) | low);
}

} // namespace

void DrummelinPrefs::Serialize(CArchive& ar)
{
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
    if (schema >= 2) {
        ar >> tower;
        read.dualTowerChoiceA7890 = tower;
    }
    *this = read;
}
