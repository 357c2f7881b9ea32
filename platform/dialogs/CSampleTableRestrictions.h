// What the connected system lets the sample tables offer: the vial limit, the preparation functions,
// the injector and GC syringe choices, plates, and the instrument functions the proxies report. The
// run-samples document fills it from the system's instruments and hands it to the tables by hint; each
// table decides what a restriction means for its columns.
#pragma once

#include <base/data/FieldDef.h>
#include <dialogs/CSampleTableFunction.h>
#include <vector>

class CSampleTableRestrictions
{
public:
    // The preparation functions, in the order of their flags.
    enum Preparation
    {
        PurgeInjector,
        PurgeDetector,
        RefreshSyringe,
        WashNeedle,
        WetPrime,
        SysPrep,
        kPreparationCount
    };
    static const char* PreparationName(int preparation);
    // The preparation of a function name (case-insensitive), or -1.
    static int FindPreparation(const CString& name);

    int tableVialLimit = 0; // 0: the table keeps its own limit
    int noInjectorModule = 0;
    int singlePosition = 1;
    int noMassSpectrometer = 0;
    int projectOption2 = 0;
    int noProjectOption5 = 0;
    int preparations[kPreparationCount] = {};
    int positionCount = 0;
    FieldDef injectionVolumeField; // id 0 until a GC injector sets it
    int gcSyringe = 0;
    int gcFrontSyringe = 0;
    int gcRearSyringe = 0;
    int gcSecondKind = 0;
    int platesFirst = 0;
    bool acquisitionMode0 = false;
    bool acquisitionMode1 = false;

    const std::vector<CSampleTableFunction>& Functions() const { return m_functions; }
    // The listed function of that name (case-insensitive), or null.
    const CSampleTableFunction* FindFunction(const CString& name) const;
    // Lists a function a proxy reports: its preparation flag, its positions, and either a new entry
    // or a merge into the listed one of the same name.
    void OfferFunction(const CSampleTableFunction& function);
    void ClearFunctions() { m_functions.clear(); }

private:
    std::vector<CSampleTableFunction> m_functions;
};
