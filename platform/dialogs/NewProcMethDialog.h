// The new-processing-method dialog of the method editor: the kind of method only. The editor has no
// chromatogram for the wizard to work on, so the wizard choice is off and cannot be made.
#pragma once

#include "NewMethodDialog.h"

class NewProcMethDialog : public NewMethodDialog
{
public:
    NewProcMethDialog(CWnd* parent, int processingType, int defaultDataProcType)
        : NewMethodDialog(parent, processingType, defaultDataProcType)
    {
        m_bNoChromatogram = true;
    }
};
