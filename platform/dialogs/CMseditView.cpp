/*
 * Shows a method set in a form and writes the user's choices straight into the set its owner
 * holds. Each selection handler reads the chosen name, offers it to a virtual hook that may refuse
 * it, then changes the set and marks the form modified; a choice not taken is undone by filling
 * the drop-down from the set again. GPC and derived channels come from the set's instrument
 * method, which is fetched by name and cached. Code that changes the set from outside has to call
 * ShowMethodSet, since the controls hold copies of its names.
 */
#include "CMseditView.h"

#include "DerivedChannelDlg.h"
#include "GpcChannelSetTexts.h"
#include "SpectralChannels.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CListBox.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/InstMeth.h>
#include <model/data/InstSetupGPCV.h>
#include <model/data/InstSetupLS.h>
#include <model/data/MethSet.h>
#include <resources/Resources.h>
#include <resources/methodsets_ids.h>
#include <algorithm>
#include <optional>

IMPLEMENT_DYNCREATE(CMseditView, MFormView)

BEGIN_MESSAGE_MAP(CMseditView, MFormView)
ON_CBN_SELENDOK(IDC_MS_INSTRUMENT_METHOD, &CMseditView::OnSelEndOKInstrumentMethod)
ON_CBN_SELENDOK(IDC_MS_PROCESSING_METHOD, &CMseditView::OnSelEndOKProcessingMethod)
ON_LBN_SELCHANGE(IDC_MS_LINES, &CMseditView::OnLineChosen)
ON_CBN_SELENDOK(IDC_MS_LINE_METHOD, &CMseditView::OnSelEndOKLineMethod)
END_MESSAGE_MAP()

namespace {

// Fills a drop-down with the stored methods of a kind, and `current` when it is not stored (yet).
void fillMethods(CComboBox* combo, int kind, const CString& current)
{
    if (combo == nullptr)
        return;
    combo->ResetContent();
    std::vector<CString> names;
    Method::Names(kind, names);
    // A name that is not among the stored methods is put first, so that the form still shows what
    // the set refers to and FindStringExact below can select it.
    if (!current.IsEmpty() && std::find(names.begin(), names.end(), current) == names.end())
        names.insert(names.begin(), current);
    for (const CString& name : names)
        combo->AddString(name);
    combo->SetCurSel(current.IsEmpty() ? -1 : combo->FindStringExact(-1, current));
}

// The first viscometer and light-scattering setups of an instrument method that read as such.
struct MseditGpcDetectors
{
    std::optional<InstSetupGPCV> viscometer;
    std::optional<InstSetupLS> lightScattering;

    explicit MseditGpcDetectors(const InstMeth* method)
    {
        if (method != nullptr)
            for (const InstSetup& setup : method->setups) {
                // The first setup that converts wins; later detectors of the same kind are not
                // looked at.
                if (!viscometer)
                    viscometer = InstSetupGPCV::From(setup);
                if (!lightScattering)
                    lightScattering = InstSetupLS::From(setup);
            }
    }
    bool Any() const { return viscometer.has_value() || lightScattering.has_value(); }
    // The channel set they make, its derived channels into `derived`.
    GpcChannelSet Build(Chan2DDeriveds& derived) const
    {
        // A detector that was not found is passed as null, so a set can be built from one of the
        // two alone.
        return GpcChannelSet::Build(viscometer ? &*viscometer : nullptr,
                                    lightScattering ? &*lightScattering : nullptr, GpcChannelSetTexts(), derived);
    }
};

// A line of its own for a channel the set adds, processed with the set's default method.
void mseditAddLine(MethSet& set, const CString& channel)
{
    // A channel that already has a line keeps it, together with the method chosen there.
    const bool lined = std::any_of(set.lines.begin(), set.lines.end(),
                                   [&](const MethSetLine& line) { return line.channel == channel; });
    // The default's name is copied into the line, so choosing another default later does not
    // change this line.
    if (!lined)
        set.lines.push_back(MethSetLine{channel, set.defaultProcMethName});
}

} // namespace

CMseditView::CMseditView() : MFormView(IDD_METHOD_SET_FORM) {}
CMseditView::~CMseditView() = default;

void CMseditView::OnInitialUpdate()
{
    MFormView::OnInitialUpdate();
    ShowMethodSet();
}

void CMseditView::OnUpdate(CView*, uint32_t, CObject*)
{
    ShowMethodSet();
}

