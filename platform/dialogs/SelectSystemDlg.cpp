/*
 * Lists the systems the user may work with and, if asked to, connects the chosen one before
 * closing. OnInitDialog fetches the systems and list rows serve as indexes into them; OnOK passes
 * the choice to ConnectToSystem. That method builds server, configuration and client in locals and
 * moves them into members only when each step succeeded. The Take methods then hand them to the
 * caller.
 */
#include "SelectSystemDlg.h"

#include "AcqCodeText.h"
#include "OleProgress.h"

#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/acquisition/ASUtil.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <resources/run_ids.h>

SelectSystemDlg::SelectSystemDlg(CDocument* owner, CWnd* parent, bool connect)
    : CDialog(IDD_SELECT_SYSTEM, parent), m_bConnect(connect), m_pOwner(owner)
{
}

// Defined here because the unique_ptr members need complete types to delete, and the header only
// declares those classes.
SelectSystemDlg::~SelectSystemDlg() = default;

void SelectSystemDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SELECT_SYSTEM_LIST, m_list);
}

BOOL SelectSystemDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const ProjectContext* context = ProjectContext::Current();
    SqlConnection* shared = context ? context->Shared() : nullptr;
    // Privilege 0 lets a user work with every system, not only his own.
    if (shared == nullptr ||
        m_systems.Fetch(*shared, context->UserName(), context->UserHasPrivilege(0)) != 0) {
        AfxMessageBox(IDS_SYSTEMS_NOT_READ, MB_OK | MB_ICONSTOP);
        // A failed read ends with IDABORT and an empty list with IDCANCEL, so the caller can tell
        // them apart.
        EndDialog(IDABORT);
        return TRUE;
    }
    if (m_systems.empty()) {
        AfxMessageBox(IDS_SYSTEM_NONE, MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    for (const SystemInfo& system : m_systems)
        m_list.AddString(system.FullName());
    int selected = 0;
    for (std::size_t i = 0; i < m_systems.size(); ++i) {
        // Without a node the name alone decides, and the first system of that name is taken; with
        // one, both must match, ignoring case. If nothing matches, row 0 stays selected.
        if (!m_system.IsEmpty() && m_systems[i].name.CompareNoCase(m_system) == 0 &&
            (m_node.IsEmpty() || m_systems[i].node.CompareNoCase(m_node) == 0)) {
            selected = int(i);
            break;
        }
    }
    m_list.SetCurSel(selected);
    // The arrow keys choose among the systems rather than move between the buttons.
    GotoDlgCtrl(&m_list);
    return FALSE;
}

void SelectSystemDlg::OnOK()
{
    const int index = m_list.GetCurSel();
    if (index < 0 || index >= int(m_systems.size())) {
        AfxMessageBox(IDS_SYSTEM_CHOOSE, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const SystemInfo& chosen = m_systems[std::size_t(index)];
    if (m_bConnect) {
        int connected = 0;
        {
            // The inner block ends the progress object's life before a failure message opens.
            OleProgress progress(IDS_CONNECTING_SYSTEM);
            connected = ConnectToSystem(chosen.node, chosen.name, 1, &progress);
        }
        if (!connected) {
            AfxMessageBox(Resources::format(IDS_SYSTEM_NOT_CONNECTED, chosen.name, chosen.node,
                                            AcqCodeText(m_lastCode), m_lastCode),
                          MB_OK | MB_ICONSTOP);
            // The dialog stays open, so another system can be tried.
            return;
        }
    }
    // Needed when no connection was asked for; otherwise ConnectToSystem has already set the same
    // two values.
    m_system = chosen.name;
    m_node = chosen.node;
    EndDialog(IDOK);
}

int SelectSystemDlg::ConnectToSystem(const CString& node, const CString& system, int connect,
                                     OleProgress* progress)
{
    const ProjectContext* context = ProjectContext::Current();
    const CString user = context ? context->UserName() : CString();
    const CString project = context ? context->ProjectName() : CString();
    if (progress != nullptr)
        progress->SetText(Resources::format(IDS_SYSTEM_CONNECTING, system, node));

    // New objects live in locals until the end, so a failed attempt releases them and leaves an
    // earlier connection's members alone; only m_lastCode changes.
    auto server = std::make_unique<ASUtil>();
    auto config = std::make_unique<ChromSysConfig>();
    m_lastCode = server->ConnectMe(node, user, Environment::InstrumentServerCredential(), true);
    // Each step runs only if the one before returned ACQ_OK, so m_lastCode keeps the code of the
    // first failure. A refused server connection, for example, skips both the configuration and
    // the client.
    if (m_lastCode == ACQ_OK)
        m_lastCode = server->GetSystemConfiguration(system, *config, true);
    std::unique_ptr<ChromSys> client;
    if (m_lastCode == ACQ_OK && connect != 0) {
        client = std::make_unique<ChromSys>();
        m_lastCode = client->Connect(node, system, user, project);
    }
    if (m_lastCode != ACQ_OK)
        return 0;

    // From here on every step has succeeded, and the members are replaced together.
    m_node = node;
    m_system = system;
    m_text3 = config->text2;
    m_text4 = project;
    m_defaults = ChromSysDefault();
    m_defaults.acquisitionNode = node;
    m_defaults.serviceNode = context ? context->Node() : CString();
    m_instrumentServer = std::move(server);
    m_config = std::move(config);
    // With connect 0 this stores null, which also drops a client left from an earlier call.
    m_chromSys = std::move(client);
    return 1;
}

// Gives up ownership: a second call returns null unless a new connection was made in between, and
// the dialog no longer destroys the object.
std::unique_ptr<InstrumentServer> SelectSystemDlg::TakeInstrumentServer()
{
    return std::move(m_instrumentServer);
}

// Null as well when the connection was made with connect 0.
std::unique_ptr<ChromSys> SelectSystemDlg::TakeChromSys()
{
    return std::move(m_chromSys);
}

// Moves the configuration out on its own; server and client stay until they are taken.
std::unique_ptr<ChromSysConfig> SelectSystemDlg::TakeConfig()
{
    return std::move(m_config);
}
