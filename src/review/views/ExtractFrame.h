// The review window: the review document's main child frame, always maximised and never moved or sized
// by the user. It registers itself with the application while it exists, lends the document its
// navigator bar, carries the review's bars, and holds the review's views in nested splitters whose
// panes keep their share of the window. Objects dropped on its views from the project window load into
// review.
#pragma once

#include "ExtractionBar.h"
#include "IntegrationBar.h"
#include "TreeDBar.h"

#include <acquisition/CExpressDlgBar.h>
#include <base/data/Ids.h>
#include <base/ui/MToolBar.h>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <framework/ui/windows/CSplitterWnd.h>
#include <memory>
#include <review/ReviewDropTarget.h>
#include <vector>
#include <views/MAnnotateBar.h>

class COleDataObject;
class ReviewDoc;

// Posted by the frame to itself once a drop was accepted: the dropped ids load after the drag ended.
inline constexpr UINT WM_LOAD_DROPPED_IDS = WM_USER + 11;

class ExtractFrame : public CMDIChildWnd, public ReviewDropSink
{
    DECLARE_DYNCREATE(ExtractFrame)
public:
    // Makes the channel of the current 3D data at one wavelength or mass (the contour view, the extraction
    // bar and the spectrum table call it); `doc` null means the program's review. False when nothing was
    // made.
    bool ExtractChannelAt(double value, ReviewDoc* doc);
    // A spectrum marker and its spectrum at a time as the plots show it (the contour and chromatogram
    // views' menus); false when none was made.
    bool ExtractSpectrumAt(double time);
    // The window ids of the tool bars; each also names its caption.
    static constexpr UINT kReviewToolBarId = 21290;
    static constexpr UINT kPatternToolBarId = 21540;
    static constexpr UINT k3DToolBarId = 21292;
    static constexpr UINT kDisplayToolBarId = 21296;
    static constexpr UINT kSpectralIndexToolBarId = 21302;

    ExtractFrame();
    ~ExtractFrame() override;

    // ---- Panes
    // Makes the splitters and views for the project's layout, then the integration bar. Once only;
    // false when a pane or the integration bar could not be made.
    BOOL CreatePanes(ReviewDoc* doc);
    bool ArePanesCreated() const { return m_bPanesCreated != 0; }
    // Whether the panes were made in the spectral layout (the spectrum column beside the chromatograms).
    bool IsSpectralLayout() const { return m_bSpectralLayout; }
    CSplitterWnd& GetOuterSplitter() { return m_wndOuterSplitter; }
    CSplitterWnd& GetLeftSplitter() { return m_wndLeftSplitter; }
    CSplitterWnd& GetRightSplitter() { return m_wndRightSplitter; }

    // ---- Bars
    // Shows, hides and docks the bars for what is loaded.
    void ArrangeBars();
    // Hides, empties and disables the bars the project's options leave out.
    void ApplyProjectOptionsToBars();
    TreeDBar* GetNavigatorBar() { return &m_wndNavigator; }
    CExpressDlgBar& GetExpressBar() { return m_wndExpressBar; }
    MAnnotateBar& GetAnnotateBar() { return m_wndAnnotateBar; }
    IntegrationBar& GetIntegrationBar() { return m_wndIntegrationBar; }
    ExtractionBar& GetExtractionBar() { return m_wndExtractionBar; }
    MToolBar& GetReviewToolBar() { return m_wndToolBar; }
    MToolBar& GetPatternToolBar() { return m_wndPatternBar; }
    MToolBar& Get3DToolBar() { return m_wnd3DBar; }
    MToolBar& GetDisplayToolBar() { return m_wndDisplayBar; }
    MToolBar& GetSpectralIndexToolBar() { return m_wndSpectralIndexBar; }
    // Whether the spectral-index tab shows, with its menu in the menu bar and its tool bar.
    bool IsSpectralIndexMenuInserted() const { return m_bSpectralIndexMenu; }

