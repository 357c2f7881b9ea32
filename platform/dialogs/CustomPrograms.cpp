/*
 * Reads a program's list of custom commands from the settings, offers it as a popup menu and
 * starts the chosen entry as a detached process. The list is read afresh for the menu and for each
 * command, and a command finds its entry by its distance from FirstCommand, so both sides depend
 * on the same order. The system and server names are kept in file-level strings and reach the
 * programs started after they are set.
 */
#include "CustomPrograms.h"

#include <QProcess>
#include <QSettings>
#include <base/data/Environment.h>
#include <framework/ui/windows/CMenu.h>

namespace {
constexpr const char* kPopupTitle = "C&ustom Programs";

CString g_system;
CString g_acqServer;

std::vector<CustomPrograms::Entry> read(const QString& file, const CString& application)
{
    std::vector<CustomPrograms::Entry> entries;
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup("CustomPrograms");
    const int count = settings.beginReadArray(QString::fromUtf8(application.GetString()));
    // The last command less the first is 2370 - 2340 = 30, and the <= still admits a 31st entry,
    // so the list can fill the command range but not overrun it.
    for (int i = 0; i < count && entries.size() <= CustomPrograms::LastCommand - CustomPrograms::FirstCommand;
         ++i) {
        settings.setArrayIndex(i);
        CustomPrograms::Entry entry;
        entry.title = CString(settings.value("title").toString().toUtf8().constData());
        entry.program = settings.value("program").toString();
        entry.arguments = settings.value("arguments").toStringList();
        // An entry without a title or program is left out and the next one takes its place, so
        // command numbers follow the accepted entries, not the array indexes in the file.
        if (!entry.title.IsEmpty() && !entry.program.isEmpty()) {
            entries.push_back(entry);
        }
    }
    settings.endArray();
    return entries;
}
} // namespace

std::vector<CustomPrograms::Entry> CustomPrograms::Entries(const CString& application)
{
    std::vector<Entry> entries = read(Environment::UserSettingsFile(), application);
    // The two files are never merged. A user list whose entries were all left out counts as empty
    // too.
    if (entries.empty()) {
        entries = read(Environment::MachineSettingsFile(), application);
    }
    return entries;
}

void CustomPrograms::AddCustomMenu(const CString& application, const std::vector<CMenu*>& menus)
{
    const std::vector<Entry> entries = Entries(application);
    if (entries.empty()) {
        return;
    }
    for (CMenu* menu : menus) {
        // A state of -1 means the menu does not hold the first command yet, so repeated calls do
        // not add a second popup.
        if (menu == nullptr || menu->GetMenuState(FirstCommand, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
            continue;
        }
        CMenu popup;
        popup.CreatePopupMenu();
        for (size_t i = 0; i < entries.size(); ++i) {
            popup.AppendMenu(MF_STRING, FirstCommand + i, entries[i].title);
        }
        // Detach gives the handle up to the menu; otherwise the local CMenu would destroy the
        // popup at the end of this pass.
        menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), kPopupTitle);
    }
}

bool CustomPrograms::HandleCustomMenu(const CString& application, unsigned command)
{
    if (command < FirstCommand || command > LastCommand) {
        return false;
    }
    const std::vector<Entry> entries = Entries(application);
    // Command 2342, for example, gives index 2, the third entry.
    const size_t index = command - FirstCommand;
    if (index >= entries.size()) {
        return false;
    }
    QProcess process;
    process.setProgram(entries[index].program);
    process.setArguments(entries[index].arguments);
    process.setProcessEnvironment(ProgramEnvironment());
    return process.startDetached();
}

void CustomPrograms::SetSystem(const CString& system)
{
    g_system = system;
}

void CustomPrograms::SetAcqServer(const CString& node)
{
    g_acqServer = node;
}

QProcessEnvironment CustomPrograms::ProgramEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] :
         {std::pair{"KESTRAWN_SYSTEM", &g_system}, {"KESTRAWN_ACQ_SERVER", &g_acqServer}}) {
        // Removing the variable keeps a value inherited from this process's own environment from
        // reaching the program when no name is set.
        if (value->IsEmpty())
            environment.remove(name);
        else
            environment.insert(name, value->toQString());
    }
    return environment;
}
