// What the connected system can do: the capability values of the document, the sample-table
// restrictions, the frame's bars and the tool commands, all derived from the system's instruments.
#include "CDrummelinDoc.h"
#include "RunSamplesHints.h"

#include <acquisition/CMainFrame.h>
#include <acquisition/RunSamplesBar.h>
#include <algorithm>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CWinApp.h>
#include <instruments/InstrumentProxy.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/InstTempInfo.h>
#include <model/data/acquisition/InstValvesInfo.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>

namespace {

// The tool commands of the run-samples menu: two for diode-array systems, two for MS systems.
constexpr UINT kPdaToolFirst = 22946;
constexpr UINT kPdaToolSecond = 22947;
constexpr UINT kMsToolFirst = 22948;
constexpr UINT kMsToolSecond = 22949;

constexpr float kGcInjectionVolume = 1.0f;
constexpr float kLcInjectionVolume = 10.0f;
constexpr int kVialLimitUnset = 999;
constexpr int kProjectOption2 = 2;
constexpr int kProjectOption5 = 5;

} // namespace

// What the walk over the instruments has seen, beyond the document's own values.
struct CDrummelinDoc::CapabilityScan
{
    // Order matters here: a type 33 module asks for plates only if no autosampler came before it
    // in the walk.
    bool autosampler = false;
    bool injectorModule = false;
    bool gcWithoutSolvent = false; // a GC injects: no solvent to show
    bool ms = false;
    bool pda = false;
    // Starts at 1 and falls to 0 at an instrument without a dual-tower configuration, unless an
    // A7890 has been met by then.
    int dualTowerValue = 1;
};

namespace {

FieldDef gcInjectionVolumeField()
{
    FieldDef field;
    field.id = 1;
    field.type = FieldTypeDouble;
    field.width = 7;
    field.decimals = 2;
    field.minimum = 0.0;
    field.maximum = 29999.9;
    return field;
}

// A menu's first popup, at any depth, that holds the command; its parent and position there.
struct MenuSpot
{
    // The parent and position are kept so that the whole popup can be deleted by position. When
    // nothing is found, popup stays null and position -1.
    CMenu* parent = nullptr;
    int position = -1;
    CMenu* popup = nullptr;
};

// Looks through a submenu's own items before going deeper, so the popup returned is the one that
// holds the command directly, not an outer one. A null menu gives an empty spot.
MenuSpot findPopupHolding(CMenu* menu, UINT command)
{
    for (int pos = 0; menu != nullptr && pos < int(menu->GetMenuItemCount()); ++pos) {
        CMenu* sub = menu->GetSubMenu(pos);
        if (sub == nullptr)
            continue;
        for (int i = 0; i < int(sub->GetMenuItemCount()); ++i) {
            if (sub->GetMenuItemID(i) == command)
                return {menu, pos, sub};
        }
        if (MenuSpot deeper = findPopupHolding(sub, command); deeper.popup != nullptr)
            return deeper;
    }
    return {};
}

// Keeps the tool commands a system can use: both pairs with a diode array and an MS, one pair with
// either, none (the whole submenu) without both.
void pruneToolMenu(CMainFrame& frame, bool pda, bool ms)
{
    if (pda && ms)
        return;
    CMenu* menu = CMenu::FromHandle(frame.m_hMenuShared);
    // The search goes by the first diode-array command. Once that is deleted, by the MS branch or
    // with the whole submenu, a further call finds no popup and leaves the menu as it is.
    const MenuSpot spot = findPopupHolding(menu, kPdaToolFirst);
    if (spot.popup == nullptr)
        return;
    if (pda) {
        spot.popup->DeleteMenu(kMsToolFirst, MF_BYCOMMAND);
        spot.popup->DeleteMenu(kMsToolSecond, MF_BYCOMMAND);
    } else if (ms) {
        spot.popup->DeleteMenu(kPdaToolFirst, MF_BYCOMMAND);
        spot.popup->DeleteMenu(kPdaToolSecond, MF_BYCOMMAND);
    } else {
        spot.parent->DeleteMenu(UINT(spot.position), MF_BYPOSITION);
        spot.parent->RemoveRedundantSeparators();
    }
    // Changing a menu does not redraw a bar that is already on screen, so this has to follow the
    // deletions.
    if (CWnd* main = AfxGetMainWnd())
        main->DrawMenuBar();
}

bool projectHasOption(int option)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->HasOption(option);
}

} // namespace

