/*
 * Turns the text of a combo box into channels of the current 3D data. The button, a picked entry
 * and Return all end in ApplyText, which either sends a command to the main window or parses the
 * text and makes one channel per item. A text that went through is stored in the document, and the
 * list is refilled from there. MS data and other 3D data have their own histories, keywords and
 * examples, so dataKind is asked before the list is filled or a text applied.
 */
#include "ExtractionBar.h"

#include "ExtractFrame.h"
#include "ReviewBarInput.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chan2DDerived.h>
#include <model/data/Chrom3DMS.h>
#include <resources/Resources.h>
#include <resources/review_ids.h>
#include <review/RvData.h>

IMPLEMENT_DYNAMIC(ExtractionBar, MDialogBar)

BEGIN_MESSAGE_MAP(ExtractionBar, MDialogBar)
ON_BN_CLICKED(IDC_EXTRACTION_APPLY, &ExtractionBar::OnApply)
ON_CBN_SELENDOK(IDC_EXTRACTION_TEXT, &ExtractionBar::OnPicked)
ON_CBN_DROPDOWN(IDC_EXTRACTION_TEXT, &ExtractionBar::OnDropDown)
END_MESSAGE_MAP()

namespace {

constexpr int kNoData = 0;
constexpr int kPdaData = 3;
constexpr int kMsData = 4;

} // namespace

ExtractionBar::ExtractionBar() = default;
ExtractionBar::~ExtractionBar() = default;

// Looked up at each call and null while the control does not exist, so callers test it.
CComboBox* ExtractionBar::combo() const
{
    return static_cast<CComboBox*>(GetDlgItem(IDC_EXTRACTION_TEXT));
}

int ExtractionBar::dataKind() const
{
    const RvData* entry = m_pDoc != nullptr ? m_pDoc->m_pCurrentEntry : nullptr;
    const Chrom3D* data = m_pDoc != nullptr ? m_pDoc->CurrentData3D() : nullptr;
    if (entry == nullptr || entry->m_pChrom == nullptr || data == nullptr)
        return kNoData;
    // Whatever is not Chrom3DMS counts as PDA data; there is no third kind of 3D data here.
    return dynamic_cast<const Chrom3DMS*>(data) != nullptr ? kMsData : kPdaData;
}

std::vector<CString> ExtractionBar::SplitItems(const CString& text)
{
    return channelformula::SplitList(text);
}

void ExtractionBar::FillList(const CString& select)
{
    CComboBox* box = combo();
    if (box == nullptr)
        return;
    // ResetContent empties the edit field along with the list, so the typed text has to be saved
    // first.
    const CString typed = box->GetWindowTextValue();
    box->ResetContent();
    const int kind = dataKind();
    if (kind == kNoData)
        return;
    const bool ms = kind == kMsData;
    box->AddString("");
    for (const CString& text : m_pDoc->ExtractHistory(ms))
        if (!text.IsEmpty())
            box->AddString(text);
    box->AddString(Resources::string(ms ? IDS_EXTRACT_TIC : IDS_EXTRACT_MAX_PLOT));
    box->AddString(Resources::string(ms ? IDS_EXTRACT_MS_EXAMPLE : IDS_EXTRACT_PDA_EXAMPLE));
    // When no entry matches, the field shows the requested text, or what the user had typed if
    // nothing was requested.
    if (box->SelectString(0, select) < 0)
        box->SetWindowText(select.IsEmpty() ? typed : select);
}

void ExtractionBar::ApplyText(const CString& given)
{
    const int kind = dataKind();
    if (m_pDoc == nullptr || m_pDoc->m_bBusy != 0 || kind == kNoData)
        return;
    CWnd* main = AfxGetMainWnd();
    auto* frame = dynamic_cast<ExtractFrame*>(GetParentFrame());
    CString text = given;
    text.TrimLeft();
    // Blank text passes the job to the main window's channel command and leaves without being
    // remembered.
    if (text.IsEmpty()) {
        if (main != nullptr)
            main->SendMessage(WM_COMMAND, ID_EXTRACT_CHANNEL);
        return;
    }
    const bool ms = kind == kMsData;
    if (text == Resources::string(ms ? IDS_EXTRACT_TIC : IDS_EXTRACT_MAX_PLOT)) {
        if (main != nullptr)
            main->SendMessage(WM_COMMAND, ID_MAX_PLOT_CHANNEL);
    } else {
        const std::vector<CString> items = SplitItems(text);
        // All items are parsed before the first channel is made, so if the second of three items
        // is not a formula, no channel appears at all.
        std::vector<std::vector<ChannelFormula>> formulas(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!Chan2DDerived::ParseFormula(items[i], formulas[i])) {
                AfxMessageBox(IDS_EXTRACT_NOT_A_FORMULA, MB_OK | MB_ICONEXCLAMATION);
                if (CComboBox* box = combo())
                    box->SetFocus();
                return;
            }
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::vector<ChannelFormula>& terms = formulas[i];
            // One term over a single point with factor 1.0 is a plain channel and goes through the
            // frame: start 254, end 254. A range such as 250 to 260, a factor of 2.0 or a second
            // term goes to the document as a formula.
            const bool single = terms.size() == 1 && terms[0].start == terms[0].end && terms[0].factor == 1.0;
            // A refused channel ends it: those made stay, the text is not remembered.
            CString formula = items[i];
            formula.Trim();
            const bool made = single ? frame != nullptr && frame->ExtractChannelAt(terms[0].start, m_pDoc)
                                     : m_pDoc->AddFormulaChannel(formula);
            if (!made)
                return;
        }
    }
    // Reached after the keyword or when each channel was made. The text is stored first because
    // FillList reads the history from the document.
    m_pDoc->RememberExtractText(ms, text);
    FillList(text);
}

void ExtractionBar::OnUpdateFromDocument(const RvData* entry)
{
    const RvData* current = m_pDoc != nullptr ? m_pDoc->m_pCurrentEntry : nullptr;
    if (GetSafeHwnd() == nullptr || current == nullptr || current->m_pChrom == nullptr)
        return;
    // Skipping the refill for the same data type also leaves alone whatever is being typed in the
    // box.
    if (entry != nullptr && entry->m_pChrom != nullptr &&
        entry->m_pChrom->dataType == current->m_pChrom->dataType)
        return;
    if (const int kind = dataKind(); kind != kNoData)
        FillList(m_pDoc->LastExtractText(kind == kMsData));
}

void ExtractionBar::OnApply()
{
    if (CComboBox* box = combo())
        ApplyText(box->GetWindowTextValue());
}

void ExtractionBar::OnPicked()
{
    CComboBox* box = combo();
    if (box == nullptr || box->GetCurSel() < 0)
        return;
    CString picked;
    // Taken from the list entry, since the edit field may not show the pick yet when this
    // notification comes.
    box->GetLBText(box->GetCurSel(), picked);
    ApplyText(picked);
}

void ExtractionBar::OnDropDown()
{
    if (m_pDoc != nullptr)
        FillList(m_pDoc->LastExtractText(dataKind() == kMsData));
}

BOOL ExtractionBar::PreTranslateMessage(MSG* pMsg)
{
    // The busy test comes before Return is looked at, so Return cannot start an extraction while
    // the review is busy.
    if (reviewbars::SwallowWhileBusy(m_pDoc, *pMsg))
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        OnApply();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}
