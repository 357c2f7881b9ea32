// Asks about one shown spectrum before it joins a spectral library: shows where it came from (its time,
// its range and maximum, how it is stored) and takes the name and description it gets there. OK refuses
// a name the library holds already; "Replace and Add All", once the user agrees, replaces that library
// spectrum and adds the remaining shown spectra without asking.
#pragma once

#include <base/ui/MDialog.h>

class Library;
class Spectrum;

class SpectrumAddToLibDlg : public MDialog
{
public:
    // `copy` takes the name and description; `listed` is the review's spectrum it was made from; `slot`
    // the library's place on the Library menu (0-based).
    SpectrumAddToLibDlg(Spectrum& copy, const Spectrum& listed, const Library& library, int slot,
                        CWnd* parent = nullptr);

    // IDOK, IDCANCEL, or the add-all answer of the review's libraries.
    int Ask();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnReplace();
    DECLARE_MESSAGE_MAP()

private:
    void showSpectrum();

    Spectrum& m_copy;
    const Spectrum& m_listed;
    const Library& m_library;
    int m_slot;
    bool m_replaceConfirmed = false;
};
