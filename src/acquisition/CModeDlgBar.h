// The run-mode bar of the run-samples window: the run mode of the sample set running now, and the run
// and suitability modes the frame keeps for all systems ("RunSuitModes"). It fills its combo when the
// frame has logged on ("OnLogOn").
#pragma once

#include <base/data/FieldDef.h>
#include <base/ui/MDialogBar.h>

class CComboBox;
class SampleSetQueueEntry;

class CModeDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(CModeDlgBar)
public:
    static constexpr UINT kBarId = 59424;

    CModeDlgBar();

    using MDialogBar::Create;
    // Creates the bar on the frame's top edge with its caption; FALSE when it cannot.
    BOOL Create(CFrameWnd* frame);

    // Shows the run mode (fills the combo first when empty); left alone while the user is choosing.
    void SetRunMode(int runMode);
    // The suitability mode is not offered in this edition.
    void SetSuitabilityMode(int suitabilityMode);
    // The run mode shown (0 when none is) and the suitability mode (0 in this edition).
    void GetModes(int& runMode, int& suitabilityMode);

    // Follows the running queue entry (null: none): only its owner may change its run mode.
    void UpdateFromQueueEntry(const SampleSetQueueEntry* entry);

    // The message the frame sends when it has logged on.
    static UINT LogOnMessage();

protected:
    LRESULT OnLogOnMessage(WPARAM, LPARAM);
    // The user chose a run mode: it goes to the running set at once, with the project's comment and
    // sign-off rules.
    void OnRunModeChosen();
    void OnSuitabilityChosen();
    CComboBox* runModeCombo();

    FieldEnum m_runModeField;
    FieldEnum m_suitabilityField;
    bool m_entryPresent = false;
    CString m_entryText; // the running entry's comment, which a processing run mode may require

    DECLARE_MESSAGE_MAP()
};
