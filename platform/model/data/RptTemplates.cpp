/*
 * Lists, loads and stores report methods on the shared schema by swapping the thread's current
 * session for the length of a call. Names, Fetch and Store each create an
 * RptTemplatesSharedSession and test IsOpen before they touch the method library, which gets no
 * session as an argument. Names filters the library's list through IsOffered, which checks a fixed
 * table against the project's options. Fetch and Store both pass the method they handle through
 * MakeNewFromTemplate.
 */
#include <model/data/RptTemplates.h>

#include <algorithm>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlStatus.h>
#include <initializer_list>
#include <model/data/ModelStatus.h>
#include <model/data/RptMethod.h>

namespace RptTemplates {

namespace {

// The templates that only make sense in a project with an option (what they report needs it).
struct RptTemplatesHidden
{
    int option;
    std::initializer_list<const char*> names;
};

// A name found in no row needs no option. A name put in two rows would need both options, as
// IsOffered refuses at the first row that fails.
const RptTemplatesHidden kRptTemplatesHidden[] = {
    {1, {"Wizard PDA", "Default Chrom 3DPDA", "Default Result PDA", "Default Library PDA", "Default Spectra PDA"}},
    {2, {"Wizard SS Sum Plot"}},
    {3, {"Wizard GPC", "Default Distribution", "Default GPC Distrib", "Default Result GPC", "Default GPC Calcurve"}},
    {4, {"Wizard GPCV", "Default Result GPCV", "Default Result SubGPCV"}},
    {5,
     {"Wizard MS", "Default Chrom 3DRQL", "Default Chrom 3DKVX", "Default Result MS", "Default Spectra MS",
      "Default Library MS"}},
    {8, {"Default Result CE"}},
    {11, {"Wizard Light Scattering", "Default Result LS", "Default Result SubLS", "Default Result GPC3D"}},
    {12, {"Wizard Dissolution"}},
    {19, {"Wizard Chemical Structure", "Default Library Structure", "Default Structure"}},
    {25,
     {"Default Val Specificity", "Default Val Linearity", "Default Val LinComparison", "Default Val Accuracy",
      "Default Val Repeatability", "Default Val Precision", "Default Val Precision DOE",
      "Default Val Reproducibility", "Default Val LodLoq", "Default Val Robustness", "Default Val Stability",
      "Default Val Filter Validation", "Default Val System Precision", "Default Validation Study",
      "Default Protocol Mth"}},
};

// The method library works on the thread's current session: for the while of one call that is the
// log-on's session on the shared schema, and the project's again afterwards, whatever happens.
class RptTemplatesSharedSession
{
public:
    // The previous session is read before the switch, because the destructor puts it back. Without
    // a shared session nothing is switched, and IsOpen tells the caller to stop.
    explicit RptTemplatesSharedSession(const ProjectContext& context)
        : m_previous(SqlConnection::Current()), m_shared(context.Shared())
    {
        if (m_shared != nullptr)
            SqlConnection::SetCurrent(m_shared);
    }
    ~RptTemplatesSharedSession()
    {
        if (m_shared != nullptr)
            SqlConnection::SetCurrent(m_previous);
    }
    // A copy would restore the previous session a second time when it is destroyed.
    RptTemplatesSharedSession(const RptTemplatesSharedSession&) = delete;
    RptTemplatesSharedSession& operator=(const RptTemplatesSharedSession&) = delete;

    bool IsOpen() const { return m_shared != nullptr; }

private:
    SqlConnection* m_previous;
    SqlConnection* m_shared;
};

} // namespace

bool IsOffered(const CString& name, const ProjectContext& context)
{
    for (const RptTemplatesHidden& hidden : kRptTemplatesHidden) {
        if (context.HasOption(hidden.option))
            continue;
        if (std::any_of(hidden.names.begin(), hidden.names.end(),
                        [&](const char* hiddenName) { return name == CString(hiddenName); }))
            return false;
    }
    return true;
}

int Names(const ProjectContext& context, std::vector<CString>& out)
{
    out.clear();
    RptTemplatesSharedSession session(context);
    if (!session.IsOpen())
        return SQL_ERR_NO_CONNECTION;
    std::vector<CString> all;
    if (const int rc = Method::Names(Method::kReportMethod, all); rc != 0)
        return rc;
    // The names keep the order in which the library lists them. As out was emptied first, a
    // failure above leaves it empty rather than stale.
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const CString& name) { return IsOffered(name, context); });
    return 0;
}

std::unique_ptr<RptMethod> Fetch(const ProjectContext& context, const CString& name, int* status)
{
    int ignored = 0;
    int& rc = status != nullptr ? *status : ignored;
    RptTemplatesSharedSession session(context);
    if (!session.IsOpen()) {
        rc = SQL_ERR_NO_CONNECTION;
        return nullptr;
    }
    std::unique_ptr<Method> fetched = Method::FetchPoly(name, Method::kReportMethod, &rc);
    // The cast gives null both for a failed load and for a method of another type; in the second
    // case fetched still owns the object and frees it.
    auto* report = dynamic_cast<RptMethod*>(fetched.get());
    if (report == nullptr) {
        // A load that reports success but yields no RptMethod becomes MODEL_CORRUPT, while an
        // error from the load itself is kept.
        if (rc == 0)
            rc = MODEL_CORRUPT;
        return nullptr;
    }
    // Both pointers name the same object, so without the release each would delete it.
    fetched.release();
    std::unique_ptr<RptMethod> method(report);
    // A template is where a new method starts: it belongs to no project until it is stored in one.
    method->MakeNewFromTemplate(name);
    return method;
}

int Store(const ProjectContext& context, const RptMethod& method, const CString& name)
{
    if (!context.UserHasPrivilege(kStoreRight))
        return METHOD_NO_RIGHT;
    // The calls below change the object, so they work on a copy and the caller's method stays as
    // it was.
    RptMethod stored(method);
    stored.MakeNewFromTemplate(name);
    RptTemplatesSharedSession session(context);
    if (!session.IsOpen())
        return SQL_ERR_NO_CONNECTION;
    // Storing under a template name in use replaces that template with a new version.
    stored.ReplaceCurrent();
    return stored.Store(context.UserName());
}

} // namespace RptTemplates
