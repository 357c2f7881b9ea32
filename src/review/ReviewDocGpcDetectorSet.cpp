// GPC processing for a detector combination: the processing method is made to fit the request, the method
// set gets a GPC channel set for exactly those detectors (found, or built from the detector setups of the
// instrument method the injection was acquired with) on a single line, the injection's channels are
// checked, the injection is processed and the method set offered for saving. A failure leaves in place
// what was changed before it.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <base/data/ProjectContext.h>
#include <dialogs/GpcChannelSetTexts.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Calib.h>
#include <model/data/InstMeth.h>
#include <model/data/InstSetupGPCV.h>
#include <model/data/InstSetupLS.h>
#include <model/data/LSCalibration.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ResultGPCV.h>
#include <model/data/VialDB.h>
#include <optional>
#include <processing/ProcMethodSet.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/gpc_ids.h>
#include <resources/procmeth_ids.h>

namespace {

// The three request flags steer everything here: they select the channel set, the kind of
// processing method and the message texts. ProcessGpcDetectorSet runs its numbered steps in order,
// with found and methodName carrying the chosen channel set and processing method from one step to
// the next. The document's method set, processing method and current entry are shared state that
// the calls in between may replace, so the steps keep copies of sets and names and look lines and
// entries up again. A false return means the request stopped early.
constexpr int kGpcCreateMethodPrivilege = 40;
constexpr int kGpcSaveMethodSetPrivilege = 39;
constexpr int kGpcCalibratedStandardKind = 2;

bool gpcUserHas(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(privilege);
}

// Gives null for a null method as well as for one of another class, so a null test on the result
// covers both.
ProcMethGPC* asGpc(ProcMeth* method)
{
    return dynamic_cast<ProcMethGPC*>(method);
}

bool gpcStandardSampleType(int type)
{
    return type == 2 || type == 4 || type == 6;
}

// The pointer leads into the set's own lines and is good only until they are cleared or replaced.
// Several lines may name the same channel; the first one counts.
MethSetLine* firstGpcLineOf(MethSet& set, const CString& channel)
{
    for (MethSetLine& line : set.lines)
        if (line.channel == channel)
            return &line;
    return nullptr;
}

using kw::res::StringId;

// What a request lacks when it may not make the method it needs; none when nothing stops it.
std::optional<StringId> refusalWithoutNewMethods(bool gpc, bool viscometry, bool lightScattering, ProcMeth* method)
{
    ProcMethGPC* gpcMethod = asGpc(method);
    if (gpc && gpcMethod == nullptr) {
        if (!viscometry && !lightScattering)
            return IDS_GPC_NEEDS_GPC_METHOD;
        if (viscometry)
            return lightScattering ? IDS_GPCV_LS_NEEDS_METHOD : IDS_GPCV_NEEDS_METHOD;
        return IDS_GPC_LS_NEEDS_METHOD;
    }
    // gpcMethod cannot be null here when gpc is true, because the block above has returned for
    // that case.
    if (gpc && viscometry && gpcMethod->calibrationKind == 1)
        return lightScattering ? IDS_GPCV_LS_NEEDS_METHOD : IDS_GPCV_NEEDS_METHOD;
    if (!gpc && lightScattering && gpcMethod != nullptr)
        return IDS_LS_NEEDS_OTHER_METHOD;
    return std::nullopt;
}

// The two texts saying which detector setup the instrument method lacks; withoutMethod: the
// chromatogram names the null instrument method's id.
CString missingSetupText(bool gpc, bool viscometry, bool lightScattering, bool withoutMethod)
{
    struct Texts
    {
        StringId first, second, secondWithoutMethod;
    };
    // The order of the tests matters: both detectors first, then the viscometer, and what remains
    // is light scattering, with or without GPC. A request of gpc and lightScattering therefore
    // ends at IDS_GPC_NO_LS_SETUP.
    const Texts texts = viscometry && lightScattering
                            ? Texts{IDS_GPC_NO_VISCOMETER_LS_SETUP, IDS_GPC_ADD_VISCOMETER_LS,
                                    IDS_GPC_VISCOMETER_LS_NO_METHOD}
                        : viscometry ? Texts{IDS_GPC_NO_VISCOMETER_SETUP, IDS_GPC_ADD_VISCOMETER,
                                             IDS_GPC_VISCOMETER_NO_METHOD}
                        : gpc ? Texts{IDS_GPC_NO_LS_SETUP, IDS_GPC_ADD_LS, IDS_GPC_LS_NO_METHOD}
                              : Texts{IDS_LS_NO_LS_SETUP, IDS_LS_ADD_LS, IDS_LS_NO_METHOD};
    CString text = Resources::string(texts.first) + "\n\n";
    if (withoutMethod)
        text += Resources::string(texts.secondWithoutMethod) + "\n\n" + Resources::string(IDS_GPC_SET_BY_HAND);
    else
        text += Resources::string(texts.second);
    return text;
}

StringId missingChannelMessage(bool gpc, bool viscometry, bool lightScattering)
{
    if (viscometry)
        return lightScattering ? IDS_GPCV_LS_CHANNEL_MISSING : IDS_GPCV_CHANNEL_MISSING;
    return gpc ? IDS_GPC_LS_CHANNEL_MISSING : IDS_LS_CHANNEL_MISSING;
}

StringId saveMethodSetText(bool gpc, bool viscometry, bool lightScattering)
{
    if (viscometry)
        return lightScattering ? IDS_GPCV_LS_SAVE_METHOD_SET : IDS_GPCV_SAVE_METHOD_SET;
    if (lightScattering)
        return gpc ? IDS_GPC_LS_SAVE_METHOD_SET : IDS_LS_SAVE_METHOD_SET;
    return IDS_GPC_SAVE_METHOD_SET;
}

// The detector setups of the instrument method for the requested kinds, the first of each kind.
struct DetectorSetups
{
    std::optional<InstSetupGPCV> viscometer;
    std::optional<InstSetupLS> lightScattering;
    CString instMethName;
};

// From gives an empty optional for a setup of another kind, so the loop tries each setup for both
// requested kinds and keeps the first that fits. instMethName is filled only when a setup was
// found, which lets the caller take an empty name as nothing found. A kind that was not requested
// stays empty even if the instrument method has it.
DetectorSetups setupsOf(const InstMeth* method, bool viscometry, bool lightScattering)
{
    DetectorSetups found;
    if (method == nullptr)
        return found;
    for (const InstSetup& setup : method->setups) {
        if (viscometry && !found.viscometer) {
            found.viscometer = InstSetupGPCV::From(setup);
            if (found.viscometer)
                found.instMethName = method->GetName();
        }
        if (lightScattering && !found.lightScattering) {
            found.lightScattering = InstSetupLS::From(setup);
            if (found.lightScattering)
                found.instMethName = method->GetName();
        }
        // A kind not asked for counts as settled, so a request for light scattering alone stops at
        // the first such setup.
        if ((!viscometry || found.viscometer) && (!lightScattering || found.lightScattering))
            break;
    }
    return found;
}

} // namespace

