#include "ReviewBenchLab.h"

#include <QApplication>
#include <algorithm>
#include <base/data/LabDatabase.h>
#include <base/data/Password.h>
#include <base/data/SqlConnection.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>

ReviewBenchLab::ReviewBenchLab(const char* user)
{
    const SqlDatabaseLocation location = SqlDatabaseLocation::SQLiteFolder(folder.path());
    std::unique_ptr<SqlConnection> shared;
    const Password admin("BenchAdmin1");
    const Password chemist("BenchChem1");
    if (LabDatabase::Create(location, shared) != 0 ||
        LabDatabase::CreateDemo(*shared, admin, chemist, "bench") != 0)
        std::abort();
    shared.reset();
    context = std::make_unique<ProjectContext>(location);
    const Password& password = std::strcmp(user, "admin") == 0 ? admin : chemist;
    if (context->LogOn(CString(), "DEMO", user, &password) != 0)
        std::abort();
    ProjectContext::SetCurrent(context.get());
}

ReviewBenchLab::~ReviewBenchLab()
{
    ProjectContext::SetCurrent(nullptr);
}

ReviewBenchDoc::ReviewBenchDoc()
{
    doc.m_bAutoDelete = FALSE;
    doc.OnLogOn();
    doc.AddView(&view);
}

ReviewBenchDoc::~ReviewBenchDoc()
{
    doc.DeleteContents();
    doc.RemoveView(&view);
}

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int runReviewBenchmarks(int argc, char** argv, AfxModalHook hook, const std::function<void()>& prepare,
                        const std::function<void()>& summary)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    AfxSetModalHook(std::move(hook));
    prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    AfxSetModalHook({});
    return 0;
}
