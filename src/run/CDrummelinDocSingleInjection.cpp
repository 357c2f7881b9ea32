// What a single injection needs of the document: its method set resolved to an instrument method the
// system's instruments can play, and the defaults sent first.
#include "CDrummelinDoc.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/MethSet.h>
#include <model/data/SampleSetLine.h>
#include <model/data/acquisition/CMapNameToInstMethDB.h>
#include <model/data/acquisition/InstrumentMatch.h>
#include <resources/Resources.h>
#include <resources/runset_ids.h>

namespace {

// Lines of these kinds never print, so they never ask for a printer.
bool singleInjectionPrints(const SampleSetLine& line)
{
    return line.runDialogValue != 1 && line.runDialogValue != 2;
}

} // namespace

const InstMeth* CDrummelinDoc::FetchInstrumentMethodOfSet(const CString& methodSetName,
                                                          CMapNameToInstMethDB& methods)
{
    int code = 0;
    std::unique_ptr<Method> fetched = Method::FetchPoly(methodSetName, Method::kMethodSet, &code);
    auto* set = dynamic_cast<MethSet*>(fetched.get());
    if (set == nullptr) {
        ReportDatabaseError(code, Resources::format(IDS_RUN_METHOD_SET_NOT_LOADED, methodSetName));
        return nullptr;
    }
    if (!set->HasRealInstMeth()) {
        AfxMessageBoxFormat(IDS_RUN_NO_INSTRUMENT_METHOD, MB_OK, 0, methodSetName);
        return nullptr;
    }
    const InstMeth* method = methods.Fetch(set->GetInstMethName(), &code);
    if (method == nullptr)
        ReportDatabaseError(code, Resources::format(IDS_RUN_INST_METHOD_NOT_LOADED, set->GetInstMethName()));
    return method;
}

bool CDrummelinDoc::PrepareSingleInjection(const SampleSetLine& line, CMapNameToInstMethDB& methods,
                                           std::vector<InstrumentMatch>& matches, quint32& instMethId)
{
    const InstMeth* method = FetchInstrumentMethodOfSet(line.methSetName, methods);
    if (method == nullptr || !CheckInjectorsForLine(line, *method, dualTowerMode != 0))
        return false;
    instMethId = method->GetId();
    return ResolveInstrumentMatches(methods, matches);
}

bool CDrummelinDoc::UpdateSystemDefaultsForLine(const SampleSetLine& line)
{
    return UpdateSystemDefaults(singleInjectionPrints(line));
}
