#include "LogOnRecord.h"

#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>

CString AuditStationText()
{
    CString client;
    CString station = Environment::ComputerName();
    if (Environment::GetCitrixClientName(client))
        station.Format("%s*%s*", Environment::ComputerName().GetString(), client.GetString());
    return Resources::format(IDS_AUDIT_STATION, station.GetString());
}

int WriteLogOnRecord(int action)
{
    // A session of its own would log on again, and every log-on writes a log-on record of its own: the
    // user's session on the shared schema writes this one.
    ProjectContext* current = ProjectContext::Current();
    SqlConnection* shared = current != nullptr && current->IsLoggedOn() ? current->Shared() : nullptr;
    if (shared == nullptr)
        return LOGON_NO_CREDENTIAL;
    AuditRecord record;
    record.action = action;
    record.user = current->UserName();
    record.station = Environment::ComputerName();
    record.text1 = current->UserName();
    record.text2 = AuditStationText();
    return AuditorBase::Write(*shared, record);
}
