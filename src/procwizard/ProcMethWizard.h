// The processing-method wizard: builds a processing method, or walks through one, page by page on the
// review's current chromatogram. The integration pages show a preview of the chromatogram integrated
// with the method as it stands; the last page names the method, asks for the signature where the
// project wants one and stores it through the review document. Finish answers ID_WIZFINISH; Cancel
// leaves the review's entry as it was and the caller decides about the method.
#pragma once

#include "InhibitEvents.h"
#include "PMWizardBroadComponentsPage.h"
#include "PMWizardChannelPage.h"
#include "PMWizardComponentsPage.h"
#include "PMWizardDefaultAmountsPage.h"
#include "PMWizardFinishPages.h"
#include "PMWizardGpcPages.h"
#include "PMWizardIntegrationPages.h"
#include "PMWizardInternalStds.h"
#include "PMWizardLibraryPages.h"
#include "PMWizardPdaPages.h"
#include "PMWizardQuantitationPage.h"
#include "PMWizardSuitPages.h"
#include "WizardPeakRows.h"
#include "WizardSampleInfo.h"

#include <base/ui/MPropertySheet.h>
#include <memory>
#include <model/data/ProcMethParams.h>

class Chrom2D;
class Chrom3D;
class DrawDef2D;
class GrChrom;
class ProcMeth;
class Result;
class ReviewDoc;
class RvData;
struct SmoothAndOffsetParams;

class ProcMethWizard : public MPropertySheet
{
    DECLARE_DYNAMIC(ProcMethWizard)
public:
    // The wizard works on `method`, which stays the caller's. quiet: peaks named after their number are
    // named without asking whether they carry the channel.
    ProcMethWizard(ProcMeth* method, ReviewDoc* doc, bool keepCalibration, bool series, bool quiet);
    ~ProcMethWizard() override;

    // Whether the review's current entry holds a channel the wizard can preview on; tells why not.
    static bool CanRunOn(ReviewDoc* doc);

    // IDCANCEL at once when CanRunOn refuses; ID_WIZFINISH when a finish page stored the method.
    std::intptr_t DoModal() override;

    // ---- Services of the pages
    // Integrates the chromatogram into the preview with the parameters as they stand and shows the peaks
    // on the page's graphic. reset: peak width and threshold are found anew (outside the 3.0x-style
    // policy). Unset (automatic) values are found on the whole chromatogram; the values used are kept
    // (FoundPeakWidth, FoundThreshold).
    void PreviewIntegrate(GrChrom* graphic, bool reset);
    // Names the preview's peaks: by the method's components as processing names them (with the amounts
    // the components expect of this sample), then each peak still without a name after the next number
    // no component and no peak uses.
    void AutoNamePeaks();
    // The component pages' rows made anew from the preview's peaks; what was typed for a peak of the
    // same name stays, and a peak named after a component starts with that component's figures.
    void TakePeakRows();
    // Before the method is stored: the light-scattering parameters that were never set take the main ones
    // (project option 11).
    void CopyGpcParameterSets(ProcMeth* method);
    // The smoothing-and-offset set of the channel the wizard works on: the viscometer's, the light
    // scattering's or the method's own.
    SmoothAndOffsetParams& SmoothingRecord();
    // The chromatogram follows the smoothing-and-offset set: a smoothed or moved copy of the entry's
    // stored channel, the stored channel, or the entry's chromatogram itself. The entry keeps what it
    // shows; the copy is the wizard's. The previews show the new chromatogram, integrated again when
    // next shown. False when nothing changed.
    bool ApplySmoothing();
    // Every preview page that was shown points its plot at the sheet's chromatogram again.
    void RefreshPreviews();
    // The finish pages: outside the 3.0x-style policy the peak width and threshold the preview found
    // become the method's (the engine integrates with given values only, so none stays unset); the edited
    // parameters are written into the method.
    void WriteParametersForFinish();
    // The page's title "caption - chromatogram", made once, shown as the sheet's caption.
    void ShowPageTitle(CString& title, const CString& caption);

