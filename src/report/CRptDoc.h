// The report document: the objects a report is generated for, their split into entries (one report
// each), the report method in use and the generated pages. Other windows hand it object ids with their
// kind; it generates the current entry under the report lock and shows it in the report window. Its
// update hints are in ReportHints.h.
#pragma once

#include <base/data/Ids.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <model/data/RptMethod.h>
#include <model/ui/MDocument.h>
#include <report/ReportEntries.h>
#include <views/AnnotateObjs.h>
#include <views/report/RgRepGen.h>

class CDC;
struct CPageSetup;

class CRptDoc : public MDocument
{
    DECLARE_DYNCREATE(CRptDoc)
public:
    CRptDoc();
    ~CRptDoc() override;

    // Entry points of other windows. 1 when there was nothing to do or the objects are shown; 0 when they
    // cannot be reported (said) or the user cancelled.
    int PreviewObjects(const Ids& ids, int kind);
    // As PreviewObjects, with the named report method when it opens; else the user chooses.
    int PreviewObjectsWithMethod(const Ids& ids, int kind, const CString& method);
    // Chromatograms of a finished run, reported with the method set's report method (or one built for
    // them) without a question. Always 1.
    int PreviewForMethodSet(const Ids& chromIds, const CString& methodSetName);

    // Pages of the report last generated; 0 when none was.
    int NumPages() const { return m_generator.NumPages(); }
    // Generates the current entry when it needs it: 0 done (or broken off by the user), else the engine's
    // failure (said).
    int Generate();
    // Draws page `page` (0-based) into `target`; a page shown on screen counts as viewed. 1 without pages.
    int RenderPage(CDC* dc, int page, const CRect& target);
    bool AllPagesViewed() const { return int(m_viewedPages.size()) == NumPages(); }

    int SetObjects(Ids ids, int kind, bool askForMethod);
    int SetObjectsFromClipboard(const ClipBoardIds& list);
    // Makes a copy of the method current after the save question about the current one; 0 when refused.
    int SetMethod(const RptMethod& method);
    // Opens a stored report method (chosen by the user without a name) and makes it current.
    int OpenMethod(const CString* name);
    int ReplaceMethod(std::unique_ptr<Method> method);
    // Stores the current method (its name asked when it has none); false when it was not stored.
    bool SaveMethod();
    // Asks which report method to use for the objects; 0 when cancelled or none could be made current.
    int ChooseMethod();
    // The report method named by the method set that the data's first injection was acquired with,
    // and that set's name; both empty when there is none. False when the kind has no such set.
    bool FindMethodSetReportMethod(CString& methodSetName, CString& reportMethodName) const;

    // Output to files. The proposed file name: the object kind's word and the current entry's first id.
    void GetDefaultFileName(CString& name) const;
    // Export: one file whose extension picks PDF, text or picture (EMF); the folder and extension chosen
    // last are proposed next time.
    void Export();
    // Send Mail: each chosen format as its own attachment, handed to the desktop's mail program.
    void SendMail();
    // The writer's format for a file extension (any case); -1 for one it does not write.
    static int FileFormatOfExtension(const CString& extension);
    // Whether the report may go out with its method as it stands; asks to save a changed method.
    // `savedNow` tells whether it was saved by that question.
    bool ConfirmMethodSavedForOutput(bool& savedNow);
    // Whether results may be signed off with the method as it stands: a signature names a stored method,
    // so a changed one must be saved first, whoever signs.
    bool ConfirmMethodSavedForSignOff(bool& savedNow);
    // The report as signed, stored under the signatures just given: RgRepGen::StoreRptImage's answer.
    int StoreSignedImage(const std::vector<quint32>& signOffIds);
    // The archive copy of the report signed under `signOffId`: ArchivePrint's status.
    int PrintArchiveCopy(const QString& target, quint32 signOffId);
    // Generates again and draws the annotations into the new pages.
    void RegenerateAndRefresh();

    // Failed sign-off attempts per user (names compare case-sensitively).
    void AddFailure(const CString& user);
    int GetFailureCount(const CString& user) const;
    void RemoveFailure(const CString& user);

    // Automation: kept requests for the main window (WM_USER+11 opens the method in layout mode,
    // WM_USER+12 previews as PreviewObjectsWithMethod). 0 while busy.
    std::int32_t EditMethod(const CString& name);
    std::int32_t PreviewReport(std::int32_t kind, const Ids& ids, const CString& method);
    std::int32_t NewMethod();
    static constexpr UINT kEditMethodMessage = WM_USER + 11;
    static constexpr UINT kPreviewMessage = WM_USER + 12;
    // Carries out the kept request of the message; the busy answer when an entry point is running.
    LRESULT RunPendingRequest(UINT message);
    static constexpr LRESULT kBusy = -1;

