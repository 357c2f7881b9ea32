// The workstation's environment: computer name, edition, time-outs, fonts, and the settings files that
// stand in for the registry: machine-wide values in $XDG_CONFIG_DIRS (or /etc/xdg)/kestrawn/kestrawn.conf,
// per-user values in ~/.config/kestrawn/kestrawn.conf. A per-user value overrides the machine's, except
// for the database settings and service credentials, which only the machine file gives. The machine file
// may hold the database service password: it is created readable by its owner and group only (0640), and
// one that every account can read is reported when the database settings are first read.
#pragma once

#include <QVariant>
#include <base/data/Password.h>
#include <base/data/SqlDatabaseLocation.h>
#include <framework/core/CString.h>

class Environment
{
public:
    static QString MachineSettingsFile();
    static QString UserSettingsFile();

    // A setting by "Group/Key": the user's value, else the machine's, else `fallback`.
    static QVariant Value(const QString& key, const QVariant& fallback = {});
    static QVariant MachineValue(const QString& key, const QVariant& fallback = {});
    static void SetUserValue(const QString& key, const QVariant& value);
    // Writes a machine setting, creating the file 0640 when there is none. False when it cannot be written.
    static bool SetMachineValue(const QString& key, const QVariant& value);

    // The database this workstation uses (machine settings [Database]).
    static SqlDatabaseLocation DatabaseLocation();

    static CString ComputerName();
    // True when the session runs for a remote client; `name` then holds the client's address.
    static bool GetCitrixClientName(CString& name);

    // The edition switch.
    static void SetTolvane(bool on);
    static bool IsTolvane2();
    static bool IsTolvane2AutoTest();

    static int GetOleTimeout(); // milliseconds a call to another program may take
    static bool ShowOleDialogs();
    static int GetMaxRows(); // the largest page a table fetches

    static CString UIVariablePitchFontFace();
    static int UICharSet();
    static bool IsUIJapanese();
    static CString GetProductName();
    static CString FullPathToCommonHelpFile();

    // Whether the project is locked against log-ons (through the current context's database).
    static bool IsProjectLocked(const CString& project);

    // Credentials that connections to the instrument server and the processing monitor present; settings
    // with the values those services are installed with as defaults.
    static Password InstrumentServerCredential();
    static Password ProcessingMonitorCredential();
    // The proxy plugin an instrument model's installation registered for this computer (machine
    // setting "InstrumentProxies/<model>"), or "" when it has none.
    static QString InstProxyCLSID(const QString& model);
};
