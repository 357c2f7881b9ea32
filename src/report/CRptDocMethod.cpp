// The report method in use: choosing, opening and making one current.
#include "CRptDoc.h"

#include "COpenRptDlg.h"
#include "ReportHints.h"
#include <base/data/ProjectContext.h>
#include <framework/ui/drawing/CPageSetup.h>
#include <dialogs/MethodDlg.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/MethSet.h>
#include <model/data/Result.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/reviewdoc_ids.h>
#include <resources/report_ids.h>
#include <views/report/PgFactory.h>

namespace {

constexpr int kReportMethodRight = 41;
constexpr int kScalingRight = 79;

// Without a current project the user has no rights at all.
bool userHas(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(privilege);
}

// Takes the method over in every case: one of another type is deleted on return and null comes
// back, as it does for a null argument.
std::unique_ptr<RptMethod> asReportMethod(std::unique_ptr<Method> method)
{
    if (auto* report = dynamic_cast<RptMethod*>(method.get())) {
        method.release();
        return std::unique_ptr<RptMethod>(report);
    }
    return nullptr;
}

} // namespace

// Without a project, or with a locked method, the answer is true and no question is put. Otherwise
// the dialog gets SaveMethod as its save action, so a save made there also clears the modified
// flag.
bool CRptDoc::SaveModifiedMethod()
{
    if (ProjectContext::Current() == nullptr || m_method.IsLocked())
        return true;
    return MethodDlg(IDS_REPORT_METHOD_TITLE).SaveModified(m_method.GetName(), IsModified() != FALSE,
                                                           [this] { return SaveMethod(); });
}

bool CRptDoc::SaveMethod()
{
    if (ProjectContext::Current() == nullptr)
        return false;
    const bool saved = MethodDlg(IDS_REPORT_METHOD_TITLE).Save(m_method);
    if (saved)
        SetModifiedFlag(FALSE);
    return saved;
}

int CRptDoc::SetMethod(const RptMethod& method)
{
    // The question has to come before the assignment, as it may store the method that is about to
    // be overwritten. On 0 the method in use is untouched.
    if (!SaveModifiedMethod())
        return 0;
    m_method = method;
    // Copied here for ApplyPageSetup, which reads these two members and not the method.
    methodRotated = m_method.Rotated();
    methodPaperKind = m_method.paper;
    const bool mayScale = userHas(kScalingRight) && !m_method.IsLocked();
    for (int area = 0; area < RptMethod::kAreas; ++area)
        for (RptGrp& group : m_method.Groups(area))
            group.selected = group.selected && mayScale;
    m_generator.SetActiveMethod(&m_method);
    SetTitle(Method::ShownName(m_method.GetName()));
    // The copy counts as unchanged; otherwise the next SetMethod would ask to save a method nobody
    // has edited.
    SetModifiedFlag(FALSE);
    m_needsGeneration = true;
    UpdateAllViews(nullptr, reporthint::kMethodLoaded.code);
    return 1;
}

int CRptDoc::ReplaceMethod(std::unique_ptr<Method> method)
{
    std::unique_ptr<RptMethod> report = asReportMethod(std::move(method));
    if (!report)
        return 0;
    // Read before SetMethod overwrites m_method. The entries depend on the scope, so they are
    // built again only when it differs.
    const int scope = m_method.entryScope;
    m_idle = false;
    const int made = SetMethod(*report);
    if (made && scope != m_method.entryScope)
        BuildObjectSets();
    m_idle = true;
    return made;
}

int CRptDoc::OpenMethod(const CString* name)
{
    return ReplaceMethod(MethodDlg(IDS_REPORT_METHOD_TITLE).Open(Method::kReportMethod, name ? *name : CString()));
}

