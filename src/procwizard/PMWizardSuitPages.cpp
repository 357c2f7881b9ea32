/*
 * Edits the system suitability and the noise and drift settings that the sheet holds decoded, over
 * three pages. The first page's switch decides whether the walk goes on to the second or straight
 * to the finish page, and the second goes on to noise and drift only if the suitability settings
 * need it. The exchanges write directly into the shared settings, so a later page sees what an
 * earlier one stored. On the first page the enabling of controls runs in a fixed order, from the
 * switch to the choice to the counts, each step overriding the one before.
 */
#include "PMWizardSuitPages.h"

#include "ProcMethWizard.h"

#include <algorithm>
#include <base/data/Environment.h>
#include <base/ui/FieldExchange.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CSpinButtonCtrl.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/NoiseAndDriftParam.h>
#include <model/data/ProcMeth.h>
#include <model/data/SuitParam.h>
#include <resources/Resources.h>
#include <resources/procwizard_ids.h>

namespace {

// The two marks of a field without a value: the whole-number one serves the counts and heights,
// the other the times and the resolution.
constexpr int kSuitUnsetCount = FieldDef::kUnsetInt;
constexpr double kSuitUnset = FieldDef::kUnsetDouble;
// An interval of noise shorter than this (seconds) says nothing of the noise in interval mode 1.
constexpr double kSuitShortestNoiseSeconds = 30.0;

CString suitCountText(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

const FieldDef& suitDef(int id)
{
    return *SuitParam::GetFieldDefs().GetDef(id);
}

const FieldDef& noiseDriftDef(int id)
{
    return *NoiseAndDriftParam::GetFieldDefs().GetDef(id);
}

// A count of the optional checks: its controls, its field, the choices it belongs to besides 4, and the
// value it starts from.
struct SuitCount
{
    int edit, spin, label, field, choice, initial;
    int SuitParam::*member;
};

// Choice 1, 2 or 3 asks for the one count with that number in its choice column, and choice 4 asks
// for all three. With choice 3, for example, only the last row applies, and an unset count there
// starts from 20.
constexpr SuitCount kSuitCounts[] = {
    {IDC_PMW_SUIT_COUNT_1, IDC_PMW_SUIT_COUNT_1_SPIN, IDC_PMW_SUIT_COUNT_1_LABEL, 29098, 1, 5,
     &SuitParam::firstCount},
    {IDC_PMW_SUIT_COUNT_2, IDC_PMW_SUIT_COUNT_2_SPIN, IDC_PMW_SUIT_COUNT_2_LABEL, 29099, 2, 5,
     &SuitParam::secondCount},
    {IDC_PMW_SUIT_COUNT_3, IDC_PMW_SUIT_COUNT_3_SPIN, IDC_PMW_SUIT_COUNT_3_LABEL, 29101, 3, 20,
     &SuitParam::thirdCount},
};

constexpr int kSuitChoiceIds[] = {IDC_PMW_SUIT_CHOICE_1, IDC_PMW_SUIT_CHOICE_2, IDC_PMW_SUIT_CHOICE_3,
                                  IDC_PMW_SUIT_CHOICE_4};

} // namespace

// ---- Suit1: whether suitability is computed, and how

IMPLEMENT_DYNAMIC(PMWizardPageSuit1, PMWizardPage)

BEGIN_MESSAGE_MAP(PMWizardPageSuit1, PMWizardPage)
ON_BN_CLICKED(IDC_PMW_SUIT_ON, &PMWizardPageSuit1::OnSwitchClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PMW_SUIT_CHOICE_1, IDC_PMW_SUIT_CHOICE_4,
                 &PMWizardPageSuit1::OnChoiceClicked)
ON_BN_CLICKED(IDC_PMW_SUIT_CHECK_DATA, &PMWizardPageSuit1::OnFirstOptionClicked)
ON_BN_CLICKED(IDC_PMW_SUIT_CHECK_POINTS, &PMWizardPageSuit1::OnSecondOptionClicked)
ON_NOTIFY(UDN_DELTAPOS, IDC_PMW_SUIT_COUNT_1_SPIN, &PMWizardPageSuit1::OnCountSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_PMW_SUIT_COUNT_2_SPIN, &PMWizardPageSuit1::OnCountSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_PMW_SUIT_COUNT_3_SPIN, &PMWizardPageSuit1::OnCountSpin)
END_MESSAGE_MAP()

PMWizardPageSuit1::PMWizardPageSuit1() : PMWizardPage(IDD_PMW_SUIT1) {}

// The settings lie in the sheet, but they are handed out only while the sheet has a method.
// Callers treat null as nothing to edit.
SuitParam* PMWizardPageSuit1::Suit() const
{
    return m_pSheet != nullptr && m_pSheet->m_pMethod != nullptr ? &m_pSheet->m_decoded.suit : nullptr;
}

// Reads the control and not the settings, so the click handlers can call it before any exchange
// has run. A control that is missing or is no button counts as unticked.
bool PMWizardPageSuit1::IsChecked(int id) const
{
    const auto* box = dynamic_cast<const CButton*>(GetDlgItem(id));
    return box != nullptr && box->GetCheck() == 1;
}

// The buttons are counted from 0 and the choices from 1, so that 0 can mean that none is ticked:
// the third button gives 3.
int PMWizardPageSuit1::CheckedChoice() const
{
    for (int i = 0; i < 4; ++i)
        if (IsChecked(kSuitChoiceIds[i]))
            return i + 1;
    return 0;
}

// An edit that already shows the number is left untouched.
void PMWizardPageSuit1::ShowNumber(int id, int value)
{
    const CString text = suitCountText(value);
    CString shown;
    GetDlgItemText(id, shown);
    if (shown != text)
        SetDlgItemText(id, text);
}

BOOL PMWizardPageSuit1::OnInitDialog()
{
    // The base call goes first, because its exchange sets the boxes that EnableBySwitch reads
    // below.
    const BOOL result = PMWizardPage::OnInitDialog();
    // The arrows take their limits from the same field definitions that OnCountSpin clamps to.
    for (const SuitCount& count : kSuitCounts)
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(count.spin)))
            spin->SetRange32(int(suitDef(count.field).GetMin()), int(suitDef(count.field).GetMax()));
    EnableBySwitch();
    return result;
}

