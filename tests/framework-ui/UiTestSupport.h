// The application object and the manual framework clock for window tests, and a small document, view
// and frame set driven through the real framework classes.
#pragma once

#include <resources/framework_ids.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CDocument.h>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <framework/ui/windows/CMDIFrameWnd.h>
#include <framework/ui/windows/CStatusBar.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/MessageQueue.h>
#include <framework/ui/windows/ModalHook.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uitest {

// Where handlers write what reached them, in order.
std::vector<std::string>& trace();

// Command ids of the test set
inline constexpr UINT ID_TEST_VIEW_ONLY = 40001;
inline constexpr UINT ID_TEST_DOC_ONLY = 40002;
inline constexpr UINT ID_TEST_TEMPLATE_ONLY = 40003;
inline constexpr UINT ID_TEST_CHILD_ONLY = 40004;
inline constexpr UINT ID_TEST_MAIN_ONLY = 40005;
inline constexpr UINT ID_TEST_APP_ONLY = 40006;
inline constexpr UINT ID_TEST_EVERYWHERE = 40007;
inline constexpr UINT ID_TEST_DOC_AND_MAIN = 40008;
inline constexpr UINT ID_TEST_RANGE_FIRST = 40100;
inline constexpr UINT ID_TEST_RANGE_LAST = 40110;
inline constexpr UINT ID_TEST_PANE = 40200; // a status pane filled by an update handler

class TestApp : public CWinApp
{
public:
    TestApp() : CWinApp("KestrawnTests") {}
    void ProcessWndProcException(CException* e, const MSG* pMsg) override;
    std::vector<std::string> exceptions;

protected:
    void OnAppOnly();
    void OnEverywhere();
    DECLARE_MESSAGE_MAP()
};

class TestDoc : public CDocument
{
    DECLARE_DYNCREATE(TestDoc)
public:
    int closes = 0;
    ~TestDoc() override;

protected:
    void OnDocOnly();
    void OnEverywhere();
    void OnDocAndMain();
    DECLARE_MESSAGE_MAP()
};

class TestView : public CView
{
    DECLARE_DYNCREATE(TestView)
public:
    void OnDraw(CDC* pDC) override;
    int draws = 0;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;

    struct Update
    {
        CView* sender;
        uint32_t hint;
        CObject* object;
    };
    std::vector<Update> updates;
    bool copyEnabled = true;
    // When set, this view's next update destroys that frame.
    CFrameWnd* destroyOnUpdate = nullptr;

protected:
    void OnViewOnly();
    void OnEverywhere();
    void OnRange(UINT nID);
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnEditCopy();
    DECLARE_MESSAGE_MAP()
};

class TestChildFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(TestChildFrame)
protected:
    void OnChildOnly();
    void OnEverywhere();
    DECLARE_MESSAGE_MAP()
};

class TestMainFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(TestMainFrame)
public:
    CStatusBar m_wndStatusBar;
    CString paneText = "idle text";
    int paneUpdates = 0;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnMainOnly();
    void OnEverywhere();
    void OnDocAndMain();
    void OnUpdatePane(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class TestTemplate : public CMultiDocTemplate
{
public:
    TestTemplate(UINT id);

protected:
    void OnTemplateOnly();
    void OnEverywhere();
    DECLARE_MESSAGE_MAP()
};

// Each test: an application object, the manual clock, no modal hook.
class UiTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void deliver() { FrameworkClock::instance().deliverPosted(); }

    TestApp* app = nullptr;
};

// A UiTest with the MDI main frame (the test frame's menu) and one template on the test set.
class MdiTest : public UiTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    TestMainFrame* frame = nullptr;
    CWnd::Guard frameGuard;
    TestTemplate* tmpl = nullptr;
};

} // namespace uitest
