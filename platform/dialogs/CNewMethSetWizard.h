// A new method set for the connected system, made in three steps: the instrument method it acquires
// with (only those the system can run), the processing method of each channel that method acquires, and
// the name it is stored under. Finish stores it as the first version of a new method set and ends the
// wizard with ID_WIZFINISH; the stored set is then NewMethodSet().
#pragma once

#include "NewMethSetPages.h"

#include <base/ui/MPropertySheet.h>
#include <cstdint>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/acquisition/MethodCompatibility.h>
#include <vector>

class CNewMethSetWizard : public MPropertySheet
{
    DECLARE_DYNAMIC(CNewMethSetWizard)
public:
    // `methods`: the method types the connected system accepts; the wizard keeps its own copy.
    CNewMethSetWizard(CWnd* parent, const FilteredMethods& methods);

    std::intptr_t DoModal() override;

    // The names of the stored instrument methods the system can run, sorted.
    std::vector<CString> RunnableInstrumentMethods() const;
    // Chooses the instrument method; its channels become the set's lines, each left to the default
    // processing method until one is chosen for it. False when it cannot be read.
    bool ChooseInstrumentMethod(const CString& name);

    MethSet& NewMethodSet() { return m_set; }
    const MethSet& NewMethodSet() const { return m_set; }

    // Stores the set under `name` for the current user; a refusal is told and answers false.
    bool Store(const CString& name);

private:
    FilteredMethods m_methods;
    MethSet m_set;
    NewMethSetInstrumentPage m_instrumentPage;
    NewMethSetProcessingPage m_processingPage;
    NewMethSetNamePage m_namePage;
};