void PMWizardPageSuit1::DoDataExchange(CDataExchange* pDX)
{
    PMWizardPage::DoDataExchange(pDX);
    SuitParam* suit = Suit();
    if (suit == nullptr)
        return;
    const bool brief = Environment::IsTolvane2();
    DDX_Check(pDX, IDC_PMW_SUIT_ON, suit->enabled);
    DDX_Field(pDX, IDC_PMW_SUIT_RESOLUTION, suitDef(29082), suit);
    DDX_Check(pDX, IDC_PMW_SUIT_UNKNOWNS, suit->forUnknowns);
    if (!brief) {
        DDX_Check(pDX, IDC_PMW_SUIT_CHECK_DATA, suit->checkPeakData);
        DDX_Check(pDX, IDC_PMW_SUIT_CHECK_POINTS, suit->checkPointCounts);
    }
    if (!pDX->m_bSaveAndValidate) {
        // A stored choice outside 1 to 4 ticks no button. On the way back, no ticked button leaves
        // the stored choice as it was, so opening and leaving the page does not change it.
        if (suit->choice >= 1 && suit->choice <= 4)
            for (int i = 0; i < 4; ++i)
                static_cast<CButton*>(GetDlgItem(kSuitChoiceIds[i]))->SetCheck(i + 1 == suit->choice ? 1 : 0);
    } else if (const int choice = CheckedChoice(); choice != 0) {
        suit->choice = choice;
    }
    if (!brief) {
        // Choices 2 and 3 measure no heights: their emptied edits leave the method's heights as they are.
        if (!pDX->m_bSaveAndValidate || (suit->choice != 2 && suit->choice != 3)) {
            DDX_Field(pDX, IDC_PMW_SUIT_HEIGHT_A, suitDef(29092), suit);
            DDX_Field(pDX, IDC_PMW_SUIT_HEIGHT_B, suitDef(29095), suit);
        }
        for (const SuitCount& count : kSuitCounts)
            DDX_Field(pDX, count.edit, suitDef(count.field), suit);
    }
    // The resolution is demanded only while suitability is switched on, so a page that is switched
    // off can be left with the edit empty.
    if (pDX->m_bSaveAndValidate && suit->enabled != 0 && suit->requiredResolution == kSuitUnset) {
        MessageBox(Resources::string(IDS_PMW_SUIT_RESOLUTION_NEEDED), Resources::string(IDS_PMW_SUIT_CAPTION),
                   MB_ICONWARNING);
        pDX->PrepareEditCtrl(IDC_PMW_SUIT_RESOLUTION);
        pDX->Fail();
    }
    if (brief) {
        for (const int id : {IDC_PMW_SUIT_HEIGHT_B_LABEL, IDC_PMW_SUIT_HEIGHT_B, IDC_PMW_SUIT_HEIGHT_A_LABEL,
                             IDC_PMW_SUIT_HEIGHT_A, IDC_PMW_SUIT_CHECK_DATA, IDC_PMW_SUIT_CHECK_POINTS})
            ShowControl(id, false);
        // Without the checks the counts are never asked for: their edits go with their labels.
        for (const SuitCount& count : kSuitCounts)
            for (const int id : {count.label, count.edit, count.spin})
                ShowControl(id, false);
    }
}

