// The user-defined programs of the Tools menu. Each program of the suite has its own list in the settings
// ([CustomPrograms] <program>\size, <program>\N\title, \program, \arguments: the per-user file, else the
// machine's); the list becomes a "Custom Programs" popup at the end of the given menus, with commands
// FirstCommand and up, and choosing one starts the program directly, without a shell. A started program
// finds the connected system and its acquisition server in its environment (KESTRAWN_SYSTEM,
// KESTRAWN_ACQ_SERVER), never on its command line.
#pragma once

#include <QProcessEnvironment>
#include <QStringList>
#include <framework/core/CString.h>
#include <vector>

class CMenu;

class CustomPrograms
{
public:
    static constexpr unsigned FirstCommand = 2340;
    static constexpr unsigned LastCommand = 2370;

    struct Entry
    {
        CString title;
        QString program;
        QStringList arguments;
    };

    static std::vector<Entry> Entries(const CString& application);
    // Adds the popup to every menu that has none yet; nothing when the list is empty.
    static void AddCustomMenu(const CString& application, const std::vector<CMenu*>& menus);
    // Starts the program of the command; false when there is none or it could not start.
    static bool HandleCustomMenu(const CString& application, unsigned command);

    // The connected system and the node of its acquisition server, for the programs started from now on.
    static void SetSystem(const CString& system);
    static void SetAcqServer(const CString& node);
    // The environment a started program gets.
    static QProcessEnvironment ProgramEnvironment();
};
