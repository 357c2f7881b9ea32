#include "ProjectDoc.h"

IMPLEMENT_DYNCREATE(ProjectDoc, MDocument)

bool ProjectLogOnPending = false;

ProjectDoc::ProjectDoc() = default;
ProjectDoc::~ProjectDoc() = default;

void ProjectDoc::OnLogOn()
{
    MDocument::OnLogOn();
    ProjectLogOnPending = true;
}

int ViewFilterTypeToDbClass(int viewType)
{
    switch (viewType) {
    case 2:
        return 3;
    case 3:
        return 17;
    case 5:
        return 4;
    case 7:
    case 9:
    case 33:
        return viewType;
    case 11:
        return 20;
    case 12:
        return 18;
    case 13:
        return 21;
    case 37:
        return 51;
    default:
        return 0;
    }
}