// Sets each control from the switch first and then lets ApplyChoice narrow that down. With the
// switch off, ApplyChoice returns at once and everything disabled here stays disabled.
void PMWizardPageSuit1::EnableBySwitch()
{
    const bool on = IsChecked(IDC_PMW_SUIT_ON);
    const int choice = CheckedChoice();
    const bool heights = on && (choice == 1 || choice == 4);
    EnableControl(IDC_PMW_SUIT_HEIGHT_A, heights);
    EnableControl(IDC_PMW_SUIT_HEIGHT_B, heights);
    EnableControl(IDC_PMW_SUIT_HEIGHT_A_LABEL, on);
    EnableControl(IDC_PMW_SUIT_HEIGHT_B_LABEL, on);
    // The second box depends on the first as well as on the switch, as it does in
    // OnFirstOptionClicked.
    EnableControl(IDC_PMW_SUIT_CHECK_POINTS, on && IsChecked(IDC_PMW_SUIT_CHECK_DATA));
    for (const int id :
         {IDC_PMW_SUIT_UNKNOWNS, IDC_PMW_SUIT_UNKNOWNS_TEXT, IDC_PMW_SUIT_RESOLUTION,
          IDC_PMW_SUIT_RESOLUTION_LABEL, IDC_PMW_SUIT_CHOICE_1, IDC_PMW_SUIT_CHOICE_2, IDC_PMW_SUIT_CHOICE_3,
          IDC_PMW_SUIT_CHOICE_4, IDC_PMW_SUIT_CHOICE_LABEL, IDC_PMW_SUIT_CHECK_DATA})
        EnableControl(id, on);
    const bool counts = on && IsChecked(IDC_PMW_SUIT_CHECK_POINTS);
    for (const SuitCount& count : kSuitCounts)
        for (const int id : {count.label, count.edit, count.spin})
            EnableControl(id, counts);
    // This must come last: ApplyChoice and the ApplyCounts it calls disable controls that the
    // lines above enabled by the switch alone, such as the counts the current choice does not use.
    ApplyChoice();
}

