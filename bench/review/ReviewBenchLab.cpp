/*
 * Fills a database with stored sample sets, vials, injections and channels, and runs benchmarks
 * over them under Qt. Ids tie the records together: a set's id goes into its vials and injections,
 * and the set's and injection's ids go into each channel, so parents are stored first. A `Store`
 * that returns non-zero aborts the process, so no benchmark runs over half-made data. The modal
 * hook stays in place for the whole run, preparation and summary included.
 */
#include "ReviewBenchLab.h"

#include <QApplication>
#include <algorithm>
#include <bench/common/BenchRun.h>
#include <cstdlib>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/Chrom2D.h>
#include <model/data/ChromStatus.h>
#include <model/data/InjectionDB.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>

ReviewBenchDoc::ReviewBenchDoc()
{
    // The document is a member here, so the framework must not delete it when its last view goes.
    doc.m_bAutoDelete = FALSE;
    doc.OnLogOn();
    doc.AddView(&view);
}

ReviewBenchDoc::~ReviewBenchDoc()
{
    doc.DeleteContents();
    // The view is declared after the document and so is destroyed first; left attached, it would
    // leave the document with a pointer to a dead view.
    doc.RemoveView(&view);
}

double medianOf(std::vector<double> v)
{
    // An even count gives the upper of the two middle values; `v` must not be empty.
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

quint32 storeBenchSet(const char* name)
{
    SampleSetDB set;
    set.name = name;
    if (set.Store() != 0)
        std::abort();
    return set.id;
}

quint32 storeBenchInjection(quint32 setId, int number)
{
    InjectionDB injection;
    injection.sampleSetId = setId;
    injection.number = number;
    if (injection.Store() != 0)
        std::abort();
    return injection.id;
}

quint32 storeBenchValues(quint32 injectionId, quint32 setId, const char* channel, std::vector<double> values)
{
    Chrom2D chrom;
    chrom.injId = injectionId;
    chrom.sampleSetId = setId;
    chrom.channel = channel;
    chrom.sampleInterval = 1.0 / 1200.0;
    chrom.status = ChromStatus::kComplete;
    chrom.values = std::move(values);
    if (chrom.Store() != 0)
        std::abort();
    return chrom.id;
}

quint32 storeBenchChannel(quint32 injectionId, quint32 setId, const char* channel, std::size_t points,
                          int seed)
{
    std::vector<double> values(points);
    // Values stay within 0 to 999 and repeat every 1,000 points: seed 2 gives 2, 9, 16 and so on.
    for (std::size_t p = 0; p < points; ++p)
        values[p] = double((p * 7 + std::size_t(seed)) % 1000);
    return storeBenchValues(injectionId, setId, channel, std::move(values));
}

quint32 storeFourChannelSet(const char* name, int injections, int perVial, std::size_t points)
{
    SampleSetDB set;
    set.name = name;
    if (set.Store() != 0)
        std::abort();
    VialDB vial;
    for (int i = 0; i < injections; ++i) {
        // With `perVial` 3, injections 0 to 2 go into the vial at position 1 as numbers 1 to 3,
        // and injection 3 opens position 2. `perVial` must not be 0.
        if (i % perVial == 0) {
            vial = VialDB();
            vial.sampleSetId = set.id;
            vial.sampleName = "Sample";
            vial.position.Format("%d", i / perVial + 1);
            vial.sampleType = 1;
            if (vial.Store() != 0)
                std::abort();
        }
        InjectionDB injection;
        injection.sampleSetId = set.id;
        injection.vialId = vial.id;
        injection.number = i % perVial + 1;
        if (injection.Store() != 0)
            std::abort();
        for (const char* channel : {"UV 214", "UV 254", "UV 280", "RI"})
            storeBenchChannel(injection.id, set.id, channel, points, i);
    }
    return set.id;
}

void answerBoxesOk(CWnd& modal)
{
    if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal))
        box->Answer(IDOK);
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
