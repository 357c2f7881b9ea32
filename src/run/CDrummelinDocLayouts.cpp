// The plate layouts an autosampler needs: the vial rack "V" of instruments that take single vials, and
// the two default plates of those that take plates, kept in the run-samples frame's run preferences.
#include "CDrummelinDoc.h"
#include "RunSamplesHints.h"

#include <acquisition/CMainFrame.h>
#include <base/data/ProjectContext.h>
#include <model/data/PlateDef.h>

namespace {

const CString kVialLayoutName("V");
const CString kDefaultPlateName("ANSI-48Vial2mLHolder");

// The frame's layouts changed: they are stored and the tables take them.
void storeLayoutsOf(CDrummelinDoc& doc, CMainFrame& frame)
{
    frame.SaveRunDefaults();
    CHintPayload<DrummelinPrefs*> payload(&frame.m_prefs);
    doc.NotifyViews(nullptr, runhint::kRunPreferences, &payload);
}

} // namespace

void CDrummelinDoc::ApplyLayouts()
{
    CMainFrame* frame = CMainFrame::Instance();
    if (frame == nullptr)
        return;
    if (allConfigsType32 != 0)
        SetDualTowerMode(frame->m_prefs.dualTowerChoice != 0 ? 1 : 0);
    else if (hasA7890 != 0)
        SetDualTowerMode(frame->m_prefs.dualTowerChoiceA7890 != 0 ? 1 : 0);
    EnsureVialLayout();
    EnsureDefaultPlateLayouts();
}

void CDrummelinDoc::EnsureVialLayout()
{
    CMainFrame* frame = CMainFrame::Instance();
    if (frame == nullptr)
        return;
    PlateLayouts& layouts = frame->m_prefs.plateLayouts;
    const PlateLayout* vials = layouts.Find(kVialLayoutName);
    if (vialLayoutWanted != 0 && vials == nullptr) {
        layouts.emplace_back(kVialLayoutName, PlateDef(kVialLayoutName, 1, 4, 0, 1), true);
    } else if (vialLayoutWanted == 0 && vials != nullptr && vials->own) {
        layouts.erase(layouts.begin() + (vials - layouts.data()));
    } else {
        return;
    }
    storeLayoutsOf(*this, *frame);
}

void CDrummelinDoc::EnsureDefaultPlateLayouts()
{
    CMainFrame* frame = CMainFrame::Instance();
    const ProjectContext* context = ProjectContext::Current();
    if (frame == nullptr || context == nullptr || context->Connection() == nullptr ||
        defaultPlatesWanted == 0)
        return;
    PlateLayouts& layouts = frame->m_prefs.plateLayouts;
    const bool onlyVials = layouts.size() == 1 && layouts.Find(kVialLayoutName) != nullptr;
    if (!layouts.empty() && !onlyVials)
        return;
    PlateDef plate;
    if (PlateDef::Fetch(*context->Connection(), kDefaultPlateName, plate) != 0)
        return;
    layouts.emplace_back(CString("1"), plate);
    layouts.emplace_back(CString("2"), plate);
    storeLayoutsOf(*this, *frame);
}