    bool IsTarnwick() const { return m_decoded.intAlgorithm != 0; }
    // The method is classic and the system policy asks for peak width and threshold picked by hand.
    bool Use30XPolicy() const;
    UINT FinishPageId() const;
    // Page 1 or 1a comes before the page the wizard starts on, so that page offers Back.
    bool HasFirstPage() const { return (m_bSeries && m_bFirstPass) || m_nGPCV != 0 || m_nLS != 0; }
    // The project judges system suitability: its pages come just before the finish page.
    static bool OffersSuitability();
    // Where a page goes when the pages after it are not wanted: past them to the suitability pages, or
    // to the finish page.
    UINT PastOptionalPagesId() const;
    // Where Back leads from the finish page: into the suitability pages as far as they were walked, or
    // past the spectral pages a PDA method skipped; 0 for the page before.
    UINT FinishBackTarget() const;
    // Where Back leads from the page a jump past unwanted pages reached (the first suitability page, or
    // the finish page without them): the page the jump left; 0 for the page before.
    UINT SkippedPagesBackTarget() const;
    // The value the preview used for the peak width and threshold (unset before the first preview).
    double FoundPeakWidth() const { return m_foundPeakWidth; }
    double FoundThreshold() const { return m_foundThreshold; }
    // The parameters' current peak width and threshold (classic or of the other detector).
    double& PeakWidth();
    double& Threshold();
    // The review's current entry, whose chromatogram the wizard works on.
    RvData* Entry() const;
    // The entry's sample is a broad standard (its GPC method names broad components on its peaks).
    bool IsBroadStandardSample() const;

    ProcMeth* m_pMethod;
    ReviewDoc* m_pDoc;
    Chrom2D* m_pChrom = nullptr;
    Chrom2D* m_pStartChrom = nullptr; // the entry's chromatogram when the wizard started
    // The smoothed or moved copy the wizard works on, or null while it works on the entry's channel.
    std::unique_ptr<Chrom2D> m_smoothedChrom;
    Chrom3D* m_pChrom3D = nullptr; // the entry's 3D data, or null
    const DrawDef2D* m_pChromDef = nullptr;
    std::unique_ptr<Result> m_pPreview;
    // The method's parameters as the pages edit them, and the set that integrating this entry uses.
    ProcMethParams m_decoded;
    IntParam* m_pParams = nullptr;
    TarnwickIntParam* m_pTarnwick = nullptr;
    CString m_chromName;
    CString m_saveComment;
    bool m_bKeepCalibration;
    bool m_bSeries;
    bool m_bEditing;          // the method is a stored one being changed
    bool m_bFirstPass = true; // cleared by the review for the later passes of a run
    bool m_bQuiet;
    // The wizard edits the viscometry or the light-scattering companion of the method.
    int m_nGPCV = 0;
    int m_nLS = 0;
    // Automatic names, and the components made from them, carry the channel.
    bool m_bAppendChannel;
    // The preview was integrated again since a page that lists its peaks last took them.
    bool m_bPreviewed = false;
    int m_nReintegrate;
    InhibitSpans m_inhibit;
    CPropertyPage* m_pStartPage = nullptr;
    // The two channels a series method measures on, as the pages chose them (empty while none).
    CString m_seriesChannel1;
    CString m_seriesChannel2;
    WizardPeakRows m_peakRows;
    WizardSampleInfo m_sampleInfo;

    PMWizardPage1 m_page1;
    PMWizardPage1a m_page1a;
    PMWizardPage2 m_page2;
    PMWizardPage3 m_page3;
    PMWizardPage4 m_page4;
    PMWizardPage4pt5 m_page4pt5;
    PMWizardPage5 m_page5;
    PMWizardPage6 m_page6;
    PMWizardPage7 m_page7;
    PMWizardPage8 m_page8;
    PMWizardInternalStds m_pageInternalStds;
    PMWizardPage9 m_page9;
    PMWizardPage10 m_page10;
    PMWizardPage11 m_page11;
    PMWizardPage12 m_page12;
    PMWizardPage13 m_page13;
    PMWizardPage14 m_page14;
    PMWizardPage15 m_page15;
    PMWizardPageSuit1 m_pageSuit1;
    PMWizardPageSuit2 m_pageSuit2;
    PMWizardPageND m_pageND;
    PMWizardPage16 m_page16;
    PMWizardPage16a m_page16a;

    // ---- Called by DoModal only; public for the tests of the page order
    void BuildPageList();
    void ChooseStartPage();
    // Decodes the method's parameters and finds the set this entry integrates with.
    void TakeParameters();
    // Whether the entry's result is the viscometry or the light-scattering companion of its family.
    void TakeCompanionFlags();

private:
    double m_foundPeakWidth;
    double m_foundThreshold;
    // The set's peak width and threshold before the pages changed them, for a preview that found none.
    double m_startPeakWidth = 0.0;
    double m_startThreshold = 0.0;
};