// Goes from the first object to its injection, from there to the method set's name and then to
// that set's report method. True with empty names means that the kind is suitable but no injection
// was found.
bool CRptDoc::FindMethodSetReportMethod(CString& methodSetName, CString& reportMethodName) const
{
    methodSetName = reportMethodName = CString();
    if (m_objects.empty())
        return false;
    quint32 injection = GetNULL_IDENT();
    Ids members;
    switch (m_kind) {
    case DbClassChromatogram:
        injection = ChromDB::GetInjId(m_objects.front());
        break;
    case DbClassSampleSet:
        ChromDB::GetSampleSetOfChroms(m_objects.front(), members);
        // The first member stands for the whole set. A set without members keeps the null id and
        // leaves through the check after the switch.
        if (!members.empty())
            injection = ChromDB::GetInjId(members.front());
        break;
    case DbClassInjection:
        injection = m_objects.front();
        break;
    case DbClassResult:
        injection = Result::GetInjId(m_objects.front());
        break;
    case DbClassResultSet:
        Result::GetResultSetOfResults(m_objects.front(), members);
        if (!members.empty())
            injection = Result::GetInjId(members.front());
        break;
    default:
        return false;
    }
    InjectionDB fetched;
    if (injection == GetNULL_IDENT() || fetched.Fetch(injection) != 0)
        return true;
    methodSetName = fetched.methSetName;
    std::unique_ptr<Method> set = Method::FetchPoly(methodSetName, Method::kMethodSet);
    if (const auto* methodSet = dynamic_cast<const MethSet*>(set.get()))
        reportMethodName = methodSet->reportMethodName;
    return true;
}

int CRptDoc::ChooseMethod()
{
    // The built method is made from m_kind and m_objects, so SetObjects stores both before it
    // calls this.
    if (m_objects.empty())
        return 0;
    COpenRptDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return 0;
    openChoice = dialog.GetChoice();
    chosenMethodName = dialog.GetChosenName();
    const MethodDlg methods(IDS_REPORT_METHOD_TITLE);
    std::unique_ptr<RptMethod> method;
    switch (openChoice) {
    case COpenRptDlg::kMethodSetMethod:
        method = asReportMethod(methods.Open(Method::kReportMethod, dialog.GetMethodSetReportMethod()));
        break;
    case COpenRptDlg::kDefaultMethod:
        method = asReportMethod(methods.Open(Method::kReportMethod, Resources::string(IDS_TEMPLATE_METHOD_SET)));
        break;
    case COpenRptDlg::kBuiltMethod:
        method = PgFactory::BuildMethod(m_kind, m_objects);
        method->SetName(Resources::string(AFX_IDS_UNTITLED));
        break;
    case COpenRptDlg::kListedMethod:
        method = asReportMethod(methods.Open(Method::kReportMethod, chosenMethodName));
        break;
    default:
        // Any other choice keeps the method in use and counts as success, so the caller goes on
        // with the new objects.
        return 1;
    }
    // 0 covers a method that did not open, one of another type and a refused save question in
    // SetMethod.
    return method ? SetMethod(*method) : 0;
}

void CRptDoc::ApplyPageSetup(CPageSetup& setup) const
{
    // An override wins over the method's rotation, and without either the page is portrait.
    setup.m_nOrientation = overrideOrientation ? orientationOverride
                           : methodRotated    ? short(DMORIENT_LANDSCAPE)
                                                : short(DMORIENT_PORTRAIT);
    if (overridePaperSize) {
        setup.m_nPaperSize = paperSizeOverride;
        return;
    }
    // Letter, legal, tabloid, A4, A3; another kind keeps the printer's paper.
    constexpr short kPaper[] = {DMPAPER_LETTER, DMPAPER_LEGAL, DMPAPER_TABLOID, DMPAPER_A4, DMPAPER_A3};
    // The kind is an index into the table: 3 gives A4, while -1 or 5 leaves m_nPaperSize as it
    // came in.
    if (methodPaperKind >= 0 && methodPaperKind < int(std::size(kPaper)))
        setup.m_nPaperSize = kPaper[methodPaperKind];
}