// Walks the instruments first, then applies limits and project options, then adjusts the bars, and
// tells the views last. Restrictions are rebuilt from a fresh object, while values such as
// vialLimit and flowShown keep what they had until an instrument sets them.
void CDrummelinDoc::ConfigureCapabilities()
{
    CMainFrame* frame = CMainFrame::Instance();
    if (!config || frame == nullptr)
        return;
    // The starting value of 10; a GC injector met in the walk replaces it with 1, so this must
    // stay ahead of the loop.
    frame->m_defaultInjectionVolume = kLcInjectionVolume;
    restrictions = CSampleTableRestrictions();
    hasA7890 = 0;
    allConfigsType32 = 1;
    CapabilityScan seen;
    for (const InstConfig& instrument : config->instruments) {
        applyInstrument(instrument, seen);
        // Has to follow applyInstrument, which is where hasA7890 gets set: an A7890 therefore does
        // not clear the value itself, and neither do the instruments after it.
        if (!instrument.IsDualTowerConfiguration() && hasA7890 == 0)
            seen.dualTowerValue = 0;
        if (instrument.type != 32)
            allConfigsType32 = 0;
    }
    // The instruments decide the mode here: one without dual towers among several gives 0, none
    // gives 1. With type 32 instruments alone, or with an A7890, the choice is left to
    // OnRunPreferences. An empty instrument list also skips this call.
    if (allConfigsType32 == 0 && hasA7890 == 0)
        SetDualTowerMode(seen.dualTowerValue);

    // A limit of 999 leaves tableVialLimit at the default of the fresh restrictions.
    if (vialLimit != kVialLimitUnset)
        restrictions.tableVialLimit = vialLimit;
    if (!projectHasOption(kProjectOption2))
        restrictions.projectOption2 = 0;
    restrictions.noInjectorModule = seen.injectorModule ? 0 : 1;
    if (!projectHasOption(kProjectOption5))
        restrictions.noProjectOption5 = 1;

    hideBarsNotFed(*frame, seen);
    restrictions.noMassSpectrometer = seen.ms ? 0 : 1;
    restrictions.acquisitionMode0 = acquisitionMode == 0;
    restrictions.acquisitionMode1 = acquisitionMode == 1;
    // The payload points at the document's own restrictions, so changes to them belong above this
    // line; otherwise the tables would be told unfinished values.
    CHintPayload<CSampleTableRestrictions*> payload(&restrictions);
    NotifyViews(nullptr, runhint::kRestrictions, &payload);
    pruneToolMenu(*frame, seen.pda, seen.ms);
}

void CDrummelinDoc::SetAcquisitionMode(int mode)
{
    // The system connects before start-up ends and the application's choice is known: the tables were
    // told the default choice and now learn the real one.
    const bool changed = mode != acquisitionMode;
    // Stored even when no system is configured yet, so that ConfigureCapabilities finds the right
    // mode later.
    acquisitionMode = mode;
    if (!changed || !config)
        return;
    // At most one of the two flags is set: mode 0 sets the first, mode 1 the second, and another
    // mode clears both.
    restrictions.acquisitionMode0 = mode == 0;
    restrictions.acquisitionMode1 = mode == 1;
    CHintPayload<CSampleTableRestrictions*> payload(&restrictions);
    NotifyViews(nullptr, runhint::kRestrictions, &payload);
}

