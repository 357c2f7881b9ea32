// One injection on the connected system without a sample set: a window that stays open beside any
// window, holding a single sample-set line (sample name, function, method set, vial, volume, run time). It
// checks the line, signs off as the project demands, leaves baseline monitoring and hands the line to the
// system; it can move the vial on after each injection and stay open for the next one. Each acquisition
// bar keeps at most one; the entries are remembered per project.
#pragma once

#include <base/data/FieldDefs.h>
#include <base/data/Password.h>
#include <base/ui/MDialog.h>
#include <model/data/PlateLayouts.h>
#include <model/data/PlatePosition.h>
#include <model/data/SampleSetLine.h>
#include <model/data/SampleSetLineRules.h>

class SysObjSignOff;

class CDrummelinDoc;
class CExpressDlgBar;

class SingleInjectDlg : public MDialog
{
public:
    static constexpr const char* kPrefName = "KestrawnSingleInjectPrefs";

    // Made with new and shown at once; the window deletes the object when it is destroyed.
    SingleInjectDlg(CDrummelinDoc* document, CExpressDlgBar* bar);

    // The bar's status feed: the entries are locked while the system reports nothing.
    void UpdateFromStatus();
    // Whether Inject may be pressed now.
    bool InjectAllowed() const;

    SampleSetLine& Line() { return m_line; }
    // Selects a method set (with its volume rules) and leaves the other entries as they are.
    void ChooseMethodSet(const CString& name);

    void OnInject();
    void OnCancel() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;

    void OnFunctionChosen();
    void OnMethodSetChosen();
    void OnMethodSetDropDown();
    void OnReasonChosen();
    void OnFieldOptions();
    void OnNewMethodSet();
    void OnVialSpin(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // The volume limit or fixed volume of the method set's instrument, shown in the volume edit.
    void applyMethodSetVolume(const CString& methodSetName);
    void enableFields();
    // The line starts acquiring no sooner than its run ends.
    bool runTimeNotAfterDataStart() const;
    // Whether the system's GC injector can inject the volume from the line's tower; always without one.
    bool gcVolumeValid(double volume) const;
    // The volumes it can, as the refusal lists them.
    CString gcValidVolumes() const;
    void fillMethodSets();
    // A position over the system's plates; the first and the last vial there.
    PlatePosition position() const;
    PlatePosition lastVial() const;
    void showVial(const PlatePosition& position);
    bool signOff(SysObjSignOff& signOff);
    // False when the injection was not sent (or started); the command then stops.
    bool inject(SysObjSignOff& signOff);
    void advanceVial();
    void restorePrefs();
    void storePrefs();
    CExpressDlgBar* bar() const;
    bool isBarsDialog() const;

    CDrummelinDoc* m_document;
    CWnd::Guard m_barWindow; // the bar may go with its frame first
    CExpressDlgBar* m_bar;
    SampleSetLine m_line{SampleSetLine::kInjectSamples};
    FieldDefs m_fields;
    PlateLayouts m_plateLayouts;
    GCSyringeInfo m_gcSyringes; // the sample table's, as the last Inject found them
    int m_fieldsLocked = 0;
    int m_volumeFixed = 0;
    Password m_password;
    CString m_comment;
    CString m_signOffComment; // the reason the sign-off gave, for the injection's audit record
    CString m_firstVial;
    int m_failedSignOffs = 0;
    double m_defaultMaxVolume = 0.0;
    bool m_loadDefaultVolume = true; // the frame's default volume enters on opening only
    bool m_commentShown = false;
};
