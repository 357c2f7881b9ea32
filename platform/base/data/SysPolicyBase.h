// Site policies: named values in the shared schema's SYSPOLICIES table, read through the current context.
// A policy that is not set answers its default.
#pragma once

#include <QString>
#include <framework/core/CString.h>

class SqlConnection;

class SysPolicyBase
{
public:
    static int Value(SqlConnection& shared, const QString& name, int fallback);
    static int Set(SqlConnection& shared, const QString& name, int value);

    static bool DontAllowLogoffWithAppsRunning() { return current("DontAllowLogoffWithAppsRunning", 0) != 0; }
    static bool ShowProjectIdColumns() { return current("ShowProjectIdColumns", 0) != 0; }
    static bool Use30XStylePwAndThreshold() { return current("Use30XStylePwAndThreshold", 0) != 0; }
    static bool DoTarnwickManInt1154Way() { return current("DoTarnwickManInt1154Way", 0) != 0; }
    static bool PromptForSaveOnChanged() { return current("PromptForSaveOnChanged", 1) != 0; }
    static bool NoAnnotationTools() { return current("NoAnnotationTools", 0) != 0; }
    static bool SaveRptAfterSignoff() { return current("SaveRptAfterSignoff", 0) != 0; }
    static bool EnforceLockChannelsOnSignoff() { return current("EnforceLockChannelsOnSignoff", 0) != 0; }
    static bool ClearPasswordAfterEachSignOff() { return current("ClearPasswordAfterEachSignOff", 1) != 0; }
    static int EnforceSignOffInactivity() { return current("EnforceSignOffInactivity", 0); } // minutes
    static int LimitLogonAttempts() { return current("LimitLogonAttempts", 0); }
    static int PasswordsExpire() { return current("PasswordsExpire", 0); } // days
    // Whether the user authenticates against the workstation instead of the database.
    static bool useLocalAuthForThisUser(const CString& user);

private:
    static int current(const char* name, int fallback);
};