// Brings heights and counts into line with the ticked choice, both in the settings and in the
// edits. It runs on opening, on the switch and on each choice, so repeating it must change nothing
// that already fits.
void PMWizardPageSuit1::ApplyChoice()
{
    SuitParam* suit = Suit();
    // With the switch off the stored heights and counts are kept, so switching on again finds
    // them.
    if (suit == nullptr || !IsChecked(IDC_PMW_SUIT_ON))
        return;
    const int choice = CheckedChoice();
    const CString& name = m_pSheet->m_pMethod->GetName();
    const auto textOf = [this](int id) {
        CString text;
        GetDlgItemText(id, text);
        return text;
    };
    const auto enableCount = [this](const SuitCount& count, bool enabled) {
        EnableControl(count.edit, enabled);
        EnableControl(count.spin, enabled);
    };
    if (choice == 1) {
        const bool told = !Environment::IsTolvane2();
        // Choice 1 has fixed heights. A difference in either the setting or the edit sets both,
        // and the message names the method. On a second run both agree, so the user is not told
        // again.
        if (suit->heightA != SuitParam::kInflectionHeight || textOf(IDC_PMW_SUIT_HEIGHT_A) != "61") {
            suit->heightA = SuitParam::kInflectionHeight;
            SetDlgItemText(IDC_PMW_SUIT_HEIGHT_A, "61");
            if (told)
                AfxMessageBox(Resources::format(IDS_PMW_SUIT_HEIGHT_A_SET, name), MB_OK);
        }
        if (suit->heightB != SuitParam::kHalfHeight || textOf(IDC_PMW_SUIT_HEIGHT_B) != "50") {
            suit->heightB = SuitParam::kHalfHeight;
            SetDlgItemText(IDC_PMW_SUIT_HEIGHT_B, "50");
            if (told)
                AfxMessageBox(Resources::format(IDS_PMW_SUIT_HEIGHT_B_SET, name), MB_OK);
        }
        for (const SuitCount& count : kSuitCounts)
            enableCount(count, count.choice == 1);
    } else if (choice == 2 || choice == 3) {
        // On opening, the exchange has just filled the edits from the settings, so they are
        // blanked here. The stored heights are not touched; an unset one needs no blanking.
        if (suit->heightA != kSuitUnsetCount)
            SetDlgItemText(IDC_PMW_SUIT_HEIGHT_A, "");
        if (suit->heightB != kSuitUnsetCount)
            SetDlgItemText(IDC_PMW_SUIT_HEIGHT_B, "");
        for (const SuitCount& count : kSuitCounts)
            enableCount(count, count.choice == choice);
    } else if (choice == 4) {
        // Choice 4 lets the user edit the heights, so existing numbers are kept and only gaps are
        // filled. Coming from choice 2 or 3 the edits are blank, and so the heights start again
        // from 50 and 61 even if the settings held others.
        if (suit->heightB == kSuitUnsetCount || textOf(IDC_PMW_SUIT_HEIGHT_B).IsEmpty()) {
            suit->heightB = SuitParam::kHalfHeight;
            SetDlgItemText(IDC_PMW_SUIT_HEIGHT_B, "50");
        }
        if (suit->heightA == kSuitUnsetCount || textOf(IDC_PMW_SUIT_HEIGHT_A).IsEmpty()) {
            suit->heightA = SuitParam::kInflectionHeight;
            SetDlgItemText(IDC_PMW_SUIT_HEIGHT_A, "61");
        }
        for (const SuitCount& count : kSuitCounts)
            enableCount(count, true);
    }
    // Goes after the enabling above, because it also takes the two check boxes into account and
    // has the last word on the counts.
    ApplyCounts();
    // Under choice 1 the heights are shown but cannot be edited, and the same holds when nothing
    // is chosen.
    EnableControl(IDC_PMW_SUIT_HEIGHT_A, choice == 4);
    EnableControl(IDC_PMW_SUIT_HEIGHT_B, choice == 4);
}

// Gives each count the current choice uses a value and clears the others, in the settings and in
// the edits. A cleared count loses its number: with both boxes ticked, going from choice 1 to 2
// and back brings the first count back as 5, whatever it was before.
void PMWizardPageSuit1::ApplyCounts()
{
    SuitParam* suit = Suit();
    if (suit == nullptr)
        return;
    const bool checked = IsChecked(IDC_PMW_SUIT_CHECK_DATA) && IsChecked(IDC_PMW_SUIT_CHECK_POINTS);
    const int choice = CheckedChoice();
    for (const SuitCount& count : kSuitCounts) {
        // Both boxes must be ticked and the choice must match. With no choice ticked, choice is 0,
        // which matches no row, so all three counts are cleared.
        const bool wanted = checked && (choice == count.choice || choice == 4);
        // A reference into the settings, so the assignments below change the stored count itself.
        int& value = suit->*count.member;
        if (wanted) {
            if (value == kSuitUnsetCount)
                value = count.initial;
            SetDlgItemText(count.edit, suitCountText(value));
        } else {
            SetDlgItemText(count.edit, "");
            value = kSuitUnsetCount;
        }
        for (const int id : {count.edit, count.spin, count.label})
            EnableControl(id, wanted);
    }
}

