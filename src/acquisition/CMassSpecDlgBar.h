// The mass-spectrometer bar of the run-samples window, docked on the right: the status record of the
// system's mass spectrometer (instrument type 19) in a field table, a row per reading, refreshed on
// every status. The document removes the bar when the system has no mass spectrometer.
#pragma once

#include <base/ui/MDialogBar.h>
#include <dialogs/FieldEditTable.h>
#include <model/data/acquisition/InstStatusRQL.h>

class SystemStatus;

class CMassSpecDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(CMassSpecDlgBar)
public:
    static constexpr UINT kBarId = 59429;

    using MDialogBar::Create;
    // Creates the bar on the frame with its template, style, id and caption, and sizes it to its table
    // once; FALSE when it cannot.
    BOOL Create(CFrameWnd* frame);

    // A status the system is busy in blanks every field; a status without the mass spectrometer leaves
    // the fields as they were. Only the value column repaints.
    void UpdateFromStatus(const SystemStatus& status);

    const InstStatusRQL& Record() const { return m_record; }
    FieldEditTable& Table() { return m_table; }

private:
    void fitToTable();

    InstStatusRQL m_record{InstStatusRQL::kMassSpecType}; // the table reads it: made first, gone last
    FieldEditTable m_table;
};