    // ---- Pane sizes kept per user ("ReviewSplitters"), with where the tool bars are and which show
    void StoreSplitterPrefs();
    // Applies the kept sizes when they belong to the layout the window has; 1 when applied, else 0.
    // The tool bars take their kept places first, as far as the project's options and the data allow.
    BOOL LoadSplitterPrefs();

    // ---- Drops
    // Whether a drag carrying `data` may drop here: the review is idle and the data is a readable id
    // list of the current project.
    BOOL CanAcceptDrop(COleDataObject* data) const override;
    // Keeps the dropped ids and has them loaded once the drag ended; 0 when the drop is refused.
    BOOL AcceptDroppedIds(COleDataObject* data) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    // The panes are made once the document logged on, when the project's options are known.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // While the document is busy the wait cursor stays up around each command; every command is routed
    // once, and the handlers themselves refuse to act while busy.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnSize(UINT nType, int cx, int cy) override;
    // The document may go with the frame's last view: it lets go of the navigator while both still exist.
    void OnDestroy() override;
    // The user can neither move nor size the review window: every sizing or caption hit is a border.
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnLoadDroppedIds(WPARAM wParam, LPARAM lParam);
    // A window made before the document logged on (review started by another program) makes its panes
    // now and gives their views their first update.
    LRESULT OnDocumentLoggedOn(WPARAM wParam, LPARAM lParam);
    // The window in front lends the review-side windows its annotation bar.
    LRESULT OnMDIActivate(WPARAM wParam, LPARAM lParam);
    // A tab window of the frame shows another tab: the spectral-index tab brings its menu and tool bar,
    // the others take them away.
    LRESULT OnTabChanged(WPARAM wParam, LPARAM lParam);

    // Show or hide one bar; enabled while idle for a bar the project has.
    BOOL OnToggleBar(UINT nID);
    void OnUpdateToggleBar(CCmdUI* pCmdUI);

    // Layout commands: the chromatograms only, the spectral column beside them, two chromatograms; and
    // the layout the review document asks for after each load.
    void OnChromatogramLayout();
    void OnSpectralLayout();
    void OnTwoChromatogramLayout();
    void OnArrangeAfterLoad();
    void OnUpdateIdle(CCmdUI* pCmdUI);
    void OnUpdateSpectralLayout(CCmdUI* pCmdUI);

