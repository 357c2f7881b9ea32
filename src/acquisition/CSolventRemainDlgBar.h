// The solvent bar of the run-samples window: how much solvent the running set, all the work on the
// system, and the sample set being edited will use, one of them charted at a time. The system's status
// gives the first two, the sample table the third.
#pragma once

#include <base/ui/MDialogBar.h>
#include <map>
#include <model/data/acquisition/SolventRequired.h>

class CSolventDisplay;
class SystemStatus;

class CSolventRemainDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(CSolventRemainDlgBar)
public:
    static constexpr UINT kBarId = 59431;

    using MDialogBar::Create;
    // Creates the bar on the frame with its template, style, id and caption, its chart hidden; FALSE
    // when it cannot.
    BOOL Create(CFrameWnd* frame);

    // The running set's estimate (S3 + S2) and all the work's (S3 + S2 + S1) from the status; nothing
    // without a status.
    void UpdateFromStatus(const SystemStatus* status);
    // The estimate of the sample set being edited.
    void SetSolventRequired(const SolventRequired& estimate);

    // The estimate under its text id (CSolventDisplay::kEstimateIds); an empty one for any other.
    const SolventRequired& Estimate(UINT textId) const;
    CSolventDisplay* Display() const;

private:
    // Replaces an estimate and charts it again when the chart shows it (`orFirst`: or shows none yet).
    void replace(UINT textId, const SolventRequired& estimate, bool orFirst);

    std::map<UINT, SolventRequired> m_estimates;
};
