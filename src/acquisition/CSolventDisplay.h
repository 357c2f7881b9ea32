// The solvent chart of the solvent bar: one red bar per solvent line and reservoir on a scale from 0
// to a round maximum, and a list that chooses which estimate it charts. Templates name it by the
// control class "CSolventDisplay"; it stays hidden until it is first given an estimate.
#pragma once

#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CWnd.h>
#include <memory>
#include <model/data/acquisition/SolventRequired.h>
#include <model/data/acquisition/SolventScale.h>
#include <resources/acquisition_ids.h>

class CDC;

class CSolventDisplay : public CWnd
{
    DECLARE_DYNAMIC(CSolventDisplay)
public:
    static constexpr const char* kClassName = "CSolventDisplay";
    static constexpr UINT kComboId = 100;
    // The estimates the list offers, in its order: the running set, all the work, the edited set.
    static constexpr UINT kEstimateIds[3] = {IDS_SOLVENT_RUNNING_SET, IDS_SOLVENT_ALL_WORK,
                                             IDS_SOLVENT_EDITED_SET};

    // Makes templates' "CSolventDisplay" controls displays; once, before the first such template is made.
    static void Register();

    // Charts the estimate on a scale that fits its largest amount; the first call shows the display
    // with the running set chosen.
    void ShowRequired(const SolventRequired& estimate);

    // The text id of the estimate the list shows, 0 while it has none.
    UINT ChosenEstimate() const;
    const SolventScale& Scale() const { return m_scale; }
    const SolventRequired& Shown() const { return m_shown; }

protected:
    void OnPaint();
    void OnEstimateChosen();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    void layout();
    void paintScale(CDC& dc, int& baseLine) const;
    void paintBars(CDC& dc, int baseLine) const;

    CRect m_frame;
    CRect m_chart;
    CRect m_comboRect;
    SolventScale m_scale;
    SolventRequired m_shown;
    std::unique_ptr<CComboBox> m_combo;
    bool m_selfDeleting = false;
};