    // Derived channels of the current 3D data (ExtractFrameDerivedChannels.cpp): at the top of the visible
    // range, the maximum plot or total ion current, timed wavelengths from the peaks, and removal.
    void OnExtractChannel();
    void OnMaxPlotChannel();
    void OnTimedWavelengthChannel();
    void OnRemoveChannel();
    void OnUpdateExtractChannel(CCmdUI* pCmdUI);
    void OnUpdateMaxPlotChannel(CCmdUI* pCmdUI);
    void OnUpdateTimedWavelengthChannel(CCmdUI* pCmdUI);
    void OnUpdateRemoveChannel(CCmdUI* pCmdUI);
    // The integration bar's parameters taken from the chromatogram: peak width, threshold, minimum area
    // and height (commands 22699 to 22702).
    void OnParameterFromChrom(UINT nID);
    void OnUpdateParameterFromChrom(CCmdUI* pCmdUI);
    // The spectra of the review (ExtractFrameSpectra.cpp).
    void OnSpectrumAtLeftEdge();
    void OnUpdateSpectrumAtLeftEdge(CCmdUI* pCmdUI);
    void OnRemoveSpectrumMarker();
    void OnUpdateRemoveSpectrumMarker(CCmdUI* pCmdUI);
    void OnShowAllSpectra();
    void OnHideAllSpectra();
    void OnRemoveShownSpectra();
    void OnKeepSpectraPerChannel();
    void OnUpdateKeepSpectraPerChannel(CCmdUI* pCmdUI);
    void OnBlendSpectra();
    void OnUpdateBlendSpectra(CCmdUI* pCmdUI);
    // The shown MS spectra as NIST MS Search's request (ExtractFrameNist.cpp).
    void OnSpectraToNist();
    void OnUpdateSpectraToNist(CCmdUI* pCmdUI);
    void OnSpectrumDisplay(UINT nID);
    void OnUpdateSpectrumDisplay(CCmdUI* pCmdUI);
    // Spectral libraries (ExtractFrameLibraries.cpp): opened for searching or editing, made and deleted;
    // the open ones are searched with the shown spectrum, filled, emptied and closed from their items of
    // the library menu.
    void OnOpenLibraryForSearch();
    void OnOpenLibraryForEdit();
    // Opens a library the user picks, for searching or for editing; ten open at most.
    void openLibrary(bool forEditing);
    void OnNewLibrary();
    void OnDeleteLibrary();
    void OnLibraryItem(UINT nID);
    void OnUpdateOpenLibrary(CCmdUI* pCmdUI);
    void OnUpdateNewLibrary(CCmdUI* pCmdUI);
    void OnUpdateDeleteLibrary(CCmdUI* pCmdUI);
    void OnUpdateSearchParameters(CCmdUI* pCmdUI);
    // The parameters of the current data's searches (UV for PDA data, else MS), as the user edits them.
    void OnSearchParameters();
    void OnUpdateLibraryItem(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* document() const { return m_pDoc; }
    bool isIdle() const;
    bool createBars();
    bool createToolBar(MToolBar& bar, UINT id, UINT resource, UINT caption);
    // The bar that a show-or-hide command of the View menu acts on; null for another command.
    CControlBar* barOfToggle(UINT command);
    void storeBarState();
    void loadBarState();
    void insertSpectralIndexMenu();
    void removeSpectralIndexMenu();
    bool createSpectralPanes(CCreateContext& context);
    bool createPlainPanes(CCreateContext& context);
    bool createLeftColumn(CWnd* parent, UINT id, DWORD style, CCreateContext& context);
    bool createIntegrationBar();
    // Whether 3D data or spectral (PDA or MS) results are loaded.
    bool hasSpectralData() const;
    // Gives the splitters' rows and columns these sizes and lays them out.
    void setLeftRows(int row0, int row1, int row2);
    void setColumns(int left, int right);
    void setRightRows(int row0, int row1);
    void scalePanes(int cx, int cy);
    // The library menu's items after 22600 again for the open libraries.
    void rebuildLibraryMenu();
    // Shows the tab of the tab window that holds the document's first view of `viewClass`.
    void showTabOf(const CRuntimeClass* viewClass);
    void registerDropTarget(CWnd* view);

    ReviewDoc* m_pDoc = nullptr;
    MToolBar m_wndToolBar;
    MAnnotateBar m_wndAnnotateBar;
    // Pattern commands; only for projects with pattern matching.
    MToolBar m_wndPatternBar;
    // Shows only while 3D data or spectral results are loaded.
    MToolBar m_wnd3DBar;
    MToolBar m_wndDisplayBar;
    MToolBar m_wndSpectralIndexBar;
    // The navigator shows only once something is loaded for it.
    TreeDBar m_wndNavigator;
    // Opens the review of a single injection once it has ended.
    CExpressDlgBar m_wndExpressBar;
    ExtractionBar m_wndExtractionBar;
    IntegrationBar m_wndIntegrationBar;

    CSplitterWnd m_wndOuterSplitter;
    CSplitterWnd m_wndLeftSplitter;
    CSplitterWnd m_wndRightSplitter;
    bool m_bSpectralLayout = false;
    int m_bPanesCreated = 0;
    bool m_bInitialUpdateDone = false;
    // The client size the pane proportions refer to.
    int m_cxPrevious = 700;
    int m_cyPrevious = 500;
    bool m_bArranging = false;
    bool m_bSpectralIndexMenu = false;
    // The spectral-index popup in the menu bar; found again by this handle, only compared.
    HMENU m_hSpectralIndexMenu = nullptr;

    ClipBoardIds m_droppedIds;
    std::vector<std::unique_ptr<ReviewDropTarget>> m_dropTargets;
};