void PMWizardPageSuit1::OnSwitchClicked()
{
    EnableBySwitch();
}

void PMWizardPageSuit1::OnChoiceClicked(UINT)
{
    if (SuitParam* suit = Suit()) {
        const int choice = CheckedChoice();
        if (choice == 1) {
            // The short edition hides the height edits, so the settings are written directly.
            // Otherwise only the edits change here; ApplyChoice then finds the old heights in the
            // settings, replaces them and tells the user.
            if (Environment::IsTolvane2()) {
                suit->heightA = SuitParam::kInflectionHeight;
                suit->heightB = SuitParam::kHalfHeight;
            } else {
                ShowNumber(IDC_PMW_SUIT_HEIGHT_A, SuitParam::kInflectionHeight);
                ShowNumber(IDC_PMW_SUIT_HEIGHT_B, SuitParam::kHalfHeight);
            }
        } else if (choice == 2 || choice == 3) {
            SetDlgItemText(IDC_PMW_SUIT_HEIGHT_A, "");
            SetDlgItemText(IDC_PMW_SUIT_HEIGHT_B, "");
        }
    }
    ApplyChoice();
}

void PMWizardPageSuit1::OnFirstOptionClicked()
{
    const bool first = IsChecked(IDC_PMW_SUIT_CHECK_DATA);
    if (auto* second = dynamic_cast<CButton*>(GetDlgItem(IDC_PMW_SUIT_CHECK_POINTS))) {
        // The second box follows the first: ticking the first ticks it too, and unticking clears
        // and disables it, so that the counts are dropped as well. The user can still untick the
        // second one alone afterwards.
        second->SetCheck(first ? 1 : 0);
        second->EnableWindow(first);
    }
    ApplyCounts();
}

void PMWizardPageSuit1::OnSecondOptionClicked()
{
    ApplyCounts();
}

void PMWizardPageSuit1::OnCountSpin(NMHDR* header, LRESULT* result)
{
    const auto* step = reinterpret_cast<const NMUPDOWN*>(header);
    // One handler serves all three arrow controls; the sender's id finds the row, and with it the
    // edit and the limits.
    const auto* count =
        std::find_if(std::begin(kSuitCounts), std::end(kSuitCounts),
                     [header](const SuitCount& c) { return UINT_PTR(c.spin) == header->idFrom; });
    if (count == std::end(kSuitCounts))
        return;
    CString text;
    GetDlgItemText(count->edit, text);
    bool parsed = false;
    const int now = text.Trim().toQString().toInt(&parsed);
    const FieldDef& def = suitDef(count->field);
    // The step applies only to a readable number. An empty or unreadable edit starts from the
    // row's initial value without the step, so the third count becomes 20 on the first click in
    // either direction.
    const int next = parsed ? now + step->iDelta : count->initial;
    // The result is held within the field's limits, so stepping up at the maximum leaves the
    // maximum. Only the edit changes; the setting follows at the next exchange.
    SetDlgItemText(count->edit, suitCountText(std::clamp(next, int(def.GetMin()), int(def.GetMax()))));
    // The edit holds the count; the arrows keep no position of their own.
    *result = 1;
}

BOOL PMWizardPageSuit1::OnKillActive()
{
    return UpdateData(TRUE);
}

LRESULT PMWizardPageSuit1::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    // The jump is given as a dialog id. The noise page has nothing to ask when suitability is off,
    // so the walk then goes to the finish page.
    return IsChecked(IDC_PMW_SUIT_ON) ? LRESULT(IDD_PMW_SUIT2) : LRESULT(m_pSheet->FinishPageId());
}

