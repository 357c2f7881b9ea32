// What the export commands write for one project's selected objects: the objects a table's rows stand
// for become chromatograms or results, appended as they come (an object reached twice is written
// twice). A kind the exports do not handle gives nothing.
#pragma once

#include <base/data/Ids.h>
#include <functional>
#include <interchange/ErrRet.h>

class ExportMeth;

// The ids to give the exporter for objects of `objectKind` (a DbClass), and the kind they have then
// (3 chromatograms or 4 results); 0 for a kind not exported.
int ExportIdsOfSelection(int objectKind, const Ids& objects, Ids& out);
// The chromatograms behind objects of `objectKind`, for a JCAMP-DX file.
void JCampChromsOfSelection(int objectKind, const Ids& objects, Ids& out);

// Exports `ids` of `kind` (ExportIdsOfSelection of `objects`) with `method` through `exporter`
// (Exporter::ExportIds in the program): result sets whose method has a result-set part on go out as
// result sets first, then their results without those parts. The first failure, or 0.
using ExportFunction = std::function<ErrRet(const Ids& ids, int kind, const ExportMeth& method)>;
ErrRet ExportSelectedObjects(int objectKind, const Ids& objects, const Ids& ids, int kind, ExportMeth& method,
                             const ExportFunction& exporter);