    RptMethod& GetMethod() { return m_method; }
    const RptMethod& GetMethod() const { return m_method; }
    RgRepGen& GetGenerator() { return m_generator; }
    int GetKind() const { return m_kind; }
    const Ids& GetObjects() const { return m_objects; }
    const std::vector<Ids>& GetEntries() const { return m_entries; }
    int GetCurrentEntry() const { return m_currentEntry; }
    void SetCurrentEntry(int index);
    bool IsBusy() const { return m_busy; }
    bool IsIdle() const { return m_idle; }
    bool NeedsGeneration() const { return m_needsGeneration; }
    void SetNeedsGeneration() { m_needsGeneration = true; }
    // The printer's orientation and paper as the report method asks, unless the document overrides them.
    void ApplyPageSetup(CPageSetup& setup) const;

    // The annotations drawn on the pages, one list per page once any page has one; they belong to the
    // pages generated last and go with them.
    std::vector<AnnotateObjs>& GetAnnotations() { return m_annotations; }
    bool HasAnnotationLists() const { return !m_annotations.empty(); }
    bool HasAnnotations() const;
    // One list per page: lists that do not match the pages are dropped with their annotations first.
    void EnsureAnnotationPages();
    void DeleteAnnotations() { m_annotations.clear(); }
    // Draws every page's annotations into the page itself (for printing and files), then drops them.
    void BurnAnnotations();

    // The remembered choice of the method dialog (0..4) and the method chosen from its list.
    int openChoice = 0;
    CString chosenMethodName;
    // Export and mail: the last file type and folder written to, and which files a mail carries.
    CString exportExtension;
    CString exportFolder;
    int mailPdf = 1;
    int mailEmf = 0;
    int mailAscii = 0;
    // Sign-off also locks the results' channels.
    int lockChannels = 0;
    // Told during generation; answering false breaks it off. Null: nobody can.
    RgRepGen::Progress progress;

    // Page setup: either printer-choice flag asks for the default printer; the orientation and paper size
    // are the printer's (DEVMODE values) unless overridden.
    bool useDefaultPrinter = false;
    bool printerChangedToDefault = false;
    int16_t orientation = 1;
    int16_t paperSize = 1;
    bool overrideOrientation = false;
    int16_t orientationOverride = 1;
    bool overridePaperSize = false;
    int16_t paperSizeOverride = 1;
    bool methodRotated = false;
    int methodPaperKind = 0;

    // The save question about a changed report method; false when the user cancels or the save fails.
    BOOL SaveModified() override { return SaveModifiedMethod(); }

protected:
    void OnLogOn() override;
    BOOL CanCloseFinalFrame() override;

private:
    // The objects split into entries by the method's scope; the generator gets the current one.
    void BuildObjectSets();
    // Yes replaces, No adds (the merged list replaces `ids`); 2 cancels, 1 added, 0 replace.
    int AskReplaceOrAdd(Ids& ids, int kind, bool& askForMethod);
    void ExpandContainerIds(Ids& ids, int& kind) const;
    bool SaveModifiedMethod();
    // The steps Export and Send Mail share before their question: the method saved, the report
    // generated with its annotations drawn in. False when there is nothing to write.
    bool ConfirmOutput();
    bool GenerateForOutput();
    // Writes the pages with the report method active; true when written.
    bool WriteFile(const CString& path, int format);
    // Runs `output` with the report method as the generator's and the document busy meanwhile.
    void withMethodActive(const std::function<void()>& output);
    void PostToMain(UINT message, WPARAM wParam = 0) const;
    void SendCommandToMain(UINT command) const;

    RgRepGen m_generator;
    RptMethod m_method;
    bool m_needsGeneration = true;
    bool m_idle = true;
    bool m_busy = false;
    std::vector<int> m_viewedPages;
    std::vector<AnnotateObjs> m_annotations;
    std::vector<std::pair<CString, int>> m_failures;
    Ids m_objects;
    int m_kind = 0;
    std::vector<Ids> m_entries;
    int m_currentEntry = 0;
    // The kept automation request.
    CString m_pendingMethod;
    Ids m_pendingIds;
    int m_pendingKind = 0;
};