LRESULT PMWizardPageSuit1::OnWizardBack()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    // Not into spectral or broad-component pages the walk jumped over.
    return m_pSheet != nullptr ? LRESULT(m_pSheet->SkippedPagesBackTarget()) : 0;
}

// ---- Suit2: the noise

IMPLEMENT_DYNAMIC(PMWizardPageSuit2, PMWizardPage)

PMWizardPageSuit2::PMWizardPageSuit2() : PMWizardPage(IDD_PMW_SUIT2) {}

SuitParam* PMWizardPageSuit2::Suit() const
{
    return m_pSheet != nullptr && m_pSheet->m_pMethod != nullptr ? &m_pSheet->m_decoded.suit : nullptr;
}

BOOL PMWizardPageSuit2::OnInitDialog()
{
    return PMWizardPage::OnInitDialog();
}

void PMWizardPageSuit2::DoDataExchange(CDataExchange* pDX)
{
    PMWizardPage::DoDataExchange(pDX);
    SuitParam* suit = Suit();
    if (suit == nullptr)
        return;
    const bool brief = Environment::IsTolvane2();
    if (!brief) {
        DDX_Field(pDX, IDC_PMW_SUIT_INTERVAL_START, suitDef(29090), suit);
        DDX_Field(pDX, IDC_PMW_SUIT_INTERVAL_END, suitDef(29091), suit);
    }
    DDX_CBField(pDX, IDC_PMW_SUIT_NOISE, suitDef(29094), suit);
    if (!brief) {
        DDX_CBField(pDX, IDC_PMW_SUIT_PLATES, suitDef(29100), suit);
        DDX_Field(pDX, IDC_PMW_SUIT_VOID_TIME, suitDef(29088), suit);
        DDX_Field(pDX, IDC_PMW_SUIT_COLUMN_LENGTH, suitDef(29089), suit);
        DDX_Field(pDX, IDC_PMW_SUIT_PARTICLE_SIZE, suitDef(29087), suit);
    }
    if (pDX->m_bSaveAndValidate && suit->enabled != 0) {
        // Both checks need both ends; an interval with one open end is accepted as it is.
        const bool bothSet = suit->intervalStart != kSuitUnset && suit->intervalEnd != kSuitUnset;
        CString refusal;
        // The ends are in minutes and the shortest length in seconds. In mode 1, 2.0 to 2.4 is 24
        // seconds and is refused, while 2.0 to 2.5 is exactly 30 and passes. Other modes are held
        // only to a start before the end.
        if (bothSet && suit->intervalStart >= suit->intervalEnd)
            refusal = Resources::string(IDS_PMW_SUIT_INTERVAL_EMPTY);
        else if (bothSet && suit->intervalMode == 1 &&
                 suit->intervalEnd * 60.0 - suit->intervalStart * 60.0 < kSuitShortestNoiseSeconds)
            refusal = Resources::string(IDS_PMW_SUIT_INTERVAL_SHORT);
        if (!refusal.IsEmpty()) {
            MessageBox(refusal, Resources::string(IDS_PMW_SUIT_CAPTION), MB_ICONWARNING);
            pDX->PrepareEditCtrl(IDC_PMW_SUIT_INTERVAL_END);
            pDX->Fail();
        }
    }
    if (brief) {
        // The loops here walk ranges of control ids, so they depend on the ids being numbered in
        // this order in the resource header. An id added inside a range would be hidden along with
        // the rest.
        for (int id = int(IDC_PMW_SUIT_VOID_TIME_LABEL); id <= int(IDC_PMW_SUIT_PARTICLE_SIZE); ++id)
            ShowControl(id, false);
        for (int id = int(IDC_PMW_SUIT_INTERVAL_START_LABEL); id <= int(IDC_PMW_SUIT_INTERVAL_END); ++id)
            ShowControl(id, false);
        ShowControl(IDC_PMW_SUIT_COLUMN_TEXT, false);
        EnableControl(IDC_PMW_SUIT_PLATES, false);
        EnableControl(IDC_PMW_SUIT_PLATES_LABEL, false);
        // The short edition has no interval to find the baseline noise in.
        if (auto* noise = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PMW_SUIT_NOISE))) {
            // The exchange runs more than once in the life of the page. After the entry has been
            // deleted the search finds nothing, and the list is left alone. The text must match
            // the entry exactly.
            const int baseline = noise->FindStringExact(-1, "Baseline Noise");
            if (baseline >= 0)
                noise->DeleteString(UINT(baseline));
        }
    }
}

