// The y scale of a live plot's properties: the autoscale, or fixed upper and lower limits. Curves of
// different units share no fixed scale: then the autoscale is on and cannot be switched off.
#pragma once

#include <views/MPreviewPage.h>

class PgScale : public MPreviewPage
{
public:
    // The spin buttons step the limits by this much.
    static constexpr double kLimitStep = 0.1;

    PgScale(DrawDef2D& def, int previewMode, bool autoscaleForced);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnLimitSpin(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void updateEnableStates();
    void step(int editId, int delta);

    bool m_autoscaleForced;
    bool m_initialised = false;
};
