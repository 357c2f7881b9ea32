// The parameters of library searches as a user edits them: for the UV spectra of PDA data the range,
// the hits kept, the least match, smoothing, derivative and measure; for mass spectra the range, the hits
// kept, the least match and whether the forward or the reverse match ranks. Each dialog edits the
// parameters it is given (the caller's copy); a range whose end does not lie above its start is refused.
#pragma once

#include <base/ui/FieldExchange.h>
#include <base/ui/MDialog.h>
#include <vector>
#include <model/data/SearchParam.h>

class SpectrumMatchParamDlg : public MDialog
{
public:
    // True: the searches of the review are made with these parameters from now on.
    bool Edit();

protected:
    SpectrumMatchParamDlg(UINT templateId, SearchParam& params, CWnd* parent);
    // The controls' values to the parameters and back; saving, a range end (control `rangeEnd`) not above
    // its start is refused under the caption.
    void exchange(CDataExchange* pDX, const FieldDefs& defs, const std::vector<IdMap>& map, int rangeEnd,
                  UINT caption);

    SearchParam& m_params;
};

class PDASpectrumMatchParamDlg : public SpectrumMatchParamDlg
{
public:
    PDASpectrumMatchParamDlg(SearchParam& params, CWnd* parent = nullptr);
    static const FieldDefs& GetFieldDefs();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class MSSpectrumMatchParamDlg : public SpectrumMatchParamDlg
{
public:
    MSSpectrumMatchParamDlg(SearchParam& params, CWnd* parent = nullptr);
    static const FieldDefs& GetFieldDefs();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