// The switch is on another page and can change between visits, so the controls are set again each
// time this page is shown.
BOOL PMWizardPageSuit2::OnSetActive()
{
    const BOOL result = PMWizardPage::OnSetActive();
    const SuitParam* suit = Suit();
    const bool on = suit != nullptr && suit->enabled != 0;
    const bool brief = Environment::IsTolvane2();
    // In the short edition the plates combo and its label are passed over, or this loop would
    // enable what the exchange has disabled.
    for (int id = int(IDC_PMW_SUIT_NOISE_LABEL); id <= int(IDC_PMW_SUIT_INTERVAL_END); ++id)
        if (!brief || (id != int(IDC_PMW_SUIT_PLATES) && id != int(IDC_PMW_SUIT_PLATES_LABEL)))
            EnableControl(id, on);
    return result;
}

BOOL PMWizardPageSuit2::OnKillActive()
{
    return UpdateData(TRUE);
}

LRESULT PMWizardPageSuit2::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    // The question is asked after the exchange, so it is answered from the noise settings just
    // entered on this page.
    const SuitParam* suit = Suit();
    return suit != nullptr && suit->NeedsNoiseAndDrift() ? LRESULT(IDD_PMW_NOISE_DRIFT)
                                                         : LRESULT(m_pSheet->FinishPageId());
}

LRESULT PMWizardPageSuit2::OnWizardBack()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

// ---- ND: noise and drift

IMPLEMENT_DYNAMIC(PMWizardPageND, PMWizardPage)

BEGIN_MESSAGE_MAP(PMWizardPageND, PMWizardPage)
ON_BN_CLICKED(IDC_PMW_ND_ON, &PMWizardPageND::OnSwitchClicked)
END_MESSAGE_MAP()

PMWizardPageND::PMWizardPageND() : PMWizardPage(IDD_PMW_NOISE_DRIFT) {}

NoiseAndDriftParam* PMWizardPageND::NoiseAndDrift() const
{
    return m_pSheet != nullptr && m_pSheet->m_pMethod != nullptr ? &m_pSheet->m_decoded.noiseAndDrift
                                                                 : nullptr;
}

BOOL PMWizardPageND::OnInitDialog()
{
    const BOOL result = PMWizardPage::OnInitDialog();
    EnableBySwitch();
    // Whatever was disabled above, the switch itself must stay usable, or noise and drift could
    // not be turned on.
    EnableControl(IDC_PMW_ND_ON, true);
    return result;
}

// Reads the stored switch and not the box, so the box must have been exchanged before this is
// called.
void PMWizardPageND::EnableBySwitch()
{
    const NoiseAndDriftParam* nd = NoiseAndDrift();
    const bool on = nd != nullptr && nd->enabled != 0;
    // The ids from the start label to the minimum edit have to be numbered without a gap in
    // meaning, since each control in that range follows the switch.
    for (int id = int(IDC_PMW_ND_START_LABEL); id <= int(IDC_PMW_ND_MINIMUM); ++id)
        EnableControl(id, on);
}

void PMWizardPageND::DoDataExchange(CDataExchange* pDX)
{
    PMWizardPage::DoDataExchange(pDX);
    NoiseAndDriftParam* nd = NoiseAndDrift();
    if (nd == nullptr)
        return;
    // The switch as the previous exchange left it is kept before being overwritten; Validate needs
    // to know whether it was on already.
    const int before = m_nSwitch;
    DDX_Check(pDX, IDC_PMW_ND_ON, nd->enabled);
    m_nSwitch = nd->enabled;
    DDX_Field(pDX, IDC_PMW_ND_START, noiseDriftDef(29033), nd);
    DDX_Field(pDX, IDC_PMW_ND_END, noiseDriftDef(29034), nd);
    DDX_Field(pDX, IDC_PMW_ND_MINIMUM, noiseDriftDef(29035), nd);
    if (!m_bValidateOnLeave)
        return;
    // The request holds for one exchange. It is cleared before Validate, which may leave by way of
    // Fail, so that a later click on the switch does not run the checks.
    m_bValidateOnLeave = false;
    if (pDX->m_bSaveAndValidate)
        Validate(pDX, before != 0);
}

