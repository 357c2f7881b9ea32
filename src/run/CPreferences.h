// The run preferences of the connected system (command 22953): printer, run time and value of new lines,
// default method names, dual-tower choices, pressure unit, plates and GC syringes. The dialog edits the
// record it is given in place; what OK means for the system is the document's.
#pragma once

#include <base/ui/MDialog.h>

class CDrummelinDoc;
class DrummelinPrefs;

class CPreferences : public MDialog
{
public:
    CPreferences(CDrummelinDoc* document, DrummelinPrefs& prefs, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChoosePrinter();
    void OnPlates();
    void OnGCSyringes();
    DECLARE_MESSAGE_MAP()

private:
    CDrummelinDoc* m_pDocument;
    DrummelinPrefs& m_prefs;
};
