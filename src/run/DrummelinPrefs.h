// The run preferences of a system: printer, plate layouts, GC syringes, dual-tower choices, pressure unit
// and the defaults of new sample-set lines. The run-samples frame keeps one per system and node (record
// "Defaults"); the run preferences dialog edits it.
#pragma once

#include <base/data/FieldDefs.h>
#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <model/data/GCSyringeSize.h>
#include <model/data/PlateLayouts.h>

class CArchive;

class DrummelinPrefs : public CObject
{
    DECLARE_SERIAL(DrummelinPrefs)
public:
    // The pressure unit of the flow bar: psi, or psi times a factor.
    enum PressureUnit : int32_t
    {
        PressurePsi = 0,
        PressureBar = 1, // × 0.06895
        PressureKPa = 2, // × 6.895
    };

    int runValue = 1;
    CString text1;        // instrument-method name
    CString text2;        // a name from the system defaults' list
    CString text3;        // instrument-method name
    double amount = 10.0; // run time of new lines (min)
    CString printer;
    int dualTowerChoice = 0;
    int dualTowerChoiceA7890 = 0; // schema 2
    PlateLayouts plateLayouts;
    bool gcSyringeOption = false;
    GCSyringeSize frontSyringeSize = GCSyringe25uL;
    bool frontSyringeOption = true;
    GCSyringeSize rearSyringeSize = GCSyringe25uL;
    bool rearSyringeOption = true;
    PressureUnit pressureUnit = PressurePsi;

    DrummelinPrefs() = default;
    DrummelinPrefs(const DrummelinPrefs&) = default;
    DrummelinPrefs& operator=(const DrummelinPrefs&) = default;

    // Class tag with schema 2, then the members in their stored order. A schema-1 record has no
    // dualTowerChoiceA7890 and leaves it 0. Reading assigns only a complete record; a short or damaged
    // one throws CArchiveException and leaves this record as it was.
    void Serialize(CArchive& ar) override;

    static constexpr unsigned int kSchema = 2;
    // The enumerations of the yes/no fields and of the pressure unit.
    static constexpr int kYesNoEnum = 1001;
    static constexpr int kPressureUnitEnum = 1014;

    // The fields the run preferences dialog edits, labelled by their string ids.
    static const FieldDefs& GetFieldDefs();
};
