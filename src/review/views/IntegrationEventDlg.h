// The integration event dialogs of the chromatogram's popup menu (template 23341): the type, the start,
// for a kind that switches something on its end, and for a kind that sets a parameter its value, with the
// choice whether the chromatogram shows the events. OK is refused, on the faulty field, until the
// method's events with this one in place pass the method's event check.
#pragma once

#include "IntegrationEventEdit.h"

#include <base/ui/MDialog.h>
#include <model/data/IntParam.h>

class IntegrationEventDlg : public MDialog
{
public:
    // `index`: the event of `params` edited, -1 for a new one (`edit` holds its start).
    IntegrationEventDlg(CWnd* parent, const IntParam& params, int index, const IntegrationEventEdit& edit,
                        bool showEvents, UINT title);
    ~IntegrationEventDlg() override;

    // What OK took.
    IntegrationEventEdit edit;
    bool showEvents;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnTypeChanged();
    DECLARE_MESSAGE_MAP()

private:
    // The end and value fields serve only the kinds that have them.
    void enableFields(int kind);

    IntParam m_params;
    int m_index;
    UINT m_title;
};

// Adds an event at the clicked time.
class AddIntegrationEventDlg : public IntegrationEventDlg
{
public:
    AddIntegrationEventDlg(CWnd* parent, const IntParam& params, double time, bool showEvents);
};

// Changes event `index` of the method.
class ModIntegrationEventDlg : public IntegrationEventDlg
{
public:
    ModIntegrationEventDlg(CWnd* parent, const IntParam& params, int index, bool showEvents);
};
