/*
 * Adds traces, taken from the PDA and MS data of the current entry, to the mass analysis plot.
 * Refresh fills the type and channel lists from the document. Extract turns the type, value and
 * channel texts into a Chan2DDerived, and addTrace checks it, computes the trace and puts it in
 * the plot. An accepted trace adds a line to the value box's history, which ApplyHistoryEntry
 * turns back into inputs. While the document is busy the lists cannot be filled, so
 * m_refreshPending puts that off until a later input update.
 */
#include "MSAExtractionBar.h"

#include "MassAnalysisData.h"
#include "MassAnalysisFrame.h"
#include "MassAnalysisPlotView.h"

#include <cstdlib>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chan2DDerived.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3D.h>
#include <resources/Resources.h>
#include <resources/massanalysis_ids.h>
#include <resources/review_ids.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <review/views/ReviewBarInput.h>
#include <views/GrChrom.h>
#include <views/MassAnalysisDrawable.h>

IMPLEMENT_DYNAMIC(MSAExtractionBar, MDialogBar)

namespace {

constexpr UINT kSetValueMessage = WM_USER + 13;

// The whole text as a number; false when anything but blanks follows it ("12x").
bool wholeNumber(const CString& text, double& value)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return false;
    const QByteArray bytes = trimmed.toQString().toUtf8();
    char* end = nullptr;
    // The value is written even when the result is false: "12x" leaves 12 in it, with end at the
    // x, so the result must be looked at first. Exponents pass, so "1e3" gives 1000.
    value = std::strtod(bytes.constData(), &end);
    return end != bytes.constData() && *end == '\0';
}

} // namespace

BEGIN_MESSAGE_MAP(MSAExtractionBar, MDialogBar)
ON_BN_CLICKED(IDC_MSA_EXTRACT, &MSAExtractionBar::OnExtract)
ON_BN_CLICKED(IDC_MSA_REMOVE_ALL, &MSAExtractionBar::OnRemoveAll)
ON_CBN_SELENDOK(IDC_MSA_TYPE, &MSAExtractionBar::OnTypeSelected)
ON_CBN_SELENDOK(IDC_MSA_VALUE, &MSAExtractionBar::OnHistorySelected)
ON_MESSAGE(kSetValueMessage, &MSAExtractionBar::OnSetValue)
END_MESSAGE_MAP()

MSAExtractionBar::MSAExtractionBar() = default;
MSAExtractionBar::~MSAExtractionBar() = default;

BOOL MSAExtractionBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id)
{
    if (!MDialogBar::Create(parent, templateId, style, id))
        return FALSE;
    // These inputs start disabled and wait for the update handlers to enable them.
    for (UINT control : {UINT(IDC_MSA_VALUE), UINT(IDC_MSA_CHANNEL), UINT(IDC_MSA_EXTRACT)})
        if (CWnd* window = GetDlgItem(control))
            window->EnableWindow(FALSE);
    return TRUE;
}

CComboBox* MSAExtractionBar::combo(UINT id) const
{
    // The cast is unchecked, so the id must belong to a combo box. A control that does not exist
    // gives null, which the callers test for.
    return static_cast<CComboBox*>(GetDlgItem(id));
}

// Reads the selected list line. No selection gives an empty text, just as the blank first line
// does, and both mean that no type is chosen.
CString MSAExtractionBar::TypeText() const
{
    CComboBox* box = combo(IDC_MSA_TYPE);
    CString text;
    if (box != nullptr && box->GetCurSel() >= 0)
        box->GetLBText(box->GetCurSel(), text);
    return text;
}

CString MSAExtractionBar::ValueText() const
{
    CComboBox* box = combo(IDC_MSA_VALUE);
    return box != nullptr ? box->GetWindowTextValue() : CString();
}

CString MSAExtractionBar::ChannelText() const
{
    CComboBox* box = combo(IDC_MSA_CHANNEL);
    return box != nullptr ? box->GetWindowTextValue() : CString();
}

