/*
 * Stores, reads back, clears and reports the distributions of a GPC result, and adds the
 * viscometry companion to the family handling of Result. The body is the format number, the
 * distributions, then whatever writeMore of a derived class adds; the distribution name goes to
 * its own column.
 */
#include <model/data/ModelStream.h>
#include <model/data/ResultContent.h>
#include <model/data/ResultGPC.h>

IMPLEMENT_DYNCREATE(ResultGPC, Result)

namespace {
constexpr quint16 kResultGpcFormat = 1;
} // namespace

int ResultGPC::storeContent() const
{
    return ResultContent::Store(
        id,
        [this](QDataStream& out) {
            out << kResultGpcFormat;
            dists.Write(out);
            writeMore(out);
        },
        &dists.name);
}

int ResultGPC::fetchContent()
{
    dists = Dists();
    return ResultContent::Fetch(
        id,
        [this](QDataStream& in) {
            quint16 format = 0;
            if (!ReadFormat(in, kResultGpcFormat, format) || !dists.Read(in))
                return false;
            // readMore returns nothing and is not told the format, so a short read in a derived
            // class shows only in the stream status checked next.
            readMore(in);
            return in.status() == QDataStream::Ok;
        },
        &dists.name);
}

void ResultGPC::UpdateFigures()
{
    Result::UpdateFigures();
    setFigure(kFigureMn, dists.mn);
    setFigure(kFigureMw, dists.mw);
    setFigure(kFigureMz, dists.mz);
    setFigure(kFigureMz1, dists.mz1);
    setFigure(kFigurePolydispersity, dists.polydispersity);
    setFigure(kFigureMp, dists.mp);
}

void ResultGPC::adoptMember(std::unique_ptr<Result> member)
{
    // The role decides where a member is kept; roles other than viscometry are left to Result.
    if (member->familyRole == kViscometryRole)
        m_viscoResult = std::move(member);
    else
        Result::adoptMember(std::move(member));
}

void ResultGPC::forEachMember(const std::function<void(Result&, int, int)>& f)
{
    Result::forEachMember(f);
    if (m_viscoResult)
        f(*m_viscoResult, kViscometryRole, 0);
}

void ResultGPC::clearCalculated()
{
    // Copied first because the assignment below replaces the name along with the figures.
    CString name = dists.name;
    dists = Dists();
    dists.name = name;
}
