#include "ReviewBenchLab.h"

#include <QApplication>
#include <algorithm>
#include <bench/common/BenchRun.h>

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
    drawOffscreenUnlessTold();
    QApplication app(argc, argv);
    AfxSetModalHook(std::move(hook));
    const int rc = runBenchmarks(argc, argv, prepare, summary);
    AfxSetModalHook({});
    return rc;
}
