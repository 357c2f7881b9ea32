// The wizard's first page: in the first pass of a series, the second channel the method measures
// components on (PMWizardPage1); for the viscometer or light-scattering companion of a method, only the
// channel's smoothing and offset (PMWizardPage1a). Both take the smoothing and offset of the channel the
// wizard works on; leaving the page with other values replaces the sheet's chromatogram by a smoothed
// or moved copy, and the previews follow.
#pragma once

#include "PMWizardPage.h"

#include <base/data/FieldDef.h>
#include <vector>

class ReviewDoc;
class RvData;

class PMWizardPage1 : public PMWizardPage
{
    DECLARE_DYNAMIC(PMWizardPage1)
public:
    PMWizardPage1();
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT OnWizardNext() override;
    void OnSecondChannelChanged();
    void OnSmoothingChanged();
    void OnSmoothingWidthChanged();

    // The channels of the entry's injection a series may measure its second channel on: the injection's
    // other 2D channels, the channels of the result's sub-results, then the method set's derived
    // channels computed from one of them or from the injection's PDA or MS data. Without the result's
    // own channel, each name once.
    static std::vector<CString> SecondChannelCandidates(const ReviewDoc& doc, const RvData& entry);

    // The page asks for the second channel of a series (else only for smoothing and offset).
    bool ChannelForm() const;
    // The second channel is chosen here: a new method's first pass on a main result.
    bool Choosing() const;

protected:
    explicit PMWizardPage1(UINT templateId);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    void fillSecondChannel();
    // Selects the sheet's second channel, or the one channel there is; the buttons it allows.
    DWORD selectSecondChannel();
    void fillSmoothingCombos();
    // The smoothing kind or width a combo shows (0 none).
    int chosenValue(int comboId) const;
    void showValue(int comboId, int value);

    std::vector<CString> m_candidates;
    FieldDef m_offsetDef;
};

class PMWizardPage1a : public PMWizardPage1
{
    DECLARE_DYNAMIC(PMWizardPage1a)
public:
    PMWizardPage1a();
};