void CMseditView::SetEditedSet(MethSet* set)
{
    m_set = set;
    ShowMethodSet();
}

// Gives the selected entry, or an empty string when nothing is selected or the control is missing.
CString CMseditView::choice(UINT comboId) const
{
    const auto* combo = dynamic_cast<const CComboBox*>(GetDlgItem(comboId));
    CString text;
    if (combo != nullptr && combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    return text;
}

void CMseditView::ShowMethodSet()
{
    // SetEditedSet may be called before the window exists; OnInitialUpdate then shows the set.
    if (m_hWnd == nullptr)
        return;
    const MethSet* set = GetMethodSet();
    if (CWnd* name = GetDlgItem(IDC_MS_NAME))
        name->SetWindowText(set != nullptr ? set->GetName() : CString());
    OnUpdateInstrumentDropdown();
    OnUpdateProcessingDropdown();
    showLines();
}

void CMseditView::OnUpdateInstrumentDropdown()
{
    const MethSet* set = GetMethodSet();
    fillMethods(dynamic_cast<CComboBox*>(GetDlgItem(IDC_MS_INSTRUMENT_METHOD)), Method::kInstrumentMethod,
                set != nullptr ? set->instMethName : CString());
}

void CMseditView::OnUpdateProcessingDropdown()
{
    const MethSet* set = GetMethodSet();
    fillMethods(dynamic_cast<CComboBox*>(GetDlgItem(IDC_MS_PROCESSING_METHOD)), Method::kProcessingMethod,
                set != nullptr ? set->defaultProcMethName : CString());
}

int CMseditView::chosenLine() const
{
    const auto* lines = dynamic_cast<const CListBox*>(GetDlgItem(IDC_MS_LINES));
    const MethSet* set = GetMethodSet();
    const int line = lines != nullptr ? lines->GetCurSel() : -1;
    // The row is checked against the set as well as the list, because the set may have lost lines
    // since the list was filled. Callers can index set->lines with any result that is not -1.
    return set != nullptr && line >= 0 && line < int(set->lines.size()) ? line : -1;
}

void CMseditView::showLines()
{
    auto* lines = dynamic_cast<CListBox*>(GetDlgItem(IDC_MS_LINES));
    if (lines == nullptr)
        return;
    // Read before ResetContent, which drops the selection.
    const int chosen = lines->GetCurSel();
    lines->ResetContent();
    const MethSet* set = GetMethodSet();
    if (set != nullptr)
        for (const MethSetLine& line : set->lines)
            lines->AddString(Resources::format(IDS_MS_LINE, line.channel, line.procMethName));
    // Keeps the selection near its old row: no selection (-1) becomes row 0, and row 4 of a list
    // that now has 3 rows becomes row 2.
    if (lines->GetCount() > 0)
        lines->SetCurSel(std::clamp(chosen, 0, lines->GetCount() - 1));
    // SetCurSel sends no selection message, so the drop-down of the line's method is brought up to
    // date by hand.
    OnLineChosen();
}

void CMseditView::OnLineChosen()
{
    const MethSet* set = GetMethodSet();
    const int line = chosenLine();
    auto* method = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MS_LINE_METHOD));
    // A line of 0 or more implies a set, as chosenLine answers -1 without one; that is why `set`
    // is not tested here.
    fillMethods(method, Method::kProcessingMethod,
                line >= 0 ? set->lines[std::size_t(line)].procMethName : CString());
    if (method != nullptr)
        method->EnableWindow(line >= 0 ? TRUE : FALSE);
}

// The base form accepts every choice; a derived form overrides this to refuse one or to react
// before the set changes.
bool CMseditView::InstrumentMethodChosen(const CString&)
{
    return true;
}

bool CMseditView::LineMethodChosen(int, const CString&)
{
    return true;
}

void CMseditView::OnSelEndOKInstrumentMethod()
{
    MethSet* set = GetMethodSet();
    const CString name = choice(IDC_MS_INSTRUMENT_METHOD);
    // The hook comes last, so it is asked only about a real change. Any failed condition puts the
    // set's own name back into the drop-down.
    if (set == nullptr || name == set->instMethName || !InstrumentMethodChosen(name)) {
        OnUpdateInstrumentDropdown();
        return;
    }
    // The cached instrument method needs no reset here: SetsInstrumentMethod sees the new name at
    // its next call.
    set->instMethName = name;
    SetModified(true);
}

