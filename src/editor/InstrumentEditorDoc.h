// Merivane's document: the one instrument method the program edits, and the object other programs drive
// the program through ("InstrumentEditor": Visible, EditMethod, SelectSystem, EditMethodById, FakeModal).
// Kestrawn's method editor has a document of the same name and interface; no program holds both.
#pragma once

#include <cstdint>
#include <framework/ui/automation/MethodEditorAutomation.h>
#include <memory>
#include <methods/editor/InstrumentEditorHost.h>
#include <model/ui/MDocument.h>

class ChromSysConfig;
class StandaloneEditorView;

class InstrumentEditorDoc : public MDocument,
                            public InstrumentEditorHost,
                            public automation::StandaloneEditorAutomation
{
    DECLARE_DYNCREATE(InstrumentEditorDoc)
public:
    InstrumentEditorDoc();
    ~InstrumentEditorDoc() override;

    BOOL OnNewDocument() override;
    void OnLogOn() override;
    void OnCloseDocument() override;
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;

    // Set by commands that change the method, cleared by opening and storing.
    bool IsMethodModified() const { return m_modified; }
    void SetMethodModified(bool modified) { m_modified = modified; }
    // A method opened by its id is stored with its lock kept.
    bool IsLockedMethod() const { return m_locked; }
    void SetLockedMethod(bool locked) { m_locked = locked; }
    bool MayStoreMethodSets() const { return m_mayStoreSets; }
    // The system chosen by SelectSystem or the chooser becomes the one new methods are built for.
    void SetSystemConfiguration(std::unique_ptr<ChromSysConfig> configuration);
    StandaloneEditorView* EditorView() const;

    // InstrumentEditorHost
    const ChromSysConfig* EditorSystemConfiguration() const override;
    bool MayStoreInstrumentMethods() const override { return m_mayStore; }
    void InstrumentMethodStored(const InstMeth& method, bool asNew) override;
    void InstrumentsChanged(const InstMeth& method) override;

    // automation::StandaloneEditorAutomation
    bool GetVisible() override;
    // TRUE shows the frame restored and in front; FALSE minimises it.
    void SetVisible(bool visible) override;
    // A name opens that method (modified 0); none starts a new one (modified 1). Always 1.
    std::int32_t EditMethod(const CString& name) override;
    void SelectSystem(const CString& system, const CString& node) override;
    // Opens the method of that id, to be stored with its lock kept. Always 0.
    std::int32_t EditMethodById(std::int32_t id) override;
    // The frame loses its minimise and maximise boxes, as a dialog of its caller would.
    void FakeModal(bool on) override;
    bool Initialize(const CString& user, const CString& project, const CString& node,
                    const CString& system) override;
    bool Confirm(const CString& user, const CString& project) override;
    bool Lock(bool lock) override;
    std::int32_t GetFrameHandle() override;

protected:
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnSaveAsMethodSet();
    DECLARE_MESSAGE_MAP()

private:
    bool m_mayStore = false;
    bool m_mayStoreSets = false;
    bool m_modified = false;
    bool m_locked = false;
    std::unique_ptr<ChromSysConfig> m_configuration;
    std::uint32_t m_rotCookie = 0;
};
