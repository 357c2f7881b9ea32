/*
 * Shows a spectrum's facts and collects a name and description for its library copy. showSpectrum
 * fills the fixed texts once at the start; DoDataExchange moves the two editable fields both ways
 * and, on the way back, checks them before the copy takes them. OK and OnReplace both run that
 * check, OnReplace with m_replaceConfirmed set, so that a name already in the library is let
 * through. The library itself is only read here.
 */
#include "SpectrumAddToLibDlg.h"

#include <algorithm>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/Library.h>
#include <model/data/Spectrum.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/reviewlibraries_ids.h>
#include <review/spectra/ReviewLibraries.h>

BEGIN_MESSAGE_MAP(SpectrumAddToLibDlg, MDialog)
ON_BN_CLICKED(IDC_ADD_SPECTRUM_ALL, &SpectrumAddToLibDlg::OnReplace)
END_MESSAGE_MAP()

namespace {

// The longest description a library entry keeps.
constexpr int kAddSpectrumMaxDescription = 255;

} // namespace

SpectrumAddToLibDlg::SpectrumAddToLibDlg(Spectrum& copy, const Spectrum& listed, const Library& library,
                                         int slot, CWnd* parent)
    : MDialog(IDD_ADD_TO_LIBRARY, parent), m_copy(copy), m_listed(listed), m_library(library), m_slot(slot)
{
}

int SpectrumAddToLibDlg::Ask()
{
    return int(DoModal());
}

BOOL SpectrumAddToLibDlg::OnInitDialog()
{
    showSpectrum();
    return MDialog::OnInitDialog();
}

void SpectrumAddToLibDlg::showSpectrum()
{
    SetDlgItemText(IDC_ADD_SPECTRUM_NUMBER, Resources::format(IDS_ADD_SPECTRUM_NUMBER, m_slot + 1));
    SetDlgItemText(IDC_ADD_SPECTRUM_SOURCE, m_listed.description);
    SetDlgItemText(IDC_ADD_SPECTRUM_TIME,
                   m_copy.retentionTime == Spectrum::kNoTime
                       ? Resources::string(IDS_ADD_SPECTRUM_NO_TIME)
                       : Resources::format(IDS_ADD_SPECTRUM_TIME, m_copy.retentionTime));
    SetDlgItemText(IDC_ADD_SPECTRUM_LIBRARY, m_library.name);
    // Value pairs exist only up to the shorter array. Without any, the range and maximum controls
    // are not touched.
    const std::size_t n = std::min(m_copy.x.size(), m_copy.raw.size());
    if (n > 0) {
        // The first of equal maxima wins: raw values 2, 9, 9 give index 1.
        const std::size_t top = std::size_t(
            std::max_element(m_copy.raw.begin(), m_copy.raw.begin() + long(n)) - m_copy.raw.begin());
        if (m_copy.GetType() == Spectrum::kUV) {
            SetDlgItemText(IDC_ADD_SPECTRUM_RANGE_LABEL, Resources::string(IDS_ADD_SPECTRUM_UV_RANGE_LABEL));
            SetDlgItemText(
                IDC_ADD_SPECTRUM_RANGE,
                Resources::format(IDS_ADD_SPECTRUM_UV_RANGE, m_copy.x.front(), m_copy.x[n - 1], int(n)));
            SetDlgItemText(IDC_ADD_SPECTRUM_MAXIMUM_LABEL,
                           Resources::string(IDS_ADD_SPECTRUM_UV_MAXIMUM_LABEL));
            SetDlgItemText(IDC_ADD_SPECTRUM_MAXIMUM,
                           Resources::format(IDS_ADD_SPECTRUM_UV_MAXIMUM, m_copy.raw[top], m_copy.x[top]));
        } else {
            // Masses are cut to whole numbers, so 149.9 shows as 149.
            SetDlgItemText(IDC_ADD_SPECTRUM_RANGE_LABEL, Resources::string(IDS_ADD_SPECTRUM_MS_RANGE_LABEL));
            SetDlgItemText(
                IDC_ADD_SPECTRUM_RANGE,
                Resources::format(IDS_ADD_SPECTRUM_MS_RANGE, int(m_copy.x.front()), int(m_copy.x[n - 1])));
            SetDlgItemText(IDC_ADD_SPECTRUM_MAXIMUM_LABEL,
                           Resources::string(IDS_ADD_SPECTRUM_MS_MAXIMUM_LABEL));
            SetDlgItemText(IDC_ADD_SPECTRUM_MAXIMUM, Resources::format(IDS_ADD_SPECTRUM_MS_MAXIMUM,
                                                                       int(m_copy.x[top]), m_copy.raw[top]));
        }
    }
    CString status;
    // Both notes can appear, one after the other; with both switches set the status is empty.
    if (m_copy.switchA == 0)
        status = Resources::string(IDS_ADD_SPECTRUM_NOT_NORMALISED);
    if (m_copy.switchB == 0)
        status += Resources::string(IDS_ADD_SPECTRUM_NO_BASELINE);
    SetDlgItemText(IDC_ADD_SPECTRUM_STATUS, status);
}

void SpectrumAddToLibDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    // This runs in both directions, so the edit field already opens with a suggested name.
    if (m_copy.name.IsEmpty())
        m_copy.name = reviewlibraries::DefaultName(m_listed);
    // The input is held in locals: a failed check leaves through an exception, and m_copy must not
    // take half of the input.
    CString name = m_copy.name;
    CString description = m_copy.description;
    DDX_Text(pDX, IDC_ADD_SPECTRUM_NAME, name);
    DDV_MaxChars(pDX, name, Library::kMaxNameLength);
    DDX_Text(pDX, IDC_ADD_SPECTRUM_DESCRIPTION, description);
    DDV_MaxChars(pDX, description, kAddSpectrumMaxDescription);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Trimming comes before the lookup, so blanks around a name do not make it a new one. A name
    // of blanks only becomes the default name.
    name.Trim();
    if (name.IsEmpty())
        name = reviewlibraries::DefaultName(m_listed);
    if (!m_replaceConfirmed && m_library.FindByName(name) != nullptr) {
        CMessageBoxWnd box(Resources::format(IDS_ADD_SPECTRUM_NAME_TAKEN, name, m_library.name),
                           Resources::string(IDS_ADD_SPECTRUM_NAME_TAKEN_TITLE), MB_OK | MB_ICONEXCLAMATION,
                           0, this);
        box.DoModal();
        pDX->PrepareEditCtrl(IDC_ADD_SPECTRUM_NAME);
        // Fail throws, so the assignments below are skipped and the dialog stays open with the
        // focus on the name.
        pDX->Fail();
    }
    m_copy.name = name;
    m_copy.description = description;
}

void SpectrumAddToLibDlg::OnReplace()
{
    if (AfxMessageBox(IDS_ADD_SPECTRUM_ALL_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // DoDataExchange reads this flag during UpdateData, so it has to be set first.
    m_replaceConfirmed = true;
    if (UpdateData(TRUE))
        EndDialog(reviewlibraries::kAddAll);
    // The input may still have failed, for example on an overlong description, and a later OK must
    // then refuse a taken name as before.
    m_replaceConfirmed = false;
}
