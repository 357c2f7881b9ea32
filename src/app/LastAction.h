// The last thing the user started on the instrument, per project, so that one command can start it again.
// Stored as the project's "KestrawnDoLastPrefs" record (owner: the project's schema).
#pragma once

#include <framework/core/CObject.h>
#include <framework/core/CString.h>

class LastAction : public CObject
{
    DECLARE_SERIAL(LastAction)
public:
    enum Kind
    {
        None = 1,
        SingleInjection = 2,
        RunSampleSetMethod = 3,
        RunWizard = 4
    };
    static constexpr const char* RecordName = "KestrawnDoLastPrefs";

    // Kinds 1 and 2 take no name; kinds 3 and 4 only a real one (not empty, not the unsaved default).
    // Anything else leaves the action as it was.
    // Starts the action again: the active bar's single injection, the named method opened and run, or
    // the wizard for the named method set. Whatever checks the user's rights does so itself.
    virtual void Execute();
    virtual void Set(int kind, const char* name);
    CString GetDescription() const;

    // Through the current context's project; without one nothing happens.
    void Store();
    void Load();
    void Serialize(CArchive& ar) override;

    int GetKind() const { return m_kind; }
    const CString& GetName() const { return m_name; }

private:
    int m_kind = None;
    CString m_name;
};