// Runs once per instrument in configuration order, and later instruments overwrite earlier ones:
// type 8 followed by type 12 leaves vialLimit at 100, the reverse order at 96. The frame is used
// unchecked because ConfigureCapabilities has already returned if there is none.
void CDrummelinDoc::applyInstrument(const InstConfig& instrument, CapabilityScan& seen)
{
    CMainFrame* frame = CMainFrame::Instance();
    CSampleTableRestrictions& r = restrictions;
    const auto pumpFlows = [this] { flowShown = flowSecondShown = pumpControllable = 1; };
    const auto gcInjector = [&](float limit) {
        // Despite its name, the parameter is the default injection volume, not a bound; the bounds
        // come from gcInjectionVolumeField.
        frame->m_defaultInjectionVolume = limit;
        r.injectionVolumeField = gcInjectionVolumeField();
        r.gcSyringe = 1;
    };
    const auto gcTowers = [&] {
        // Both syringes are turned on together, and only when both values are exactly 1.0; with
        // 1.0 and 0.0 neither flag is touched.
        if (instrument.frontInjector == 1.0 && instrument.rearInjector == 1.0)
            r.gcFrontSyringe = r.gcRearSyringe = 1;
    };
    switch (instrument.type) {
    case 2:
        r.preparations[CSampleTableRestrictions::PurgeInjector] = 1;
        pumpFlows();
        break;
    case 4:
        r.preparations[CSampleTableRestrictions::PurgeDetector] = 1;
        break;
    case 7:
    case 13:
        pumpFlows();
        break;
    case 8:
    case 9:
    case 14:
    case 18:
        seen.autosampler = true;
        vialLimit = 96;
        r.preparations[CSampleTableRestrictions::PurgeInjector] = 1;
        break;
    case 11:
    case 30:
        gcInjectorKinds[2] = 1;
        // flowSecondShown is left alone. If a type 7 pump came earlier in the walk it is still 1,
        // and hideBarsNotFed then keeps the flow bar.
        flowShown = pumpControllable = 0;
        gcInjector(kGcInjectionVolume);
        seen.gcWithoutSolvent = true;
        break;
    case 12:
    case 31:
        gcInjectorKinds[0] = 1;
        vialLimit = 100;
        gcInjector(kGcInjectionVolume);
        r.gcSecondKind = 0;
        gcTowers();
        break;
    case 17:
        gcInjectorKinds[1] = 1;
        // The same number as kVialLimitUnset, so this type passes no vial limit on to the tables.
        vialLimit = 999;
        flowShown = flowSecondShown = 1;
        pumpControllable = 0;
        gcInjector(kGcInjectionVolume);
        seen.gcWithoutSolvent = true;
        r.gcSecondKind = 1;
        gcTowers();
        break;
    case 19:
        seen.ms = true;
        break;
    case 21:
    case 40:
    case 42:
        seen.pda = true;
        break;
    case 23:
    case 33:
    case 34:
        applyInjectorModule(instrument, seen);
        break;
    case 100:
        applyProxyInstrument(instrument, seen);
        break;
    default:
        break;
    }
}

// Shared by types 23, 33 and 34; the type tests pick out what differs, and the rest applies to all
// three.
void CDrummelinDoc::applyInjectorModule(const InstConfig& instrument, CapabilityScan& seen)
{
    CSampleTableRestrictions& r = restrictions;
    if (instrument.type == 33) {
        // Must be tested before autosampler is set further down, or a type 33 module would count
        // itself and plates would not be required.
        if (!seen.autosampler) {
            r.platesFirst = 1;
            platesRequired = 1;
        }
        r.preparations[CSampleTableRestrictions::RefreshSyringe] = 1;
        r.preparations[CSampleTableRestrictions::WashNeedle] = 1;
        r.preparations[CSampleTableRestrictions::SysPrep] = 1;
    } else {
        vialLimit = 120;
        r.preparations[CSampleTableRestrictions::PurgeInjector] = 1;
    }
    // These values feed presetWizard, which offers them as the wizard's injector answers when
    // injectorPresent is set.
    if (instrument.type == 34) {
        injectorPresent = 1;
        injectorKind = instrument.injectorKind;
        injectorCount = instrument.injectorCount;
        injectorSettingsAllowed = instrument.option1 == 1 ? 1 : 0;
        injectorOption = instrument.option2 == 1 ? 1 : 0;
    }
    seen.autosampler = true;
    flowShown = flowSecondShown = pumpControllable = 1;
    seen.injectorModule = true;
    // Cleared before applyModelSubType, which sets it back to 1 for sub-types 0 and 1.
    r.singlePosition = 0;
    r.preparations[CSampleTableRestrictions::WetPrime] = 1;
    applyModelSubType(instrument.modelSubType);
}

// The position count can only grow: sub-type 3 raises it to at least 6, and a later sub-type 4,
// worth 2, leaves it there. The first two table entries just keep the index equal to the sub-type.
// Values outside 0 to 4 change nothing.
void CDrummelinDoc::applyModelSubType(int subType)
{
    constexpr int kPositionsOfSubType[] = {0, 0, 3, 6, 2};
    if (subType == 0 || subType == 1)
        restrictions.singlePosition = 1;
    else if (subType >= 2 && subType <= 4)
        restrictions.positionCount = std::max(restrictions.positionCount, kPositionsOfSubType[subType]);
}