void CMseditView::OnSelEndOKProcessingMethod()
{
    MethSet* set = GetMethodSet();
    const CString name = choice(IDC_MS_PROCESSING_METHOD);
    // Line -1 tells the hook that the default is meant, not a line of the list.
    if (set == nullptr || name == set->defaultProcMethName || !LineMethodChosen(-1, name)) {
        OnUpdateProcessingDropdown();
        return;
    }
    set->defaultProcMethName = name;
    SetModified(true);
}

void CMseditView::OnSelEndOKLineMethod()
{
    MethSet* set = GetMethodSet();
    const int line = chosenLine();
    const CString name = choice(IDC_MS_LINE_METHOD);
    // `line` has to be tested before it is used as an index; the order of these conditions
    // matters.
    if (set == nullptr || line < 0 || name == set->lines[std::size_t(line)].procMethName ||
        !LineMethodChosen(line, name)) {
        OnLineChosen();
        return;
    }
    set->lines[std::size_t(line)].procMethName = name;
    SetModified(true);
    // The list rows contain the method's name, so they are built again.
    showLines();
}

const InstMeth* CMseditView::SetsInstrumentMethod()
{
    const MethSet* set = GetMethodSet();
    if (set == nullptr || set->instMethName.IsEmpty())
        return nullptr;
    // Fetched once per name: the commands' update handlers ask at every idle moment.
    if (m_fetchedName != set->instMethName) {
        // The name is noted before the fetch, so a method that cannot be read is remembered as
        // null and not fetched again until the set names another one.
        m_fetchedName = set->instMethName;
        std::unique_ptr<Method> stored = Method::FetchPoly(set->instMethName, Method::kInstrumentMethod);
        // Ownership moves only if the cast works: m_fetchedMethod then takes the object and
        // `stored` lets go of it. Otherwise `stored` still owns the object and deletes it.
        m_fetchedMethod.reset(dynamic_cast<InstMeth*>(stored.get()));
        if (m_fetchedMethod != nullptr)
            stored.release();
    }
    return m_fetchedMethod.get();
}

bool CMseditView::OnCreateDerivedChannel()
{
    MethSet* set = GetMethodSet();
    if (set == nullptr)
        return false;
    const InstMeth* method = SetsInstrumentMethod();
    // No instrument method and a method without spectral channels both end in an empty list, and
    // so in the same message.
    std::vector<SpectralChannel> sources = method != nullptr ? SpectralChannelsOf(*method) : std::vector<SpectralChannel>();
    if (sources.empty()) {
        AfxMessageBox(IDS_DERIVED_CHANNEL_NO_SOURCE, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    DerivedChannelDlg dialog(this, std::move(sources), *set);
    if (dialog.DoModal() != IDOK)
        return false;
    set->UpdateDerivedChans(dialog.Channel(), true, nullptr);
    SetModified(true);
    ShowMethodSet();
    return true;
}

bool CMseditView::OnUpdateNewGpc()
{
    const MethSet* set = GetMethodSet();
    // Without a set the detectors are built from null and Any is false, so `set` is not used below
    // when it is null.
    const MseditGpcDetectors detectors(set != nullptr ? SetsInstrumentMethod() : nullptr);
    if (!detectors.Any())
        return false;
    // Needed only as an argument for Build; the set is built here just to learn its name, and
    // nothing is stored.
    Chan2DDeriveds derived;
    return set->gpcChannelSets.Find(detectors.Build(derived).name) == nullptr;
}

bool CMseditView::OnCreateGPCChannel()
{
    MethSet* set = GetMethodSet();
    // This also covers a missing set, for which OnUpdateNewGpc answers false, so `set` can be used
    // from here on.
    if (!OnUpdateNewGpc())
        return false;
    Chan2DDeriveds derived;
    const GpcChannelSet built = MseditGpcDetectors(SetsInstrumentMethod()).Build(derived);
    // A derived channel of the same name, left from an earlier channel set, takes the detectors' settings.
    for (const ClonePtr<Chan2DDerived>& channel : derived)
        set->UpdateDerivedChans(*channel, false, nullptr);
    set->gpcChannelSets.push_back(built);
    // Added after the derived channels and the channel set, so the new line names a channel the
    // method set already contains.
    mseditAddLine(*set, built.name);
    SetModified(true);
    ShowMethodSet();
    return true;
}
