// View-as steps that several tables take the same way: from the results behind each selected row to
// their validation results and validation methods, from the row's sample set to its validation studies,
// and from the row to its audit records.
#pragma once

#include <base/data/Ids.h>
#include <framework/core/CString.h>
#include <functional>

class ProjectBaseTableView;

// `results` lists the results behind one selected object. Each validation result once.
void ViewAsValidationResults(ProjectBaseTableView& view, const std::function<void(IDENT, Ids&)>& results);
// The protocol method of every validation result of those results; a method met twice is listed twice.
void ViewAsValidationMethods(ProjectBaseTableView& view, const std::function<void(IDENT, Ids&)>& results);
// `sampleSet` names the sample set of one selected object (the null id for none). Each study once.
void ViewAsValidationStudies(ProjectBaseTableView& view, const std::function<quint32(IDENT)>& sampleSet);
// The same from the result sets `resultSets` lists for one selected object.
void ViewAsResultSetStudies(ProjectBaseTableView& view, const std::function<void(IDENT, Ids&)>& resultSets);
// The audit records that carry the key of each selected object.
void ViewAsAuditRecords(ProjectBaseTableView& view, CString (*recordKey)(quint32));