MassAnalysisDrawable* MSAExtractionBar::drawable() const
{
    auto* frame = dynamic_cast<MassAnalysisFrame*>(GetParentFrame());
    MassAnalysisPlotView* plot = frame != nullptr ? frame->PlotView() : nullptr;
    return plot != nullptr ? plot->Drawable() : nullptr;
}

void MSAExtractionBar::repaintPlot() const
{
    auto* frame = dynamic_cast<MassAnalysisFrame*>(GetParentFrame());
    if (MassAnalysisPlotView* plot = frame != nullptr ? frame->PlotView() : nullptr)
        plot->Redraw();
}

// Asking has a side effect: a busy document counts as having no data, but the request is
// remembered in m_refreshPending, and OnUpdateInput fills the lists once the document is free.
bool MSAExtractionBar::HasExtractableData()
{
    if (m_pDoc == nullptr)
        return false;
    if (m_pDoc->m_bBusy != 0) {
        m_refreshPending = true;
        return false;
    }
    RvData* main = m_pDoc->m_pCurrentEntry != nullptr ? massanalysis::MainEntry(*m_pDoc) : nullptr;
    return main != nullptr && (massanalysis::DataOf(*m_pDoc, main) != nullptr ||
                               !massanalysis::MsSources(*m_pDoc, main).empty());
}

bool MSAExtractionBar::IsInputComplete() const
{
    const CString type = TypeText();
    if (type.IsEmpty())
        return false;
    // The whole range takes its limits and its channel from the data, so neither field has to be
    // filled in.
    if (type == Resources::string(IDS_MSA_TYPE_PDA_RANGE))
        return true;
    return !ValueText().IsEmpty() && !ChannelText().IsEmpty();
}

void MSAExtractionBar::Refresh()
{
    CComboBox* types = combo(IDC_MSA_TYPE);
    if (types == nullptr)
        return;
    // The lists and both name vectors are emptied before the data is asked for. With no data or a
    // busy document only the blank type remains, and IsInputComplete then refuses.
    types->ResetContent();
    m_pdaNames.clear();
    m_msNames.clear();
    if (HasExtractableData()) {
        const RvData* main = massanalysis::MainEntry(*m_pDoc);
        if (const Chrom3D* own = massanalysis::DataOf(*m_pDoc, main);
            own != nullptr && own->dataType == ChromDB::kPDA)
            m_pdaNames.push_back(own->channel);
        // Sub-results of several MS channels offer each channel.
        for (const Chrom3D* source : massanalysis::MsSources(*m_pDoc, main))
            m_msNames.push_back(source->channel);
    }
    const bool pda = !m_pdaNames.empty();
    const bool ms = !m_msNames.empty();
    types->AddString("");
    if (ms) {
        types->AddString(Resources::string(IDS_MSA_TYPE_MS_MASS));
        types->AddString(Resources::string(IDS_MSA_TYPE_MS_FORMULA));
    }
    if (pda) {
        types->AddString(Resources::string(IDS_MSA_TYPE_PDA_WAVELENGTH));
        types->AddString(Resources::string(IDS_MSA_TYPE_PDA_FORMULA));
        types->AddString(Resources::string(IDS_MSA_TYPE_PDA_RANGE));
    }
    types->SetCurSel(0);
    // The blank type is selected, so the channels of both detectors are listed until a type
    // narrows them down.
    fillChannels(true, true);
}

void MSAExtractionBar::fillChannels(bool pda, bool ms)
{
    CComboBox* channels = combo(IDC_MSA_CHANNEL);
    if (channels == nullptr)
        return;
    channels->ResetContent();
    if (pda)
        for (const CString& name : m_pdaNames)
            channels->AddString(name);
    if (ms)
        for (const CString& name : m_msNames)
            channels->AddString(name);
    // With one channel of the kind there is nothing to choose.
    if (channels->GetCount() == 1)
        channels->SetCurSel(0);
}

