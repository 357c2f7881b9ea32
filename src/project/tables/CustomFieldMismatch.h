// Where the custom fields of copied objects and those of the target project differ: the rows of the
// mismatch table shown before a paste stores them, and the question whether there is anything to show.
#pragma once

#include <base/data/FieldDefs.h>
#include <framework/core/CString.h>
#include <vector>

class ArchiveCollection;

struct CustomFieldMismatchRow
{
    CString archivedName; // empty when the copy lacks the field
    CString projectName;  // empty when the target lacks it
    int problem = 0;      // the message id of the problem's text
    // Missing on a side, another type or a narrower text: the form is offered. Enumerations that
    // differ are listed but do not by themselves ask for it.
    bool differs = false;
};

// The archived and the target's fields of one custom-field kind.
struct CustomFieldKindPair
{
    int kind = 0; // the kind's bit: 1 vial, 2 result, 4 peak, 8 sample set, 16 vial amount
    const FieldDefs* archived = nullptr;
    const FieldDefs* project = nullptr;
};

// An archive's custom fields beside those of the current project, kind by kind in the order the list
// shows them: sample set, vial amount, vial, peak, result.
struct CustomFieldComparison
{
    int mask = 0; // the archive's kinds
    std::vector<CustomFieldKindPair> kinds;
    // The project's lists; a kind the project cannot hold fields of has none (its pair is skipped).
    FieldDefs projectSampleSet, projectVial, projectPeak, projectResult;

    // 0, or the status of reading the project's fields.
    int Load(const ArchiveCollection& archive);
};

namespace CustomFieldMismatch {

// The rows for the kinds whose bit is in `mask`, in the order of `kinds`; a missing list is skipped.
std::vector<CustomFieldMismatchRow> Rows(int mask, const std::vector<CustomFieldKindPair>& kinds);
// Whether the form must be offered: a field missing on either side, another type, or a narrower text.
bool Differ(int mask, const std::vector<CustomFieldKindPair>& kinds);

} // namespace CustomFieldMismatch
