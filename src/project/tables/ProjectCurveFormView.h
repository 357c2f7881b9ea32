// The curves tab as a form: three radio buttons above one frame that holds the calibration-curve, MWD
// curve and light-scattering calibration tables, of which one shows at a time. Which one follows the
// radio buttons, an arriving view-as, the document's remembered choice, and what the project options
// and the application's preference mode allow. Each table is a full view of the document.
#pragma once

#include <framework/ui/windows/CCreateContext.h>
#include <functional>
#include <optional>
#include <views/MFormView.h>

class ProjectBaseTableView;
class ProjectDoc;

class ProjectCurveFormView : public MFormView
{
    DECLARE_DYNCREATE(ProjectCurveFormView)
public:
    // The tables, in the order of m_tables.
    enum Curves
    {
        kLcCurves,
        kMwdCurves,
        kLsCalibrations
    };

    ProjectCurveFormView();
    ~ProjectCurveFormView() override;

    BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    void ShowLcCurves() { showTable(kLcCurves); }
    void ShowMwdCurves() { showTable(kMwdCurves); }
    void ShowLsCalibrations() { showTable(kLsCalibrations); }
    // The first of the tables whose window is shown, or null.
    ProjectBaseTableView* GetShownTable() const;

    // The application's preference mode (0 calibration curves, 1 MWD curves); empty without an
    // application that has one. Set by the program.
    static std::function<std::optional<int>()> preferenceMode;

    ProjectBaseTableView* m_tables[3] = {};
    // The radio buttons' values, by Curves.
    int m_choices[3] = {};

protected:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    void OnLcChosen();
    void OnMwdChosen();
    void OnLsChosen();
    DECLARE_MESSAGE_MAP()

private:
    void showTable(int which);
    // Makes the table's object and window where they are missing; false when the window cannot be made.
    bool createTable(int which);
    void layoutTables();
    // Sets the document's remembered choice and the radio buttons to this table alone.
    void choose(int which);
    // Under edition 2: what the preference mode and the edition leave on offer.
    void applyPreferenceMode();
    // Outside edition 2: what the project options leave on offer.
    void applyProjectOptions();
    void enableButton(UINT id, bool enable);
    void showButton(UINT id, bool show);
    // The curve options changed (hint): the buttons they allow; the calibration curves when they
    // allow nothing else.
    void takeCurveKindChange();

    CCreateContext m_context;
    ProjectDoc* m_document = nullptr;
};
