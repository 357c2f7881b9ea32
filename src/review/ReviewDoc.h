// The review document: the chromatograms, results and methods loaded for review, shared by the review
// window and the review-side windows (results, processing method, calibration, method set, pattern match,
// 3D, mass analysis). Its log-on is the program's log-on; it tells its views of every change (hints in
// ReviewHints.h).
#pragma once

#include <framework/core/CString.h>
#include <memory>
#include <model/ui/MDocument.h>
#include <vector>

class CView;
class Method;
class TreeDBar;

class ReviewDoc : public MDocument
{
    DECLARE_DYNCREATE(ReviewDoc)
public:
    ReviewDoc();
    ~ReviewDoc() override;

    // Sets the application's review-logged-on flag and prunes the menus for the project.
    void OnLogOn() override;

    // Asks whether to save modified results, processing methods, method sets and calibrations; 0 when the
    // user cancelled. `closing` is true at program exit.
    virtual int PromptSaveChanges(bool closing);
    // The first view of the class; asking for CChromView skips CChromView2.
    CView* FindViewOfClass(const CRuntimeClass* viewClass) const;
    TreeDBar* GetNavigatorBar() const { return m_navigatorBar; }
    void SetNavigatorBar(TreeDBar* bar) { m_navigatorBar = bar; }
    // True when the name begins with the framework's untitled text.
    static bool IsUntitledMethodName(const CString& name);
    // The methods that review-mode marks for edit: the current method set and the processing methods.
    std::vector<Method*> MethodsForEdit() const;

    bool busy = false;
    CView* companionView = nullptr;
    int loadedItemCount = 0;
    int loadedSetCount = 0;
    int loadedKind = 0;
    std::unique_ptr<Method> currentMethodSet;
    std::vector<std::unique_ptr<Method>> processingMethods;

private:
    TreeDBar* m_navigatorBar = nullptr;
};
