// Merivane's application object. Started by a person, it logs on and opens a new instrument method for a
// system the person chooses. Started by another program (/Automation), it shows nothing and makes its
// document only when the caller asks the class factory for it; it ends once the caller's lease is gone
// and no frame of it shows.
#pragma once

#include <model/ui/MWinApp.h>

class CSingleDocTemplate;

class InstrumentEditorApp : public MWinApp
{
public:
    InstrumentEditorApp();

    BOOL InitInstance() override;

protected:
    void OnAppAbout();
    DECLARE_MESSAGE_MAP()

private:
    CSingleDocTemplate* m_editorTemplate = nullptr;
};
