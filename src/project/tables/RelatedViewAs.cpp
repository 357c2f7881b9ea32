/*
 * Turns the selected rows of a table into related objects and has the view show them. Each
 * function gives the view a callback that maps one selected id to related ids or, for audit
 * records, to a key text. The outcome then goes to ShowViewAsFound with the target column, the
 * target table's number and a message. The lookups go in steps, from result to validation result
 * to protocol or from set to study, with a fresh list for each step.
 */
#include "RelatedViewAs.h"

#include "LockSelection.h"
#include "ProjectBaseTableView.h"

#include <model/data/ValStudy.h>
#include <model/data/ValTestResult.h>
#include <resources/projectpopups_ids.h>
#include <resources/admintables_ids.h>
#include <resources/resulttables_ids.h>

namespace {

constexpr int kRelatedValidationResultTable = 37;
constexpr int kRelatedValidationStudyTable = 38;
constexpr int kRelatedMethodTable = 3;
constexpr int kRelatedAuditTrailTable = 22;

// Keeps the order of first appearance: with 4 and 7 in out, found 7, 9, 9 adds a single 9.
void addOnce(const Ids& found, Ids& out)
{
    for (IDENT id : found)
        if (out.Find(id) < 0)
            out.Add(id);
}

} // namespace

void ViewAsValidationResults(ProjectBaseTableView& view, const std::function<void(IDENT, Ids&)>& results)
{
    const bool found = view.ViewAsById([&](IDENT id, Ids& out) {
        Ids behind;
        results(id, behind);
        for (IDENT result : behind) {
            Ids validation;
            ValTestResult::GetValidationResultForOrvikResult(result, validation);
            addOnce(validation, out);
        }
    });
    ShowViewAsFound(view, found, "VALTESTRESULT.ID$", kRelatedValidationResultTable,
                    IDS_VIEWAS_NO_VALIDATION_RESULTS);
}

void ViewAsValidationMethods(ProjectBaseTableView& view, const std::function<void(IDENT, Ids&)>& results)
{
    const bool found = view.ViewAsById([&](IDENT id, Ids& out) {
        Ids behind;
        results(id, behind);
        for (IDENT result : behind) {
            Ids validation;
            ValTestResult::GetValidationResultForOrvikResult(result, validation);
            for (IDENT validationResult : validation) {
                // Starts as the null id and is added only when the lookup answers 0, so a failed
                // lookup adds nothing.
                quint32 protocol = GetNULL_IDENT();
                if (ValTestResult::GetProtocolForValidationResult(validationResult, protocol) == 0)
                    AddViewAsId(protocol, out);
            }
        }
    });
    ShowViewAsFound(view, found, "METHOD.ID", kRelatedMethodTable, IDS_VIEWAS_NO_PROTOCOLS);
}

namespace {

// The caller picks the lookup, from a sample set or from a result set. Its return code is not
// used; only the ids it put into studies count.
void viewAsStudies(ProjectBaseTableView& view, const std::function<void(IDENT, Ids&)>& owners,
                   int (*studiesOf)(quint32, Ids&))
{
    const bool found = view.ViewAsById([&](IDENT id, Ids& out) {
        Ids sets;
        owners(id, sets);
        for (IDENT set : sets) {
            Ids studies;
            studiesOf(set, studies);
            addOnce(studies, out);
        }
    });
    ShowViewAsFound(view, found, "VALIDATIONSTUDY.ID", kRelatedValidationStudyTable,
                    IDS_VIEWAS_NO_VALIDATION_STUDIES);
}

} // namespace

void ViewAsValidationStudies(ProjectBaseTableView& view, const std::function<quint32(IDENT)>& sampleSet)
{
    // sampleSet gives one id, so it is wrapped to fill a list as viewAsStudies expects.
    viewAsStudies(
        view, [&](IDENT id, Ids& out) { AddViewAsId(sampleSet(id), out); }, ValStudy::GetSampleSetOfStudies);
}

void ViewAsResultSetStudies(ProjectBaseTableView& view, const std::function<void(IDENT, Ids&)>& resultSets)
{
    viewAsStudies(view, resultSets, ValStudy::GetResSetOfStudies);
}

void ViewAsAuditRecords(ProjectBaseTableView& view, CString (*recordKey)(quint32))
{
    // Audit records are matched by key text rather than by id: a recordKey answer of K7 becomes
    // =K7.
    const bool found = view.ViewAsByStaticMap(
        [recordKey](IDENT id, std::vector<CString>& out) { out.push_back("=" + recordKey(id)); });
    ShowViewAsFound(view, found, "AUDITTRAIL.KEY", kRelatedAuditTrailTable, IDS_VIEWAS_NO_AUDIT_RECORDS);
}