void CDrummelinDoc::applyProxyInstrument(const InstConfig& instrument, CapabilityScan& seen)
{
    CSampleTableRestrictions& r = restrictions;
    const CString& model = instrument.model;
    // This and the A7890 test stand before the proxy is asked, so they hold even when the proxy
    // then takes over the rest.
    if (model == "TRX-SM" || model == "TRX-FTN")
        vialLayoutWanted = defaultPlatesWanted = 1;
    if (model == "A7890")
        hasA7890 = 1;
    if (offerProxyFunctions(instrument, seen))
        return;
    if (model == "TRX-SM") {
        for (int p : {CSampleTableRestrictions::PurgeInjector, CSampleTableRestrictions::RefreshSyringe,
                      CSampleTableRestrictions::WashNeedle, CSampleTableRestrictions::WetPrime,
                      CSampleTableRestrictions::SysPrep})
            r.preparations[p] = 1;
        seen.injectorModule = true;
    } else if (model == "TRX-CM") {
        r.singlePosition = 0;
        r.positionCount = std::max(r.positionCount, 4);
    } else if (model == "K5318") {
        r.preparations[CSampleTableRestrictions::WashNeedle] = 1;
        r.preparations[CSampleTableRestrictions::SysPrep] = 1;
    } else if (model == "K6244") {
        r.preparations[CSampleTableRestrictions::PurgeDetector] = 1;
    }
}

// The result tells whether the instrument has a proxy, not whether functions were offered; on true
// the caller skips the rules tied to the model name.
bool CDrummelinDoc::offerProxyFunctions(const InstConfig& instrument, CapabilityScan& seen)
{
    InstrumentProxy* proxy = proxies.Find(instrument.model.toQString());
    if (proxy == nullptr)
        return false;
    // A proxy that cannot tell offers nothing; the model's own rules are for instruments without one.
    std::vector<InstrumentFunction> reported;
    if (!proxy->Functions(instrument.comData.toQString(), reported))
        return true;
    for (const InstrumentFunction& f : reported) {
        // One function with this flag is enough to count as an injector module, which makes
        // ConfigureCapabilities clear noInjectorModule.
        if (f.flagB)
            seen.injectorModule = true;
        restrictions.OfferFunction({CString(f.name), f.flagA, f.flagB, f.kind, f.low, f.high, f.third,
                                    CString(f.secondText), f.count});
    }
    return true;
}

// Relies on the finished walk, since a later instrument may still turn a flow value on or off. It
// only removes bars, and uses config unchecked because the caller has tested it.
void CDrummelinDoc::hideBarsNotFed(CMainFrame& frame, const CapabilityScan& seen)
{
    if (flowShown == 0 && flowSecondShown == 0)
        RemoveRunSamplesBar(frame, frame.m_wndFlowBar);
    if (!InstTempInfo::HasTempInfo(config->instruments))
        RemoveRunSamplesBar(frame, frame.m_wndTempBar);
    if (!InstValvesInfo::HasValvesInfo(config->instruments))
        RemoveRunSamplesBar(frame, frame.m_wndGcValvesBar);
    if (!seen.ms)
        RemoveRunSamplesBar(frame, frame.m_wndMassSpecBar);
    if (seen.gcWithoutSolvent)
        RemoveRunSamplesBar(frame, frame.m_wndSolventBar);
}

void CDrummelinDoc::SetDualTowerMode(int mode)
{
    // Tables are refilled only on a real change, after both values are set, while the bar below is
    // brought in line on each call. The pairing of 2 makes presetWizard choose the front tower.
    if (mode != dualTowerMode) {
        dualTowerMode = mode;
        dualTowerPairing = 2;
        RefillSampleTables();
    }
    CMainFrame* frame = CMainFrame::Instance();
    if (frame == nullptr)
        return;
    if (mode != 0)
        ShowRunSamplesBar(*frame, frame->m_wndDualTowerBar, IDS_BAR_DUAL_TOWER);
    else
        RemoveRunSamplesBar(*frame, frame->m_wndDualTowerBar);
}
