// kw-person-controls <state file>: a frame with a tool bar that can float and dock, a tree whose labels
// F2 edits in place and a check list box, for the person tests of these controls. What the person made
// of them (the labels, the ticks, whether the bar floats) is written to the state file as it changes,
// one line each.
#include <QApplication>
#include <QFile>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CCheckListBox.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CToolBar.h>
#include <framework/ui/windows/CTreeCtrl.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/MessageMap.h>

namespace {

constexpr UINT kTreeId = 101;
constexpr UINT kChecksId = 102;
constexpr UINT_PTR kStateTimer = 1;
constexpr UINT kStatePeriodMs = 100;
constexpr UINT kEditKey = VK_F1 + 1; // F2

QString g_statePath;

// The window under the tool bar: the tree on the left, the check list box on the right.
class ControlsPane : public CWnd
{
public:
    CTreeCtrl tree;
    CCheckListBox checks;
    CToolBar* bar = nullptr;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // F2 edits the selected item's label, as the program's trees do.
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == kEditKey && CWnd::GetFocus() == &tree) {
            tree.EditLabel(tree.GetSelectedItem());
            return TRUE;
        }
        return CWnd::PreTranslateMessage(pMsg);
    }

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override
    {
        if (CWnd::OnCreate(lpcs) == -1) {
            return -1;
        }
        tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS,
                    CRect(10, 10, 300, 300), this, kTreeId);
        for (const char* label : {"Injection 1", "Injection 2", "Injection 3"}) {
            tree.InsertItem(label);
        }
        tree.SelectItem(tree.GetRootItem());
        checks.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                      CRect(320, 10, 600, 300), this, kChecksId);
        for (const char* field : {"Area", "Height", "Width"}) {
            checks.AddString(field);
        }
        SetTimer(kStateTimer, kStatePeriodMs, nullptr);
        return 0;
    }

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (reinterpret_cast<NMHDR*>(lParam)->code == TVN_ENDLABELEDIT) {
            *pResult = TRUE; // every new label is taken
            return TRUE;
        }
        return CWnd::OnNotify(wParam, lParam, pResult);
    }

    void OnTimer(UINT_PTR) override { WriteState(); }

private:
    void WriteState()
    {
        QString state;
        for (HTREEITEM item = tree.GetRootItem(); item != nullptr; item = tree.GetNextSiblingItem(item)) {
            state += "label " + tree.GetItemText(item).toQString() + "\n";
        }
        for (int i = 0; i < checks.GetCount(); ++i) {
            state += QStringLiteral("check %1\n").arg(checks.GetCheck(i));
        }
        state += QStringLiteral("bar %1\n").arg(bar != nullptr && bar->IsFloating() ? "floating" : "docked");
        if (state == m_written) {
            return;
        }
        QFile file(g_statePath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(state.toUtf8());
            m_written = state;
        }
    }

    QString m_written;
};

class ControlsFrame : public CFrameWnd
{
public:
    CToolBar bar;
    ControlsPane pane;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override
    {
        if (CFrameWnd::OnCreate(lpcs) == -1) {
            return -1;
        }
        const UINT buttons[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_SEPARATOR, ID_EDIT_COPY, ID_EDIT_PASTE};
        if (!bar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_GRIPPER)) {
            return -1;
        }
        bar.SetButtons(buttons, static_cast<int>(std::size(buttons)));
        bar.SetWindowText("Standard");
        bar.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
        pane.bar = &bar;
        if (!pane.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, this,
                           AFX_IDW_PANE_FIRST)) {
            return -1;
        }
        return 0;
    }

    void OnSetFocus(CWnd*) override
    {
        if (pane.tree.m_hWnd != nullptr) {
            pane.tree.SetFocus();
        }
    }
};

class ControlsApp : public CWinApp
{
public:
    ControlsApp() : CWinApp("KestrawnPersonControls") {}

    BOOL InitInstance() override
    {
        auto* frame = new ControlsFrame; // a frame deletes itself with its window
        if (!frame->Create(nullptr, "Controls", WS_OVERLAPPEDWINDOW, CRect(40, 40, 680, 440))) {
            return FALSE;
        }
        m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        frame->pane.tree.SetFocus();
        return TRUE;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    if (argc < 2) {
        return 2;
    }
    g_statePath = QString::fromLocal8Bit(argv[1]);
    ControlsApp app;
    return AfxWinMain(argc, argv);
}