void MSAExtractionBar::selectType(const CString& label)
{
    // Only a full match of the label counts. If the list lacks it, as when the entry has no data
    // of that detector, the selection stays as it was.
    if (CComboBox* types = combo(IDC_MSA_TYPE); types != nullptr && types->FindStringExact(-1, label) >= 0)
        types->SetCurSel(types->FindStringExact(-1, label));
}

void MSAExtractionBar::OnTypeSelected()
{
    const CString type = TypeText();
    // The old value is dropped, since a number entered as a mass would make no sense as a
    // wavelength or a formula.
    if (CComboBox* value = combo(IDC_MSA_VALUE)) {
        value->SetCurSel(-1);
        value->SetWindowText("");
    }
    if (type.IsEmpty()) {
        fillChannels(true, true);
        return;
    }
    // The detector is read from the label itself: a label that begins with the PDA word means PDA,
    // and one without it at the start means MS.
    const bool pda = type.Find(Resources::string(IDS_MSA_PDA_WORD)) == 0;
    fillChannels(pda, !pda);
}

void MSAExtractionBar::OnHistorySelected()
{
    CComboBox* value = combo(IDC_MSA_VALUE);
    if (value == nullptr || value->GetCurSel() < 0)
        return;
    CString entry;
    value->GetLBText(value->GetCurSel(), entry);
    ApplyHistoryEntry(entry);
}

// Sets type, channel and value from a history line without extracting anything. The value is the
// text after the first '@', or the whole line if there is none. A line ending in "@ 254.5" gives
// "254.5", a whole number, so the type is wavelength or mass. With "@ 254-300" the number stops at
// the minus sign, so the type is a formula.
void MSAExtractionBar::ApplyHistoryEntry(const CString& entry)
{
    if (entry == Resources::string(IDS_MSA_HISTORY_RANGE)) {
        selectType(Resources::string(IDS_MSA_TYPE_PDA_RANGE));
        fillChannels(true, false);
        // An empty string is posted to clear the value box, because the whole range needs no
        // value.
        PostMessage(kSetValueMessage, 0, reinterpret_cast<LPARAM>(new CString()));
        return;
    }
    const bool pda = entry.Find(Resources::string(IDS_MSA_PDA_WORD)) >= 0;
    const int at = entry.Find('@');
    CString text = at >= 0 ? entry.Mid(at + 1) : entry;
    text.Trim();
    // Selecting a type from code sends no CBN_SELENDOK, so OnTypeSelected does not run and the
    // channels are filled here. This must come before the search for the line's channel below.
    fillChannels(pda, !pda);
    if (CComboBox* channels = combo(IDC_MSA_CHANNEL))
        for (const CString& name : pda ? m_pdaNames : m_msNames)
            if (entry.Find(name) >= 0 && channels->FindStringExact(-1, name) >= 0) {
                channels->SetCurSel(channels->FindStringExact(-1, name));
                break;
            }
    if (text.IsEmpty())
        return;
    double number = 0.0;
    const bool single = wholeNumber(text, number);
    if (pda)
        selectType(Resources::string(single ? IDS_MSA_TYPE_PDA_WAVELENGTH : IDS_MSA_TYPE_PDA_FORMULA));
    else
        selectType(Resources::string(single ? IDS_MSA_TYPE_MS_MASS : IDS_MSA_TYPE_MS_FORMULA));
    // The combo shows the picked entry once it is done with it; the value alone replaces it then.
    PostMessage(kSetValueMessage, 0, reinterpret_cast<LPARAM>(new CString(text)));
}

LRESULT MSAExtractionBar::OnSetValue(WPARAM, LPARAM lParam)
{
    // The message hands over a heap string that this handler owns. The unique_ptr frees it even
    // when the value box does not exist.
    std::unique_ptr<CString> text(reinterpret_cast<CString*>(lParam));
    if (CComboBox* value = combo(IDC_MSA_VALUE); value != nullptr && text != nullptr)
        value->SetWindowText(*text);
    return 1;
}

