// What the run refuses before anything reaches the system: a method that does not fit the system's
// towers, injector or plates, a line whose tower its instruments cannot inject from; and the database
// error box of the run.
#include "CDrummelinDoc.h"

#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/InstMeth.h>
#include <model/data/PlateDef.h>
#include <model/data/PlatePosition.h>
#include <model/data/SampleSetMethod.h>
#include <resources/Resources.h>
#include <resources/runset_ids.h>

namespace {

// The limit applies to the caller's text alone; the line break, the code and the SQL text are
// added after the cut and do not count towards it.
constexpr int kMaxErrorTextLength = 511;
constexpr int kGcModuleType = 100;
// Bits of a method's injector flags: the front and rear settings are set, and the option byte the
// settings were made for.
constexpr unsigned int kFrontInjectorFlag = 0x1;
constexpr unsigned int kRearInjectorFlag = 0x2;
// The option sits in bits 8 to 15, above the two setting bits: flags of 0x0301 mean the front
// setting is set, for option 3.
constexpr int kInjectorOptionShift = 8;

// Any number other than the exact unset marker counts as set, so a setting of 0.0 is a set one.
bool injectorSettingSet(double value)
{
    return value != FieldDef::kUnsetDouble;
}

// The injector refusal of a method that uses injector settings, or 0.
unsigned int injectorRefusal(const CDrummelinDoc& doc, const SampleSetMethod& method)
{
    // The first test that fails decides the message, so the general mismatches, no injector or
    // another kind, come before the single settings.
    if (doc.injectorPresent == 0)
        return IDS_RUN_NO_INJECTOR;
    if (method.injectorKind != doc.injectorKind)
        return IDS_RUN_INJECTOR_KIND;
    const bool front = injectorSettingSet(method.injectorFront);
    const bool rear = injectorSettingSet(method.injectorRear);
    // Where settings are not allowed, a value or its flag bit alone is enough to refuse. A method
    // that gets past this block therefore has neither value set, and the count and option tests
    // below let it through.
    if (doc.injectorSettingsAllowed == 0) {
        if (front || (method.injectorFlags & kFrontInjectorFlag) != 0)
            return IDS_RUN_FRONT_INJECTOR_SETTING;
        if (rear || (method.injectorFlags & kRearInjectorFlag) != 0)
            return IDS_RUN_REAR_INJECTOR_SETTING;
    }
    // The rear setting needs a second injector even when the front one is unset: with a count of
    // 1, a front value passes and a rear value is refused.
    if ((front && doc.injectorCount < 1) || (rear && doc.injectorCount < 2))
        return IDS_RUN_INJECTOR_COUNT;
    // Flags of 0x0503 give option 5 here. The option matters only when a value is set; flag bits
    // without a value are not compared.
    const unsigned int option = (method.injectorFlags >> kInjectorOptionShift) & 0xFF;
    if ((front || rear) && option != doc.injectorOption)
        return IDS_RUN_INJECTOR_OPTION;
    return 0;
}

} // namespace

// Returns 0 when each name can be fetched, and stops at the first that cannot. Having no project
// connection gives the same refusal as an unknown plate, while an empty list has its own.
unsigned int CDrummelinDoc::PlateRefusal(const std::vector<CString>& plateNames)
{
    if (plateNames.empty())
        return IDS_RUN_NO_PLATES;
    ProjectContext* context = ProjectContext::Current();
    SqlConnection* connection = context != nullptr ? context->Connection() : nullptr;
    for (const CString& name : plateNames) {
        PlateDef plate;
        if (connection == nullptr || PlateDef::Fetch(*connection, name, plate) != 0)
            return IDS_RUN_WRONG_PLATES;
    }
    return 0;
}

bool CDrummelinDoc::CheckSampleSetMethod(const SampleSetMethod& method)
{
    // Only one refusal is shown. The injector is looked at once the tower modes agree, and a
    // method of injector kind 0 skips that test.
    unsigned int refusal = 0;
    if (method.dualTower && dualTowerMode == 0)
        refusal = IDS_RUN_METHOD_DUAL_TOWER;
    else if (!method.dualTower && dualTowerMode != 0)
        refusal = IDS_RUN_METHOD_NOT_DUAL_TOWER;
    else if (method.injectorKind != 0)
        refusal = injectorRefusal(*this, method);
    // Plates come last because each name costs a database fetch, which an already refused method
    // does not need.
    if (refusal == 0 && platesRequired != 0)
        refusal = PlateRefusal(method.plateLayouts);
    if (refusal == 0)
        return true;
    AfxMessageBox(kw::res::StringId(refusal));
    return false;
}

bool CDrummelinDoc::CheckInjectorsForLine(const SampleSetLine& line, const InstMeth& method, bool check)
{
    if (!check || method.setups.empty())
        return true;
    // Any prefix other than the rear one is treated as the front tower.
    const bool rear = PlatePosition::PrefixOf(line.platePosition) == PlatePosition::kRear;
    for (const InstSetup& setup : method.setups) {
        if (setup.GetType() == kGcModuleType && setup.model == "A7890")
            continue;
        // A single setup that cannot inject on the line's side refuses the whole line, and the
        // message gives that line's number.
        if (!(rear ? setup.canInjectRear : setup.canInjectFront)) {
            AfxMessageBoxFormat(IDS_RUN_LINE_CANNOT_INJECT, MB_OK, 0, line.number);
            return false;
        }
    }
    return true;
}

void CDrummelinDoc::ReportDatabaseError(int code, const CString& text)
{
    // Cutting first keeps the code and its explanation in the box: a text of 600 characters loses
    // its last 89, never what follows it.
    CString message = text.Left(kMaxErrorTextLength);
    message += "\n";
    message += Resources::string(IDS_RUN_ERROR_CODE);
    message += CString(QString::number(code));
    const QString sqlText = SqlErrorText(code);
    if (!sqlText.isEmpty())
        message += CString(QStringLiteral(" : ") + sqlText);
    AfxMessageBox(message);
}