// Checks the page in one of two ways. If noise and drift is on, its interval must be complete and
// long enough; if it is off, no suitability setting may depend on it.
void PMWizardPageND::Validate(CDataExchange* pDX, bool wasOn)
{
    const NoiseAndDriftParam& nd = *NoiseAndDrift();
    const SuitParam& suit = m_pSheet->m_decoded.suit;
    // Fail abandons the exchange, so the message and the focus come before it, and the first
    // refusal is the only one the user sees.
    const auto refuse = [pDX](const CString& text, int focus) {
        AfxMessageBox(text, MB_OK);
        pDX->PrepareEditCtrl(focus);
        pDX->Fail();
    };
    if (nd.enabled != 0 && wasOn) {
        if (nd.start == kSuitUnset)
            refuse(Resources::string(IDS_PMW_ND_START_NEEDED), IDC_PMW_ND_START);
        if (nd.end == kSuitUnset)
            refuse(Resources::string(IDS_PMW_ND_END_NEEDED), IDC_PMW_ND_END);
        if (nd.start >= nd.end)
            refuse(Resources::string(IDS_PMW_ND_EMPTY), IDC_PMW_ND_END);
        // The times are in minutes and the minimum in seconds: 1.0 to 1.25 is 15 seconds, which is
        // refused for a minimum of 20. An unset minimum accepts any length above zero.
        const double seconds = (nd.end - nd.start) * 60.0;
        if (nd.minimumSeconds != kSuitUnset && seconds < nd.minimumSeconds)
            refuse(Resources::format(IDS_PMW_ND_SHORT, noiseDriftDef(29035).DoubleToString(seconds),
                                     noiseDriftDef(29035).DoubleToString(nd.minimumSeconds)),
                   IDC_PMW_ND_END);
        return;
    }
    // With suitability off nothing depends on noise and drift, so it may stay off too.
    if (nd.enabled != 0 || suit.enabled == 0)
        return;
    // Suitability leans on noise and drift in two ways: the data check is on without the point
    // counts, or the noise type is one of those between the two enumerators below. That range test
    // relies on their order in the enum.
    const bool byCheck = suit.checkPeakData != 0 && suit.checkPointCounts == 0;
    const bool byNoise =
        suit.noiseType >= SuitParam::kBaselineNoise && suit.noiseType <= SuitParam::kLastNoiseFromDrift;
    // When both reasons apply, one message names them together. The test below is then reached
    // only when the noise type is the sole reason.
    if (byCheck)
        refuse(Resources::string(byNoise ? IDS_PMW_ND_NEEDED_BY_BOTH : IDS_PMW_ND_NEEDED_BY_CHECK),
               IDC_PMW_ND_ON);
    if (byNoise)
        refuse(Resources::string(IDS_PMW_ND_NEEDED_BY_NOISE), IDC_PMW_ND_ON);
}

void PMWizardPageND::OnSwitchClicked()
{
    // Taking the values as they stand checks nothing: the page is checked when it is left by Next.
    UpdateData(TRUE);
    // Comes after the exchange, because the enabling follows the stored switch.
    EnableBySwitch();
}

BOOL PMWizardPageND::OnKillActive()
{
    return UpdateData(TRUE);
}

LRESULT PMWizardPageND::OnWizardNext()
{
    // Next only asks for the checks. They run in the exchange that OnKillActive starts as the page
    // is left, and a failure there keeps the page open. Back does not set the request, so an
    // incomplete interval does not hold the user here.
    m_bValidateOnLeave = true;
    return 0;
}

LRESULT PMWizardPageND::OnWizardBack()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}