std::vector<CString> MSAExtractionBar::History() const
{
    std::vector<CString> entries;
    if (CComboBox* value = combo(IDC_MSA_VALUE))
        for (int i = 0; i < value->GetCount(); ++i) {
            CString entry;
            value->GetLBText(i, entry);
            entries.push_back(entry);
        }
    return entries;
}

// Builds the line that ApplyHistoryEntry later reads back, so the two must agree on the range
// label, the PDA word and the '@'. Lines that differ only in case count as the same and are not
// added twice.
void MSAExtractionBar::addHistoryEntry(int detector, const CString& value, const CString& channel)
{
    CComboBox* box = combo(IDC_MSA_VALUE);
    if (box == nullptr)
        return;
    CString entry;
    if (detector == kPda && value == Resources::string(IDS_MSA_TYPE_PDA_RANGE))
        entry = Resources::string(IDS_MSA_HISTORY_RANGE);
    else
        entry =
            Resources::format(detector == kPda ? IDS_MSA_HISTORY_PDA : IDS_MSA_HISTORY_MS, channel, value);
    for (const CString& known : History())
        if (known.CompareNoCase(entry) == 0)
            return;
    box->AddString(entry);
}

bool MSAExtractionBar::traceLimitReached() const
{
    const MassAnalysisDrawable* plot = drawable();
    // Without a plot the limit counts as not reached; addTrace then refuses by itself.
    if (plot == nullptr || plot->GetUserXICCount() < MassAnalysisDrawable::kMaxUserTraces)
        return false;
    AfxMessageBox(Resources::format(IDS_MSA_TOO_MANY_TRACES, MassAnalysisDrawable::kMaxUserTraces),
                  MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// Finds the data a trace is computed from. An empty channel accepts the first MS source, or the
// entry's own data if it is PDA. Null means that no source fits.
Chrom3D* MSAExtractionBar::sourceFor(int detector, const CString& channel) const
{
    if (m_pDoc == nullptr || m_pDoc->m_pCurrentEntry == nullptr)
        return nullptr;
    const RvData* main = massanalysis::MainEntry(*m_pDoc);
    // The channel must be named exactly: a near name may be another detector's data.
    const auto named = [&channel](Chrom3D* data) { return channel.IsEmpty() || data->channel == channel; };
    if (detector == kMs) {
        for (Chrom3D* source : massanalysis::MsSources(*m_pDoc, main))
            if (named(source))
                return source;
        return nullptr;
    }
    Chrom3D* data = massanalysis::DataOf(*m_pDoc, main);
    return data != nullptr && data->dataType == ChromDB::kPDA && named(data) ? data : nullptr;
}

// The checks run from cheap to costly: range, duplicate, then the computation. Each of the three
// tells the user why it refused, while a missing plot or a graphic the plot does not take gives
// false without a message. The plot is redrawn only after success.
bool MSAExtractionBar::addTrace(Chan2DDerived& definition, Chrom3D& source)
{
    MassAnalysisDrawable* plot = drawable();
    if (plot == nullptr)
        return false;
    definition.name = definition.description;
    if (definition.kind != Chan2DDerived::kWholeRange &&
        Chrom2DDerived::TestForValidRange(&source, definition) == 1) {
        AfxMessageBox(IDS_DERIVED_CHANNEL_OUT_OF_RANGE, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The same description is the same trace; one description inside a longer one is another trace.
    if (plot->HasUserXIC(definition.description)) {
        AfxMessageBox(IDS_MSA_TRACE_SHOWN, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    std::unique_ptr<Chrom2DDerived> trace = massanalysis::ComputeTrace(source, definition);
    if (trace == nullptr) {
        AfxMessageBox(IDS_DERIVED_CHANNEL_OUT_OF_RANGE, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (plot->AddUserXIC(massanalysis::TraceGraphic(*trace, definition.description), source.id) == nullptr)
        return false;
    repaintPlot();
    return true;
}

bool MSAExtractionBar::extractValue(int detector, double value, Chrom3D& source, const CString& valueText)
{
    Chan2DDerived definition;
    definition.kind = Chan2DDerived::kSingle;
    definition.sourceType = detector;
    definition.value = value;
    definition.firstChannel = source.channel;
    definition.timeOffset = source.timeOffset;
    // The description also serves as the trace's identity in addTrace, so it names both channel
    // and value; the same mass from two channels makes two traces.
    definition.description = Resources::format(detector == kPda ? IDS_MSA_DESC_WAVELENGTH : IDS_MSA_DESC_MASS,
                                               source.channel, value);
    if (!addTrace(definition, source))
        return false;
    // Recorded only after the trace was accepted, so refused values do not get into the history.
    addHistoryEntry(detector, valueText, source.channel);
    return true;
}

bool MSAExtractionBar::extractFormulas(int detector, const CString& text, const CString& channel)
{
    const std::vector<CString> items = channelformula::SplitList(text);
    // The terms are not used further. This pass only checks that each item parses, so one bad item
    // stops the whole list before a trace has been added.
    std::vector<ChannelFormula> terms;
    for (const CString& item : items)
        if (!Chan2DDerived::ParseFormula(item, terms)) {
            AfxMessageBox(IDS_EXTRACT_NOT_A_FORMULA, MB_OK | MB_ICONEXCLAMATION);
            if (CWnd* value = GetDlgItem(IDC_MSA_VALUE))
                value->SetFocus();
            return false;
        }
    // True as soon as one trace was added. If the second of three items is already shown, the
    // first keeps its trace, the third is not tried and the result is true.
    bool any = false;
    for (const CString& item : items) {
        Chrom3D* source = sourceFor(detector, channel);
        if (source == nullptr)
            return any;
        Chan2DDerived definition;
        definition.kind = Chan2DDerived::kFormula;
        definition.sourceType = detector;
        definition.formula = item;
        definition.firstChannel = source->channel;
        definition.timeOffset = source->timeOffset;
        definition.description = Resources::format(
            detector == kPda ? IDS_MSA_DESC_PDA_FORMULA : IDS_MSA_DESC_MS_FORMULA, source->channel, item);
        // A refused item ends the list: those before it keep their traces.
        if (!addTrace(definition, *source))
            return any;
        addHistoryEntry(detector, item, source->channel);
        any = true;
    }
    return any;
}

bool MSAExtractionBar::extractWholeRange()
{
    Chrom3D* source = sourceFor(kPda, CString());
    if (source == nullptr)
        return false;
    Chan2DDerived definition;
    definition.kind = Chan2DDerived::kWholeRange;
    definition.sourceType = kPda;
    // The range runs from the first wavelength of the data to the last one on its axis, and both
    // ends appear in the description.
    definition.value = source->wavelengthStart;
    definition.rangeEnd = source->AxisLast();
    definition.timeOffset = source->timeOffset;
    definition.description =
        Resources::format(IDS_MSA_DESC_RANGE, source->channel, definition.value, definition.rangeEnd);
    if (!addTrace(definition, *source))
        return false;
    addHistoryEntry(kPda, Resources::string(IDS_MSA_TYPE_PDA_RANGE), CString());
    return true;
}

bool MSAExtractionBar::Extract(const CString& type, const CString& value, const CString& channel)
{
    if (m_pDoc == nullptr)
        return false;
    const bool range = type == Resources::string(IDS_MSA_TYPE_PDA_RANGE);
    const bool wavelength = type == Resources::string(IDS_MSA_TYPE_PDA_WAVELENGTH);
    const bool mass = type == Resources::string(IDS_MSA_TYPE_MS_MASS);
    const bool pdaFormula = type == Resources::string(IDS_MSA_TYPE_PDA_FORMULA);
    const bool msFormula = type == Resources::string(IDS_MSA_TYPE_MS_FORMULA);
    // The type is tested before the limit, so a blank or unknown type ends here without the
    // message box about too many traces.
    if (!(range || wavelength || mass || pdaFormula || msFormula) || traceLimitReached())
        return false;
    if (range)
        return extractWholeRange();
    if (pdaFormula || msFormula)
        return extractFormulas(pdaFormula ? kPda : kMs, value, channel);
    // The whole text is the number: pasted or typed, "12x" is no mass.
    double number = 0.0;
    if (!wholeNumber(value, number)) {
        AfxMessageBox(IDS_EXTRACT_NOT_A_FORMULA, MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* field = GetDlgItem(IDC_MSA_VALUE))
            field->SetFocus();
        return false;
    }
    // Range and formulas have returned above, so what is not a wavelength here is a mass.
    const int detector = wavelength ? kPda : kMs;
    Chrom3D* source = sourceFor(detector, channel);
    if (source == nullptr)
        return false;
    CString text = value;
    text.Trim();
    return extractValue(detector, number, *source, text);
}

bool MSAExtractionBar::ExtractWavelengthAt(double wavelength)
{
    if (traceLimitReached())
        return false;
    Chrom3D* source = sourceFor(kPda, CString());
    CString text;
    // The rounded text is meant for the history only; the trace uses the full number. For 254.126
    // the trace is computed at 254.126 and the history shows 254.13.
    text.Format("%.2f", wavelength);
    return source != nullptr && extractValue(kPda, wavelength, *source, text);
}

bool MSAExtractionBar::ExtractMassAt(double mass, quint32 msDataId)
{
    if (traceLimitReached() || m_pDoc == nullptr || m_pDoc->m_pCurrentEntry == nullptr)
        return false;
    Chrom3D* source = nullptr;
    for (Chrom3D* candidate : massanalysis::MsSources(*m_pDoc, massanalysis::MainEntry(*m_pDoc)))
        if (msDataId == 0 || candidate->id == msDataId) {
            source = candidate;
            break;
        }
    CString text;
    text.Format("%.2f", mass);
    return source != nullptr && extractValue(kMs, mass, *source, text);
}

void MSAExtractionBar::OnExtract()
{
    // The command does nothing while the button is disabled, so the state set by OnUpdateExtract
    // also holds for a command that arrives by another way than a click.
    if (CWnd* button = GetDlgItem(IDC_MSA_EXTRACT); button != nullptr && !button->IsWindowEnabled())
        return;
    Extract(TypeText(), ValueText(), ChannelText());
}

void MSAExtractionBar::OnRemoveAll()
{
    if (MassAnalysisDrawable* plot = drawable()) {
        plot->DeleteAllXIC();
        repaintPlot();
    }
}

BOOL MSAExtractionBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr)
        return FALSE;
    // This test comes first, so that Enter cannot start an extraction while the document is busy.
    if (reviewbars::SwallowWhileBusy(m_pDoc, *pMsg))
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        // Enter is consumed even when the input is incomplete, so it does not reach the base
        // class's own key handling.
        if (HasExtractableData() && IsInputComplete())
            Extract(TypeText(), ValueText(), ChannelText());
        return TRUE;
    }
    return MDialogBar::PreTranslateMessage(pMsg);
}

void MSAExtractionBar::OnUpdateInput(CCmdUI* ui)
{
    const bool enabled = HasExtractableData();
    ui->Enable(enabled);
    if (enabled && m_refreshPending) {
        // Cleared before the call, because Refresh asks HasExtractableData, which sets the flag
        // again if the document has become busy.
        m_refreshPending = false;
        Refresh();
    }
}

void MSAExtractionBar::OnUpdateExtract(CCmdUI* ui)
{
    ui->Enable(HasExtractableData() && IsInputComplete());
}

void MSAExtractionBar::OnUpdateRemoveAll(CCmdUI* ui)
{
    const MassAnalysisDrawable* plot = drawable();
    // Counts the plot's traces through GetXICCount, not the user trace count that the limit is
    // checked against.
    ui->Enable(plot != nullptr && plot->GetXICCount() > 0);
}
