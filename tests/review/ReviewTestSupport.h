// A review document on a fresh project database (once per back end) with the chromatogram view that
// makes its entries and a view that records every hint and answers the queries.
#pragma once

#include <framework/ui/windows/CView.h>
#include <memory>
#include <model/data/Chrom2D.h>
#include <model/data/ResultLS.h>
#include <review/ReviewDoc.h>
#include <review/views/CChromView.h>
#include <review/views/TreeDBar.h>
#include <tests/model-data/ModelTestDatabase.h>
#include <vector>

class Chrom3D;

namespace reviewtest {

// Records the hints it is told; refuses queries while `refuse` is set.
class HintRecorder : public CView
{
public:
    struct Seen
    {
        uint32_t hint;
        const CObject* object;
        int intValue;        // the int a pointer payload points to, or the query's value
        const void* address; // the pointer a payload carries
    };
    void OnDraw(CDC*) override {}
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    std::vector<uint32_t> Hints() const;
    // The hints of these codes only, in order.
    std::vector<uint32_t> HintsAmong(std::initializer_list<uint32_t> codes) const;

    std::vector<Seen> seen;
    bool refuse = false;
};

class ReviewTest : public ModelDbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A stored 2D chromatogram of a new injection; temporary when asked.
    Chrom2D* StoreChrom(const CString& channel, bool temporary = false);
    // A stored channel "UV1" of a new injection: three Gaussian peaks (1, 2 and 3 minutes) on a flat
    // baseline, in `units` scaled by `unitScale`.
    std::unique_ptr<Chrom2D> StoreThreePeakChrom(const CString& units = "mV", double unitScale = 1.0);
    // A stored result of `peaks` on the channel, announced as a load announces it; its entry is current.
    RvData* AnnounceCurrent(const Chrom2D& chrom, const Peaks& peaks);
    // A stored family: a main result with two ResultSub and a ResultLS, each on a channel of its own with
    // two peaks; answers the main result fetched again with its family.
    std::unique_ptr<Result> StoreFamily();
    // The same family on these stored chromatograms, in that order.
    static std::unique_ptr<Result> StoreFamilyOn(const ChromDB& main, const ChromDB& sub1,
                                                 const ChromDB& sub2, const ChromDB& ls);
    // Announces a result and its family as the loads do (hint 15, then hint 36 for each member); the
    // entries made, main first.
    std::vector<RvData*> Announce(std::unique_ptr<Result> main);
    // A plain stored result on a channel of its own, announced with hint 15.
    RvData* AnnouncePlain(const CString& channel);
    // An entry showing a channel computed from `source`, as the 3D views make them: the 3D data as its
    // chromatogram object, the derived channel as its stored chromatogram and 2D row.
    RvData* DerivedEntry(Chrom3D* source, const CString& channel);
    // Whether the document enables the command's item; runs the command as its menu item does.
    bool Enabled(UINT id);
    void Run(UINT id);
    // A frame with the navigator docked in it, the document's navigator until the test ends: sample
    // sets and injections load through it.
    void DockNavigator();
    // The injection of the current entry's channel; the null id without one.
    quint32 CurrentInjection() const;

    std::unique_ptr<ReviewDoc> doc;
    std::unique_ptr<CChromView> chromView;
    std::unique_ptr<HintRecorder> recorder;
    std::unique_ptr<TreeDBar> navigator;
    CWnd::Guard navigatorFrame;
    quint32 m_setId = GetNULL_IDENT();
    quint32 m_injId = GetNULL_IDENT();
};

} // namespace reviewtest
