// The method editor document as other programs drive it: its visibility, the instrument method its
// instrument pane edits (by name, new, or by id) and the chromatographic system new methods are built for.
#pragma once

#include <framework/ui/automation/MethodEditorAutomation.h>

class InstrumentEditorDoc;

class InstrumentEditorAutomation : public automation::MethodEditorAutomation
{
public:
    explicit InstrumentEditorAutomation(InstrumentEditorDoc& document) : m_doc(document) {}

    bool Initialize(const CString& user, const CString& project, const CString& node,
                    const CString& system) override;
    bool Confirm(const CString& user, const CString& project) override;
    bool Lock(bool lock) override;
    std::int32_t GetFrameHandle() override;

    bool GetVisible() override;
    // TRUE restores the editor frame and then the main window, each brought to the front; FALSE minimises
    // both.
    void SetVisible(bool visible) override;
    // A name loads that instrument method; an empty name makes a new one. Always 1.
    std::int32_t EditMethod(const CString& name) override;
    void SelectSystem(const CString& system, const CString& node) override;
    // Loads the instrument method of that id. Always 0.
    std::int32_t EditMethodById(std::int32_t id) override;

private:
    InstrumentEditorDoc& m_doc;
};
