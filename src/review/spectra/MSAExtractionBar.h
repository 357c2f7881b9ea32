// The extraction bar of the mass-analysis window: an extraction type (a single mass or wavelength, a
// formula list, the whole wavelength range), a value and a channel become extracted traces of the main
// entry's PDA or MS data in the traces' plot. What was extracted is remembered in the value's list as
// "… @value", so that picking it again sets the type and the value.
#pragma once

#include <QtGlobal>
#include <base/ui/MDialogBar.h>
#include <vector>

class CCmdUI;
class CComboBox;
class Chan2DDerived;
class Chrom3D;
class MassAnalysisDrawable;
class ReviewDoc;

class MSAExtractionBar : public MDialogBar
{
    DECLARE_DYNAMIC(MSAExtractionBar)
public:
    enum Detector
    {
        kPda = 1,
        kMs = 2
    };

    MSAExtractionBar();
    ~MSAExtractionBar() override;

    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id) override;
    void SetDocument(ReviewDoc* doc) { m_pDoc = doc; }
    // The types the main entry's data allow and their channels anew.
    void Refresh();
    bool HasExtractableData();
    bool IsInputComplete() const;

    // Extracts by the type's label; false when nothing was extracted (the user was told why, or no data).
    bool Extract(const CString& type, const CString& value, const CString& channel);
    bool ExtractWavelengthAt(double wavelength);
    // The mass of the MS data with that id (0: the first MS data of the main entry).
    bool ExtractMassAt(double mass, quint32 msDataId);
    // The texts of the three controls.
    CString TypeText() const;
    CString ValueText() const;
    CString ChannelText() const;
    // A remembered entry picked: its type and channel are chosen and the field shows its value.
    void ApplyHistoryEntry(const CString& entry);
    std::vector<CString> History() const;
    const std::vector<CString>& PdaNames() const { return m_pdaNames; }
    const std::vector<CString>& MsNames() const { return m_msNames; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Update handlers the frame routes to the bar's controls.
    void OnUpdateInput(CCmdUI* ui);
    void OnUpdateExtract(CCmdUI* ui);
    void OnUpdateRemoveAll(CCmdUI* ui);

protected:
    void OnExtract();
    void OnRemoveAll();
    void OnTypeSelected();
    void OnHistorySelected();
    LRESULT OnSetValue(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CComboBox* combo(UINT id) const;
    MassAnalysisDrawable* drawable() const;
    void repaintPlot() const;
    bool traceLimitReached() const;
    // The source of a single value or formula of a type on a channel; null without a match.
    Chrom3D* sourceFor(int detector, const CString& channel) const;
    // Checks a definition against the data and the traces shown, then adds its trace; false when refused.
    bool addTrace(Chan2DDerived& definition, Chrom3D& source);
    bool extractValue(int detector, double value, Chrom3D& source, const CString& valueText);
    bool extractFormulas(int detector, const CString& text, const CString& channel);
    bool extractWholeRange();
    void addHistoryEntry(int detector, const CString& value, const CString& channel);
    void fillChannels(bool pda, bool ms);
    void selectType(const CString& label);

    ReviewDoc* m_pDoc = nullptr;
    std::vector<CString> m_pdaNames;
    std::vector<CString> m_msNames;
    bool m_refreshPending = false;
};