// The argument must not refer to an element of m_pMethSet->lines, because clearing them would
// destroy it before it is added. The views are told of the replacement while the old lines still
// exist, and of the new line once it has its final address in the set.
void ReviewDoc::replaceMethodSetLines(const MethSetLine& line)
{
    MethSetLine announced = line;
    UpdateAllViews(nullptr, reviewhint::kMethodSetLinesReplacing, &announced);
    m_pMethSet->lines.clear();
    m_pMethSet->lines.push_back(line);
    UpdateAllViews(nullptr, reviewhint::kMethodSetLineAdded, &m_pMethSet->lines.back());
    m_bMethSetModified = 1;
}

// Runs before a new method takes the place of the current one, while the calibration still belongs
// to the old method. The caller must have checked that the entry has a result. Nothing happens
// unless the result is of kind 2 and there is a calibration or result to save.
void ReviewDoc::offerCalibrationSaveBeforeNewMethod(RvData* entry)
{
    if (entry->m_pResult->kind != kGpcCalibratedStandardKind || !(CanSaveCalibration() || CanSaveCurrentResults()))
        return;
    // A calibration that is empty or comes from this entry alone is given up without a question,
    // by clearing its modified flag.
    if (IsCalibrationEmpty() || IsCalibrationOnlyFromEntry(entry)) {
        m_bCalibModified = 0;
        return;
    }
    // No is the default button, and choosing it leaves the modified flag as it was.
    if (AfxMessageBox(IDS_SAVE_MODIFIED_CALIBRATION, MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    // Without modification flags at hand, the method is put in the cache first, and its index
    // there then leads to the flags.
    if (m_pModFlags == nullptr) {
        m_pProcMeth = CacheProcMethod(m_pProcMeth);
        int index = -1;
        if (m_modFlagsCache.Find(m_pProcMeth, &index))
            m_pModFlags = m_modFlagsCache[index];
    }
    m_bCalibModified = 1;
    SaveCalibration();
}

bool ReviewDoc::ProcessGpcDetectorSet(bool gpc, bool viscometry, bool lightScattering,
                                      CString& instrumentMethodName, bool forCalibrationWizard)
{
    // 1. Preconditions.
    if (!ViewsAgree(reviewhint::kCommitTableEdits) || !m_pMethSet)
        return false;
    // Kept so that step 13 can put the name back if the method set is renamed but not saved.
    const CString startName = m_pMethSet->GetName();
    RvData* entry = m_pCurrentEntry;
    // The later steps use the entry's chromatogram, result and vial and the current method without
    // testing them again up to step 9, so all of them must exist here.
    if (!(gpc || viscometry || lightScattering) || entry == nullptr || entry->m_pChromDB == nullptr ||
        entry->m_pResult == nullptr || entry->m_pVial == nullptr || m_pProcMeth == nullptr)
        return false;
    CWaitCursor wait;
    const bool plainGpc = gpc && !viscometry && !lightScattering;

    // 2. Whether the detector has a light-scattering calibration for this solvent and system.
    bool calibrationPresent = forCalibrationWizard;
    if (lightScattering && !forCalibrationWizard) {
        LSCalibration::Calibration calibration;
        calibrationPresent = LSCalibration::Fetch(entry->m_pResult->GetLsDetectorName(), entry->m_pVial->solvent,
                                                  systemNameOf(entry->m_pChromDB), calibration) == 0;
    }

    // 3. A channel set of the method set for exactly these detectors, and the method its line names.
    std::optional<GpcChannelSet> found;
    CString methodName;
    if (!viscometry && !lightScattering) {
        if (const MethSetLine* line = firstGpcLineOf(*m_pMethSet, entry->m_pResult->channel))
            methodName = line->procMethName;
    } else {
        for (const GpcChannelSet& set : m_pMethSet->gpcChannelSets) {
            const bool v = set.HasViscometry(), l = set.HasLightScattering();
            if (!v && !l)
                continue;
            const MethSetLine* line = firstGpcLineOf(*m_pMethSet, set.name);
            // The wizard also accepts a set with a viscometer when it asked for light scattering
            // alone. With viscometry false and lightScattering true, a set having both passes here
            // but leaves exactMatch false, so step 8 still tries to build a narrower one. The
            // first set that passes ends the search.
            if ((v == viscometry && l == lightScattering) ||
                (forCalibrationWizard && lightScattering && !viscometry && l)) {
                found = set;
                methodName = line != nullptr ? line->procMethName : CString();
                break;
            }
        }
    }
    const bool foundViscometry = found && found->HasViscometry();
    const bool foundLightScattering = found && found->HasLightScattering();
    const bool exactMatch = found && foundViscometry == viscometry && foundLightScattering == lightScattering;

    // 4.-5. The named method stands in for the checks.
    ProcMeth* const ownMethod = m_pProcMeth;
    if (!methodName.IsEmpty() && methodName != m_pProcMeth->GetName()) {
        ProcMeth* named = m_procMethCache.GetProcMethod(methodName);
        if (named != nullptr && IsMethodAllowed(named))
            m_pProcMeth = named;
    }
    if (asGpc(m_pProcMeth) == nullptr)
        ViewsAgree(reviewhint::kValidateMethodFields);

    // 6. Without the right to create methods the method must fit as it is.
    if (!gpcUserHas(kGpcCreateMethodPrivilege)) {
        if (const std::optional<StringId> refusal =
                refusalWithoutNewMethods(gpc, viscometry, lightScattering, m_pProcMeth)) {
            m_pProcMeth = ownMethod;
            AfxMessageBox(*refusal);
            return false;
        }
    }

    // 7. A new method of the needed kind.
    const bool needGpcMethod =
        gpc && (asGpc(m_pProcMeth) == nullptr || (viscometry && asGpc(m_pProcMeth)->calibrationKind == 1));
    const bool needOtherMethod = !gpc && asGpc(m_pProcMeth) != nullptr;
    m_pProcMeth = ownMethod;
    bool methodMade = false;
    if (needGpcMethod || needOtherMethod) {
        offerCalibrationSaveBeforeNewMethod(entry);
        ProcMeth* const before = m_pProcMeth;
        NewProcessingMethod(false, !gpc && lightScattering);
        // A cancelled new method leaves the previous one current: it is not changed on the request's behalf.
        if (m_pProcMeth == before || (asGpc(m_pProcMeth) == nullptr) == needGpcMethod)
            return false;
        // A new GPC method that came out with kind 1 is moved to kind 2 for viscometry. Its
        // calibration curves are cleared after the change, and the views then get the current
        // curve.
        if (ProcMethGPC* made = asGpc(m_pProcMeth); made != nullptr && viscometry && made->calibrationKind == 1) {
            made->calibrationKind = 2;
            RefreshMethodViews();
            ClearCalibrationCurves();
            UpdateAllViews(nullptr, reviewhint::kCurve, m_pCurve);
        }
        methodName = m_pProcMeth->GetName();
        methodMade = true;
    }

    // 8. The channel set built from the instrument method's detector setups.
    bool setBuilt = false;
    // Plain GPC needs no channel set, and an exact match is used as it is. What gets here is a
    // request without any set, or the wizard's wider set.
    if (!plainGpc && !exactMatch) {
        ChromDB* chrom = entry->m_pChromDB != nullptr ? entry->m_pChromDB : entry->m_pChrom;
        const quint32 instMethId = chrom != nullptr ? chrom->instMethId : GetNULL_IDENT();
        std::unique_ptr<Method> fetched = Method::FetchPoly(instMethId);
        const DetectorSetups setups =
            setupsOf(dynamic_cast<InstMeth*>(fetched.get()), viscometry, lightScattering);
        if (!setups.instMethName.IsEmpty())
            instrumentMethodName = setups.instMethName;
        // A missing setup is an error only if the set found in step 3 does not have that detector
        // either. The wizard can thus go on with an existing set that has light scattering
        // although the instrument method has no such setup.
        if ((viscometry && !setups.viscometer && !foundViscometry) ||
            (lightScattering && !setups.lightScattering && !foundLightScattering)) {
            AfxMessageBox(missingSetupText(gpc, viscometry, lightScattering, instMethId == 1));
            return false;
        }
        // At least one detector is requested here, so passing this test means a setup was found
        // and fetched is not null. When the test fails, the set from step 3 stays in found and the
        // method set is not replaced.
        if ((!viscometry || setups.viscometer) && (!lightScattering || setups.lightScattering)) {
            // The name is taken before NewMethodSet, for the line added below.
            if (methodName.IsEmpty())
                methodName = m_pProcMeth->GetName();
            NewMethodSet();
            m_pMethSet->instMethName = fetched->GetName();
            GpcChannelSet built =
                GpcChannelSet::Build(setups.viscometer ? &*setups.viscometer : nullptr,
                                     setups.lightScattering ? &*setups.lightScattering : nullptr,
                                     GpcChannelSetTexts(), m_pMethSet->derivedChannels);
            m_pMethSet->gpcChannelSets.push_back(built);
            // The views get the address of the set stored in the method set, not of the local
            // copy, which ends with this block.
            UpdateAllViews(nullptr, reviewhint::kGpcChannelSetAdded, &m_pMethSet->gpcChannelSets.back());
            replaceMethodSetLines(MethSetLine{built.name, methodName});
            found = built;
            setBuilt = true;
        }
        fetched.reset();
        UpdateAllViews(nullptr, reviewhint::kMethodSet, static_cast<Method*>(m_pMethSet.get()));
    }

    // 9. The set and its line in the method set, and whether the injection has every channel it needs.
    MethSetLine* line = nullptr;
    if (!plainGpc && found) {
        // The lookup goes by name, so a set already in the method set, such as the one just built,
        // is not added twice.
        if (m_pMethSet->gpcChannelSets.Find(found->name) == nullptr) {
            m_pMethSet->gpcChannelSets.push_back(*found);
            UpdateAllViews(nullptr, reviewhint::kGpcChannelSetAdded, &m_pMethSet->gpcChannelSets.back());
            m_bMethSetModified = 1;
        }
        line = firstGpcLineOf(*m_pMethSet, found->name);
        // A method made in step 7 has changed methodName, and the set's line must follow it or a
        // saved method set would process with the former method.
        if (line != nullptr && line->procMethName != methodName) {
            line->procMethName = methodName;
            m_bMethSetModified = 1;
        }
    } else if (plainGpc) {
        line = firstGpcLineOf(*m_pMethSet, entry->m_pResult->channel);
    }
    bool lineAdded = false;
    if (line == nullptr) {
        if (methodName.IsEmpty())
            methodName = m_pProcMeth->GetName();
        // The line names the method it is processed with, so that a saved set processes the same way.
        replaceMethodSetLines(MethSetLine{found ? found->name : entry->m_pResult->channel, methodName});
        // The pointer is taken from the new lines, since the replacement has cleared the earlier
        // ones.
        line = &m_pMethSet->lines.back();
        lineAdded = true;
    }
    // Plain GPC has no channel set to check and counts as valid. For the others, the channels of
    // the injection and the derived channels of the method set must together cover what the set's
    // detectors need.
    bool valid = plainGpc;
    if (!plainGpc && found) {
        std::vector<CString> channels;
        ChromDB::GetInjectionOf2dChannelNames(entry->m_pChromDB->injId, channels);
        valid = found->IsComplete(m_pMethSet->derivedChannels, channels, found->HasViscometry(),
                                  found->HasLightScattering());
    }
    instrumentMethodName = m_pMethSet->instMethName;
    // Copied because processing and saving below may change the lines, after which the pointer
    // could no longer be used. Step 11 finds the line again by this name.
    const CString lineChannel = line->channel;

    // 10. A complete set processes the injection.
    const bool matches = found && found->HasViscometry() == viscometry &&
                         found->HasLightScattering() == lightScattering;
    if (!plainGpc) {
        if (!valid) {
            if (found)
                AfxMessageBox(missingChannelMessage(gpc, viscometry, lightScattering));
            return false;
        }
        // For the wizard this extra pass runs only when a new method was made. For the commands,
        // light scattering also needs the calibration found in step 2; without it, step 12 still
        // processes the entry. The wizard's wider set does not match and is left out too.
        if (matches && (!lightScattering || calibrationPresent) && !(forCalibrationWizard && !methodMade)) {
            ProcessCurrentInjection(nullptr);
            // The entries may have been rebuilt by the processing, so the first one becomes
            // current, or none if the list is empty.
            m_pCurrentEntry = m_entries.GetSize() > 0 ? m_entries[0] : nullptr;
        }
    }

    // 11. The method put to use: the method the line names becomes current, an untitled one is saved.
    bool switched = false;
    // A method made in step 7 is already current. Otherwise the name may come from a line of the
    // method set, and that method has to be opened.
    if (!methodMade && methodName != m_pProcMeth->GetName()) {
        OpenProcMethod(true, methodName);
        // Opening may not have led to the named method, so the current name is compared before
        // going on.
        if (m_pProcMeth == nullptr || m_pProcMeth->GetName() != methodName)
            return false;
        switched = true;
    }
    // An untitled method is saved for the wizard in any case, and for the commands only if the
    // method set has changed and may be saved as well. Saving can give the method another name, so
    // methodName and the line are brought up to date with it.
    if (m_pProcMeth != nullptr && methodName == m_pProcMeth->GetName() && IsUntitledMethodName(methodName) &&
        gpcUserHas(kGpcCreateMethodPrivilege) &&
        (forCalibrationWizard || (m_bMethSetModified != 0 && gpcUserHas(kGpcSaveMethodSetPrivilege)))) {
        SaveProcMethodAs();
        methodName = m_pProcMeth->GetName();
        if (MethSetLine* named = firstGpcLineOf(*m_pMethSet, lineChannel))
            named->procMethName = methodName;
    }

    // 12. Processing the current entry.
    entry = m_pCurrentEntry;
    if (entry != nullptr && entry->m_pChromDB != nullptr) {
        if ((m_eLoadedClass == kLoadedInjections || m_eLoadedClass == kLoadedSampleSets) &&
            ProcMethodSet::DoGPCplus(*m_pMethSet, *entry->m_pChromDB)) {
            ProcessCurrentInjection(nullptr);
        } else if (entry->m_pResult != nullptr && entry->m_pVial != nullptr) {
            // A result that carries more than was asked for is prepared anew before integration: a
            // viscometry result for plain GPC, or a light-scattering part when light scattering
            // was not requested.
            if ((plainGpc && dynamic_cast<ResultGPCV*>(entry->m_pResult) != nullptr) ||
                (!lightScattering && entry->m_pResult->GetLsResult() != nullptr)) {
                PrepareEntryResult(entry, false, false);
                UpdateAllViews(nullptr, reviewhint::kRows2D, entry);
            }
            RvData* const beforeIntegrating = m_pCurrentEntry;
            IntegrateCurrentEntry();
            // Sample types 2, 4 and 6 calibrate. Any other type is quantitated, by the GPC routine
            // if the current method is a GPC one.
            if (gpcStandardSampleType(entry->m_pVial->sampleType))
                Calibrate();
            else if (asGpc(m_pProcMeth) != nullptr)
                quantitateGpcEntry(m_pCurrentEntry);
            else
                Quantitate();
            // The undo history is dropped only if this request made a new method or switched to
            // another.
            if (methodMade || switched)
                EmptyUndoRedo();
            RvData* const afterwards = m_pCurrentEntry;
            m_pCurrentEntry = beforeIntegrating;
            UpdateAllViews(nullptr, reviewhint::kCurrentEntry, afterwards);
        }
    }

    // 13. The method set named after the method and offered for saving.
    if (setBuilt || lineAdded || methodMade || forCalibrationWizard) {
        const bool untitledMethod = IsUntitledMethodName(methodName);
        // The method set takes the method's name if it is untitled itself, or if it has changed
        // and the method has a real name. A changed set A whose line uses method B is thus offered
        // for saving as B.
        if (((!untitledMethod && m_bMethSetModified != 0) || IsUntitledMethodName(m_pMethSet->GetName())) &&
            m_pMethSet->GetName() != methodName) {
            m_pMethSet->SetName(methodName);
            m_bMethSetModified = 1;
        }
        if (m_bMethSetModified != 0 && !untitledMethod && gpcUserHas(kGpcSaveMethodSetPrivilege)) {
            const CString text = Resources::string(saveMethodSetText(gpc, viscometry, lightScattering));
            SaveMethodSet(true, &text);
            // A flag still set after SaveMethodSet means the set was not saved, so it gets back
            // the name held at the start.
            if (m_bMethSetModified != 0)
                m_pMethSet->SetName(startName);
        }
    }

    // 14. Light scattering the engine could not compute for want of a calibration.
    if (lightScattering && !forCalibrationWizard && m_pCurrentEntry != nullptr &&
        m_pCurrentEntry->m_pResult != nullptr &&
        m_pCurrentEntry->m_pResult->HasProcessingCode(ProcMethodSet::kCodeNoLsCalibration))
        AfxMessageBox(IDS_LS_NOT_CALIBRATED);
    // True is returned even after the message above: the steps ran through, though light
    // scattering may lack its results.
    return true;
}
