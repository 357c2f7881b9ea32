// The project document: the tables of the logged-on project (sample sets, injections, results, methods,
// ...), one per tab of its window, and the objects the user selected in them. Its update hints are in
// ProjectHints.h.
#pragma once

#include <base/data/Ids.h>
#include <model/ui/MDocument.h>

// Set by the project document's log-on, cleared by the project window's first showing and by the switch
// to the project window: while it is set the project tables do not rebuild when they load their filter.
extern bool ProjectLogOnPending;

// The object kind (DbClass) of the rows of a project view type: channels are chromatograms (3), results
// (4), sample sets (18), injections (20), result sets (21), methods (17), validation results (51); the
// curve types keep their numbers. 0 for a type without database objects of its own.
int ViewFilterTypeToDbClass(int viewType);

class ProjectDoc : public MDocument
{
    DECLARE_DYNCREATE(ProjectDoc)
public:
    ProjectDoc();
    ~ProjectDoc() override;

    void OnLogOn() override;

    // The object kind (DbClass) of the table in the current tab; 0 while no table is shown.
    int currentDbClass = 0;
    // The selected objects, one entry per project, filled by the project tables on request.
    ClipBoardIdsSet selectedIds;
};
