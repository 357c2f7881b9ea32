// The mass-spectrometer bar of the run-samples window, docked on the right: the status record of the
// system's mass spectrometer (instrument type 19), refreshed on every status. The document removes the
// bar when the system has no mass spectrometer.
#pragma once

#include <base/ui/MDialogBar.h>
#include <model/data/acquisition/InstStatusRQL.h>

class SystemStatus;
class ValueWin;

class CMassSpecDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(CMassSpecDlgBar)
public:
    static constexpr UINT kBarId = 59429;

    using MDialogBar::Create;
    // Creates the bar on the frame with its template, style, id and caption; FALSE when it cannot.
    BOOL Create(CFrameWnd* frame);

    // A status the system is busy in blanks every field; a status without the mass spectrometer leaves
    // the fields as they were.
    void UpdateFromStatus(const SystemStatus& status);

    const InstStatusRQL& Record() const { return m_record; }
    ValueWin* Panel() const;

private:
    InstStatusRQL m_record{InstStatusRQL::kMassSpecType};
};
