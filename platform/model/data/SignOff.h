// The project's sign-offs as the tables relate them: each names the object it signs (a result or a
// validation result) and the report method its report was printed with.
#pragma once

#include <model/data/ModelDb.h>

namespace SignOff {

// The object kinds a sign-off names.
constexpr int kResultObject = 4;
constexpr int kValidationResultObject = 51;

int GetResultOfSignOffs(quint32 resultId, Ids& out);
int GetValResOfSignOffs(quint32 validationResultId, Ids& out);
// The results (validation results) a sign-off signs.
int GetResIds(quint32 signOffId, Ids& out);
int GetValResIds(quint32 signOffId, Ids& out);
// The report method; the null id when the sign-off names none.
void GetReportMthId(quint32 signOffId, quint32& method);
int GetReportMthOfSignOffs(quint32 methodId, Ids& out);

} // namespace SignOff
