// A report test on a fresh demonstration database with the administrator logged on, and stored
// laboratory data made the short way: a vial, an injection of it, its chromatogram and a result.
#pragma once

#include <base/data/ProjectContext.h>
#include <memory>
#include <model/data/RptMethod.h>
#include <tests/model-data/ModelTestDatabase.h>

class ReportFixture : public ModelDbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A stored vial at `position`; its id.
    quint32 Vial(const char* position, const char* sample = "Standard 1");
    // An injection of the vial (the null id for none) acquired with the method set; its id.
    quint32 Injection(quint32 vial, const CString& methodSet = CString());
    // A stored chromatogram of the injection with a Gaussian peak at 2 min over 5 min of 0.01-min points.
    quint32 Chromatogram(quint32 injection, int points = 500);
    // A stored result of the chromatogram with `peaks` peaks.
    quint32 ResultOf(quint32 chromatogram, int peaks);
    // Stores a report method built for kind `kind` under `name` with the entry scope; its id.
    quint32 StoreReportMethod(const CString& name, int scope, int kind = 3);
    // Stores a method set naming the report method.
    void StoreMethodSet(const CString& name, const CString& reportMethod);

    std::unique_ptr<ProjectContext> context;
};
