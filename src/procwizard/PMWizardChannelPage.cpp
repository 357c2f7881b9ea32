/*
 * Lets the user choose a series' second channel and set offset and smoothing; outside a series the
 * channel controls are hidden and only the rest remains. OnInitDialog() gathers the candidates and
 * fills the lists, and DoDataExchange() moves values between the controls and the sheet, which
 * holds both channel names and the smoothing record. The change handlers write to the sheet at
 * once, so that Next and the paired smoothing lists follow each choice. Leaving the page has the
 * sheet apply the smoothing.
 */
#include "PMWizardChannelPage.h"

#include "ProcMethWizard.h"

#include <algorithm>
#include <base/ui/FieldExchange.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/BaseComponent.h>
#include <model/data/Chan2DDerived.h>
#include <model/data/ChromDB.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMethParams.h>
#include <model/data/Result.h>
#include <resources/Resources.h>
#include <resources/procwizard_ids.h>
#include <review/ChannelSmoothingWidths.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>

namespace {

constexpr int kSmoothingNone = 0;
// The derived channels computed from 2D channels.
constexpr int kFrom2DChannels = 0;

bool listsName(const std::vector<CString>& names, const CString& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A derived channel the injection can give: one computed from the result's channel or a listed one, from
// the injection's PDA data, or from MS data whose channel the definition's filter (its source channel,
// empty for any) is part of.
bool takesDerivedChannel(const Chan2DDerived& definition, const CString& own,
                         const std::vector<CString>& names, const std::vector<CString>& pda,
                         const std::vector<CString>& ms)
{
    if (definition.sourceKind == kFrom2DChannels) {
        // The name goes through CheckName() because `own` and the listed names did too; otherwise
        // equal channels might not compare equal.
        const CString source = BaseComponent::CheckName(definition.firstChannel);
        return source == own || listsName(names, source);
    }
    // One PDA channel of the injection is enough; its name is not compared.
    if (definition.sourceType == Chan2DDerived::kPdaSource)
        return !pda.empty();
    // Find() answers 0 or more when the filter occurs anywhere in the channel's name. Without MS
    // channels the answer is false, whatever the filter.
    return std::any_of(ms.begin(), ms.end(),
                       [&](const CString& channel) { return channel.Find(definition.firstChannel) >= 0; });
}

CComboBox* comboOf(const CWnd& page, int id)
{
    return dynamic_cast<CComboBox*>(page.GetDlgItem(id));
}

// Every control a series' first pass without any other channel leaves nothing to do with.
constexpr int kChannelPageInputs[] = {IDC_PMW_SECOND_CHANNEL, IDC_PMW_OFFSET, IDC_PMW_SMOOTHING,
                                      IDC_PMW_SMOOTHING_WIDTH, IDC_PMW_SMOOTHING_ON};

} // namespace

IMPLEMENT_DYNAMIC(PMWizardPage1, PMWizardPage)
IMPLEMENT_DYNAMIC(PMWizardPage1a, PMWizardPage1)

BEGIN_MESSAGE_MAP(PMWizardPage1, PMWizardPage)
ON_CBN_SELCHANGE(IDC_PMW_SECOND_CHANNEL, &PMWizardPage1::OnSecondChannelChanged)
ON_CBN_SELCHANGE(IDC_PMW_SMOOTHING, &PMWizardPage1::OnSmoothingChanged)
ON_CBN_SELCHANGE(IDC_PMW_SMOOTHING_WIDTH, &PMWizardPage1::OnSmoothingWidthChanged)
END_MESSAGE_MAP()

PMWizardPage1::PMWizardPage1() : PMWizardPage1(IDD_PMW_CHANNELS) {}

PMWizardPage1::PMWizardPage1(UINT templateId)
    : PMWizardPage(templateId),
      m_offsetDef(0, FieldTypeDouble, 0, 7, 3, 0.0, 0.0, false, 0, 0, CString(), CString())
{
}

PMWizardPage1a::PMWizardPage1a() : PMWizardPage1(IDD_PMW_SMOOTHING) {}

bool PMWizardPage1::ChannelForm() const
{
    return m_pSheet != nullptr && m_pSheet->m_bSeries;
}

// The second channel is open to choice only in a series, while no method is being edited and the
// entry is not a sub-result. In other cases the page shows the channel already set.
bool PMWizardPage1::Choosing() const
{
    const RvData* entry = m_pSheet != nullptr ? m_pSheet->Entry() : nullptr;
    return ChannelForm() && !m_pSheet->m_bEditing && entry != nullptr && entry->m_bSubResult == 0;
}

// Collects names in three steps: the injection's stored 2D channels, the channels of the result's
// sub-results, then the method set's derived channels. Each name is listed once, and the order
// matters, because the derived channels are tested against the names found before them.
std::vector<CString> PMWizardPage1::SecondChannelCandidates(const ReviewDoc& doc, const RvData& entry)
{
    std::vector<CString> names;
    const Result* result = entry.m_pResult;
    const ChromDB* chrom = entry.m_pChromDB != nullptr ? entry.m_pChromDB : entry.m_pChrom;
    const CString own = result != nullptr ? BaseComponent::CheckName(result->channel) : CString();
    if (result != nullptr && chrom != nullptr && !ModelDb::IsNull(chrom->injId)) {
        std::vector<CString> stored;
        // 0 means success. If the query fails, the sub-results and derived channels are still
        // tried.
        if (ChromDB::GetInjectionOf2dChannelNames(chrom->injId, stored) == 0) {
            bool ownSkipped = false;
            for (const CString& channel : stored) {
                const CString name = BaseComponent::CheckName(channel);
                // Only the first stored channel with the result's own name is passed over. Another
                // of that name stays in this list, and fillSecondChannel() leaves it out by
                // comparing with the series' first channel.
                if (!ownSkipped && name == own) {
                    ownSkipped = true;
                    continue;
                }
                if (!listsName(names, name))
                    names.push_back(name);
            }
        }
        for (const Result* sub : result->subResults)
            if (const CString name = BaseComponent::CheckName(sub->channel); !listsName(names, name))
                names.push_back(name);
    }
    if (doc.m_pMethSet != nullptr) {
        const quint32 injection = chrom != nullptr ? chrom->injId : GetNULL_IDENT();
        std::vector<CString> pda, ms;
        // Without an injection both lists stay empty, so only channels derived from 2D channels
        // can still qualify.
        if (!ModelDb::IsNull(injection)) {
            ChromDB::GetInjectionOfPdaChannelNames(injection, pda);
            ChromDB::GetInjectionOfMs3dChannelNames(injection, ms);
        }
        for (const auto& definition : doc.m_pMethSet->derivedChannels) {
            const CString name = BaseComponent::CheckName(definition->name);
            if (listsName(names, name) || name == own)
                continue;
            // `names` already holds the derived channels accepted earlier in this loop. A channel
            // derived from another derived one is therefore accepted only if its source comes
            // before it in the method set.
            if (takesDerivedChannel(*definition, own, names, pda, ms))
                names.push_back(name);
        }
    }
    std::erase_if(names, [](const CString& name) { return name.IsEmpty(); });
    return names;
}

BOOL PMWizardPage1::OnInitDialog()
{
    // The other methods rely on this pointer and treat null as a page outside its wizard, so it is
    // set before anything else.
    m_pSheet = dynamic_cast<ProcMethWizard*>(GetParent());
    if (m_pSheet == nullptr)
        return PMWizardPage::OnInitDialog();
    RvData* entry = m_pSheet->Entry();
    if (ChannelForm()) {
        if (entry != nullptr && entry->m_pResult != nullptr)
            m_pSheet->m_seriesChannel1 = BaseComponent::CheckName(entry->m_pResult->channel);
        SetDlgItemText(IDC_PMW_MAIN_CHANNEL, m_pSheet->m_seriesChannel1);
        // If the document finds no main entry for this one, the candidates stay empty and the page
        // has no second channel to offer.
        if (entry != nullptr && m_pSheet->m_pDoc->GetMainEntry(entry, m_pSheet->m_pDoc->m_entries) != nullptr)
            m_candidates = SecondChannelCandidates(*m_pSheet->m_pDoc, *entry);
        fillSecondChannel();
    } else {
        for (const int id : {IDC_PMW_MAIN_CHANNEL_LABEL, IDC_PMW_SECOND_CHANNEL_NOTE, IDC_PMW_MAIN_CHANNEL,
                             IDC_PMW_SECOND_CHANNEL_LABEL, IDC_PMW_SECOND_CHANNEL})
            ShowControl(id, false);
        // Viscometry is tested first, so its text wins when light scattering is set as well.
        SetDlgItemText(IDC_PMW_CHANNEL_TEXT,
                       Resources::string(m_pSheet->m_nGPCV != 0 ? IDS_PMW_SMOOTHING_TEXT_VISCOMETRY
                                         : m_pSheet->m_nLS != 0 ? IDS_PMW_SMOOTHING_TEXT_LIGHT_SCATTERING
                                                                : IDS_PMW_SMOOTHING_TEXT));
    }
    fillSmoothingCombos();
    return PMWizardPage::OnInitDialog();
}

void PMWizardPage1::fillSecondChannel()
{
    CComboBox* combo = comboOf(*this, IDC_PMW_SECOND_CHANNEL);
    if (combo == nullptr)
        return;
    combo->ResetContent();
    if (Choosing() && !m_candidates.empty()) {
        // The blank entry stands for no choice yet. selectSecondChannel() counts on it: two
        // entries mean the blank one and a single channel.
        combo->AddString("");
        for (const CString& name : m_candidates)
            if (name != m_pSheet->m_seriesChannel1)
                combo->AddString(name);
    } else if (!m_pSheet->m_seriesChannel2.IsEmpty()) {
        combo->AddString(m_pSheet->m_seriesChannel2);
    }
}

// Selects the entry that fits the sheet's second channel and answers the wizard buttons that go
// with it: 0 while a choice is still needed, otherwise Next.
DWORD PMWizardPage1::selectSecondChannel()
{
    CComboBox* combo = comboOf(*this, IDC_PMW_SECOND_CHANNEL);
    if (combo == nullptr)
        return PSWIZB_NEXT;
    CString& second = m_pSheet->m_seriesChannel2;
    if (!second.IsEmpty()) {
        // A channel set earlier may no longer be among the candidates; it is then added, so the
        // list can show it.
        int at = combo->FindStringExact(-1, second);
        if (at < 0)
            at = combo->AddString(second);
        combo->SetCurSel(at);
        return PSWIZB_NEXT;
    }
    // The empty choice and one channel: that channel it is.
    if (combo->GetCount() == 2) {
        combo->SetCurSel(1);
        combo->GetLBText(1, second);
        return PSWIZB_NEXT;
    }
    if (Choosing()) {
        combo->SetCurSel(0);
        return 0;
    }
    return PSWIZB_NEXT;
}

void PMWizardPage1::fillSmoothingCombos()
{
    if (CComboBox* kinds = comboOf(*this, IDC_PMW_SMOOTHING)) {
        kinds->ResetContent();
        // The order is the stored value: 0 none, 1 average, 2 Savitzky-Golay. chosenValue() and
        // showValue() use the position itself, so the strings must not be reordered.
        for (const auto id :
             {IDS_PMW_SMOOTHING_NONE, IDS_PMW_SMOOTHING_AVERAGE, IDS_PMW_SMOOTHING_SAVITZKY_GOLAY})
            kinds->AddString(Resources::string(id));
    }
    if (CComboBox* widths = comboOf(*this, IDC_PMW_SMOOTHING_WIDTH)) {
        widths->ResetContent();
        for (const auto& [width, text] :
             EnumDefs::Lookup(ChannelSmoothingWidths::EnumFor(m_pSheet->m_pMethod))) {
            // AddString() answers where the text ended up, which in a sorted list need not be the
            // end, so the width is attached to that index.
            const int at = widths->AddString(text);
            widths->SetItemData(at, DWORD_PTR(width));
        }
    }
}

int PMWizardPage1::chosenValue(int comboId) const
{
    const CComboBox* combo = comboOf(*this, comboId);
    // A missing list or one without a selection counts as no smoothing.
    const int at = combo != nullptr ? combo->GetCurSel() : -1;
    if (at < 0)
        return kSmoothingNone;
    // The kinds stand at their own value; the widths carry theirs.
    return comboId == IDC_PMW_SMOOTHING ? at : int(combo->GetItemData(at));
}

void PMWizardPage1::showValue(int comboId, int value)
{
    CComboBox* combo = comboOf(*this, comboId);
    if (combo == nullptr)
        return;
    if (comboId == IDC_PMW_SMOOTHING) {
        combo->SetCurSel(value >= 0 && value < combo->GetCount() ? value : 0);
        return;
    }
    // A width the list does not have falls back to the first entry.
    int shown = 0;
    for (int i = 0; i < combo->GetCount(); ++i)
        if (int(combo->GetItemData(i)) == value)
            shown = i;
    combo->SetCurSel(shown);
}

void PMWizardPage1::DoDataExchange(CDataExchange* pDX)
{
    PMWizardPage::DoDataExchange(pDX);
    if (m_pSheet == nullptr)
        return;
    if (ChannelForm()) {
        if (pDX->m_bSaveAndValidate) {
            // The text is taken rather than an index, so a channel that selectSecondChannel()
            // added is read back like the others.
            CString second;
            GetDlgItemText(IDC_PMW_SECOND_CHANNEL, second);
            m_pSheet->m_seriesChannel2 = second;
        } else {
            selectSecondChannel();
        }
    }
    SmoothAndOffsetParams& record = m_pSheet->SmoothingRecord();
    DDX_Field(pDX, IDC_PMW_OFFSET, m_offsetDef, &record.offset);
    DDX_Check(pDX, IDC_PMW_SMOOTHING_ON, record.checked);
    if (!pDX->m_bSaveAndValidate) {
        showValue(IDC_PMW_SMOOTHING, record.kind);
        showValue(IDC_PMW_SMOOTHING_WIDTH, record.width);
        EnableControl(IDC_PMW_SMOOTHING_WIDTH, record.kind != kSmoothingNone);
        return;
    }
    const int kind = chosenValue(IDC_PMW_SMOOTHING);
    const int width = chosenValue(IDC_PMW_SMOOTHING_WIDTH);
    // Kind and width must be both none or both set. Kind 1 with width 0 compares false with true
    // and is refused, and so is a width without a kind.
    if ((kind == kSmoothingNone) != (width == kSmoothingNone)) {
        MessageBox(Resources::string(IDS_PMW_SMOOTHING_HALF), Resources::string(IDS_PMW_SMOOTHING_CAPTION),
                   MB_ICONWARNING);
        // Names the width as the control at fault. Fail() ends the exchange by an exception, as in
        // MFC, so the record's kind and width below are replaced only by a matching pair.
        pDX->PrepareCtrl(IDC_PMW_SMOOTHING_WIDTH);
        pDX->Fail();
    }
    record.kind = kind;
    record.width = width;
}

void PMWizardPage1::OnSecondChannelChanged()
{
    CString second;
    GetDlgItemText(IDC_PMW_SECOND_CHANNEL, second);
    m_pSheet->m_seriesChannel2 = second;
    // Choosing the blank entry takes Next away again, since a series cannot go on without its
    // second channel.
    SetButtons(second.IsEmpty() ? 0 : PSWIZB_NEXT);
}

void PMWizardPage1::OnSmoothingChanged()
{
    const bool smooths = chosenValue(IDC_PMW_SMOOTHING) != kSmoothingNone;
    EnableControl(IDC_PMW_SMOOTHING_WIDTH, smooths);
    if (smooths)
        return;
    SmoothAndOffsetParams& record = m_pSheet->SmoothingRecord();
    // Choosing no smoothing clears the width along with the kind, in the record and on screen, so
    // the pair passes the check in DoDataExchange().
    record.kind = record.width = kSmoothingNone;
    showValue(IDC_PMW_SMOOTHING_WIDTH, kSmoothingNone);
}

void PMWizardPage1::OnSmoothingWidthChanged()
{
    const bool smooths = chosenValue(IDC_PMW_SMOOTHING_WIDTH) != kSmoothingNone;
    // A width of none also resets the kind and locks this list; choosing a kind again unlocks it
    // through OnSmoothingChanged().
    EnableControl(IDC_PMW_SMOOTHING_WIDTH, smooths);
    if (smooths)
        return;
    SmoothAndOffsetParams& record = m_pSheet->SmoothingRecord();
    record.kind = record.width = kSmoothingNone;
    showValue(IDC_PMW_SMOOTHING, kSmoothingNone);
}

BOOL PMWizardPage1::OnSetActive()
{
    if (m_pSheet == nullptr)
        return PMWizardPage::OnSetActive();
    CString caption = GetCaption();
    if (!Choosing())
        GetDlgItemText(IDC_PMW_SMOOTHING_CAPTION, caption);
    m_pSheet->ShowPageTitle(m_title, caption);
    const CComboBox* combo = comboOf(*this, IDC_PMW_SECOND_CHANNEL);
    const bool none = combo == nullptr || combo->GetCount() == 0;
    // A series still to be chosen has nothing to pair its channel with: the inputs are locked and
    // no wizard button is left, so the user can only close the wizard.
    if (ChannelForm() && none && Choosing()) {
        AfxMessageBox(IDS_PMW_NO_SECOND_CHANNEL, MB_OK);
        for (const int id : kChannelPageInputs)
            EnableControl(id, false);
        SetButtons(0);
    } else if (ChannelForm() && Choosing()) {
        // Next waits for a second channel, which selectSecondChannel() may already have set when
        // there was just one.
        SetButtons(m_pSheet->m_seriesChannel2.IsEmpty() ? 0 : PSWIZB_NEXT);
    } else {
        // The channel is fixed or does not apply here, so it can be seen but not changed.
        EnableControl(IDC_PMW_SECOND_CHANNEL, false);
        SetButtons(PSWIZB_NEXT);
    }
    // Goes straight to MPropertyPage, so activation work PMWizardPage may do is passed over here,
    // unlike on the path without a sheet.
    return MPropertyPage::OnSetActive();
}

LRESULT PMWizardPage1::OnWizardNext()
{
    // Runs DoDataExchange(); a refused smoothing pair makes it fail, and -1 keeps the page open.
    if (!UpdateData(TRUE))
        return -1;
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

// Makes no exchange of its own: the smoothing applied is what OnWizardNext() or the change
// handlers have put in the record.
BOOL PMWizardPage1::OnKillActive()
{
    if (m_pSheet != nullptr)
        m_pSheet->ApplySmoothing();
    return TRUE;
}
