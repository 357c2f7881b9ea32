// The bar's settings record (the plot options and widths, for all projects of the user) and the
// project's record of the last method the system ran.
#include "CExpressDlgBar.h"
#include "RealTimePlotControl.h"

#include <base/data/Pref.h>
#include <base/data/ProjectContext.h>
#include <cstdint>
#include <framework/core/CArchive.h>
#include <resources/acquisition_ids.h>

namespace {

// The record's fields in order; `true` for a double, `false` for a 32-bit int.
constexpr bool kExpressBarPrefIsDouble[] = {true, false, false, false, true, false, true};

} // namespace

void CExpressDlgBar::SaveBarPrefs()
{
    // The order and widths written here must match kExpressBarPrefIsDouble, by which LoadBarPrefs
    // reads: three doubles and four 32-bit ints, 40 bytes in all. Changing one without the other
    // shifts the fields that follow.
    std::unique_ptr<CArchive> archive = Pref::CreateArchive();
    *archive << m_flowChangeValue << int32_t(m_flowChangeChecked) << int32_t(isChecked(IDC_ACQ_MULTI_TRACE))
             << int32_t(isChecked(IDC_ACQ_DISPLAY_OPTION)) << m_timeWindowWidth
             << int32_t(isChecked(IDC_ACQ_TIME_WINDOW)) << m_wavelength;
    Pref::StorePref(kPrefOwner, kPrefName, *archive);
    // The user's record is already stored at this point; without a project only the method name
    // goes unsaved.
    const ProjectContext* context = ProjectContext::Current();
    if (context == nullptr)
        return;
    std::unique_ptr<CArchive> method = Pref::CreateArchive();
    *method << m_lastMethodName;
    Pref::StorePref(context->ProjectName(), kMruMethodName, *method);
}

void CExpressDlgBar::LoadBarPrefs()
{
    // A record shorter than its seven fields sets the fields it holds and keeps the rest.
    std::vector<double> fields;
    Pref::Load(kPrefOwner, kPrefName, [&fields](CArchive& ar) {
        for (const bool isDouble : kExpressBarPrefIsDouble) {
            // The space is checked before each read, so a short record ends the loop early. One of
            // 20 bytes yields a double and three ints (8 + 4 + 4 + 4), and applyPrefs then gets
            // four fields.
            if (ar.BytesLeft() < (isDouble ? sizeof(double) : sizeof(int32_t)))
                return;
            if (isDouble) {
                double value = 0.0;
                ar >> value;
                fields.push_back(value);
            } else {
                int32_t value = 0;
                ar >> value;
                // A double holds any 32-bit int exactly, so one vector can carry both kinds of
                // field.
                fields.push_back(value);
            }
        }
    });
    applyPrefs(fields);
    const ProjectContext* context = ProjectContext::Current();
    if (context == nullptr)
        return;
    CString method;
    // Read into a local first, so that a load that does not return 0 leaves m_lastMethodName as it
    // was.
    if (Pref::Load(context->ProjectName(), kMruMethodName, [&method](CArchive& ar) { ar >> method; }) == 0)
        m_lastMethodName = method;
}

// The index of a field is its position in the record. Each one is applied only if it was read, and
// without a plot the members and check boxes are still set.
void CExpressDlgBar::applyPrefs(const std::vector<double>& fields)
{
    RealTimePlotControl* plot = Plot();
    const std::size_t count = fields.size();
    if (count > 0)
        m_flowChangeValue = fields[0];
    if (count > 1)
        m_flowChangeChecked = fields[1] != 0.0;
    if (count > 2) {
        setChecked(IDC_ACQ_MULTI_TRACE, fields[2] != 0.0);
        if (plot != nullptr)
            plot->SetMultiTrace(fields[2] != 0.0);
    }
    if (count > 3) {
        setChecked(IDC_ACQ_DISPLAY_OPTION, fields[3] != 0.0);
        if (plot != nullptr)
            plot->SetDisplayOption(fields[3] != 0.0);
    }
    // Has to come before the next field, which hands this width to the plot together with its
    // switch.
    if (count > 4)
        m_timeWindowWidth = fields[4];
    if (count > 5) {
        setChecked(IDC_ACQ_TIME_WINDOW, fields[5] != 0.0);
        if (plot != nullptr)
            plot->SetTimeWindow(fields[5] != 0.0, m_timeWindowWidth);
    }
    if (count > 6) {
        m_wavelength = fields[6];
        if (plot != nullptr)
            plot->SetWavelength(m_wavelength);
    }
}
