// The blend dialog of the review window: how the shown spectra look (scaling, smoothing, derivative,
// baseline for PDA; the threshold for MS) and one arithmetic operation with factors and an optional
// second spectrum. The smoothing settings follow each other as the user changes one.
#pragma once

#include "BlendSpectraData.h"

#include <base/ui/MDialog.h>

class Spectra;

class BlendSpectraDlg : public MDialog
{
public:
    // dataKind: 3 PDA data, 4 MS data, 0 none.
    BlendSpectraDlg(BlendSpectraData& data, int dataKind, const Spectra& spectra, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFilterTypeChanged();
    void OnFilterWidthChanged();
    void OnDerivativeChanged();
    DECLARE_MESSAGE_MAP()

private:
    // Saves the controls, lets the rule change the settings, and shows them again.
    template <class Rule> void follow(Rule rule);

    BlendSpectraData& m_data;
    int m_dataKind;
    const Spectra& m_spectra;
};
