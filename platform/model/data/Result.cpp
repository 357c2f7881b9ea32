/*
 * Stores, fetches and supersedes results as whole families in the RESULT and PEAK tables, and
 * works out the figures taken from light scattering. FetchPoly reads the class code first, makes
 * an object of that class, then fills its row, peaks and content and goes down through its
 * members. Store runs in one transaction: it tests the chromatogram locks, inserts from the main
 * result downwards, then marks the replaced family. Storing, restoring ids and clearing all reach
 * the members through forEachMember, so a derived class that keeps a further member has to add it
 * there and in adoptMember.
 */
#include <base/data/AuditorBase.h>
#include <cmath>
#include <model/data/ChromDB.h>
#include <model/data/ModelFields.h>
#include <model/data/ModelTable.h>
#include <model/data/Result.h>
#include <model/data/ResultCE.h>
#include <model/data/ResultGPCV.h>
#include <model/data/ResultLS.h>
#include <model/data/ResultMS.h>
#include <model/data/ResultPDA.h>
#include <model/data/Supersede.h>

IMPLEMENT_DYNCREATE(Result, CObject)

namespace {

// A family is a main result, its members and their members; nothing deeper is stored, so a damaged
// database cannot make a fetch loop.
constexpr int kMaxFamilyDepth = 3;

// The row's figures, NULL where unset.
std::vector<ModelColumn<Result>> figureColumns()
{
    std::vector<ModelColumn<Result>> columns;
    // Each pair of functions captures its own f by value, as it is called long after the loop has
    // ended. Position f means the same in kFigureFields, in the Figure values and in
    // figures.values: MN is 0 in all three.
    for (std::size_t f = 0; f < std::size(Result::kFigureFields); ++f)
        columns.push_back({Result::kFigureFields[f].column,
                           [f](const Result& r) {
                               const double v = r.figures.values[f];
                               return v == FieldDef::kUnsetDouble ? QVariant() : QVariant(v);
                           },
                           [f](Result& r, const SqlCursor& c, int i) {
                               r.figures.values[f] = c.IsNull(i) ? FieldDef::kUnsetDouble : c.Double(i);
                           }});
    return columns;
}

std::vector<ModelColumn<Result>> withFigures(std::vector<ModelColumn<Result>> columns)
{
    for (ModelColumn<Result>& figure : figureColumns())
        columns.push_back(std::move(figure));
    return columns;
}

// One column list serves both inserting and fetching. RESULT_CLASS is written from the virtual
// ClassCode, but its reader does nothing: an object's class is settled before its row is read.
const ModelTable<Result>& resultTable()
{
    using namespace ModelColumns;
    using R = Result;
    static const ModelTable<R> t(
        "RESULT", withFigures({Id<R>("ID", &R::id),
                               Id<R>("CHROM_ID", &R::chromId),
                               Id<R>("INJ_ID", &R::injId),
                               Id<R>("SAMPLESET_ID", &R::sampleSetId),
                               Id<R>("RESULTSET_ID", &R::resultSetId),
                               Id<R>("VIAL_ID", &R::vialId),
                               Id<R>("MAIN_RESULT_ID", &R::mainResultId),
                               Id<R>("PROCMETH_ID", &R::procMethId),
                               Text<R>("PROCMETH_NAME", &R::procMethName),
                               Id<R>("CALIB_ID", &R::calibId),
                               Int<R>("RESULT_TYPE", &R::resultType),
                               Int<R>("KIND", &R::kind),
                               Text<R>("CHANNEL", &R::channel),
                               Double<R>("INJ_VOLUME", &R::injVolume),
                               Text<R>("PROCESSEDBY", &R::processedBy),
                               Text<R>("COMPUTER", &R::computer),
                               Date<R>("PROCESSED", &R::processed),
                               Text<R>("COMMENTS", &R::comments),
                               Text<R>("PROC_CODES", &R::processingCodes),
                               Bool<R>("SUPERSEDED", &R::superseded),
                               Id<R>("SUPERSEDED_BY", &R::supersededBy),
                               Int<R>("FAMILY_ROLE", &R::familyRole),
                               Int<R>("FAMILY_POS", &R::familyPos),
                               {"RESULT_CLASS", [](const R& r) { return QVariant(r.ClassCode()); },
                                [](R&, const SqlCursor&, int) {}}}));
    return t;
}

// A peak together with the id of the result it is stored under.
struct PeakRow : Peak
{
    quint32 resultId = GetNULL_IDENT();
};

// An amount that was not calculated is NaN in memory and NULL in the table, which keeps it apart
// from a calculated 0.
const ModelTable<PeakRow>& peakTable()
{
    using namespace ModelColumns;
    using P = PeakRow;
    static const ModelTable<P> t(
        "PEAK",
        {Id<P>("RES_ID", &P::resultId),
         Int<P>("PEAK_NO", &P::number),
         Text<P>("NAME", &P::name),
         Double<P>("RT", &P::retentionTime),
         Double<P>("START_TIME", &P::startTime),
         Double<P>("END_TIME", &P::endTime),
         Double<P>("AREA", &P::area),
         Double<P>("HEIGHT", &P::height),
         {"AMOUNT", [](const P& p) { return std::isnan(p.amount) ? QVariant() : QVariant(p.amount); },
          [](P& p, const SqlCursor& c, int i) { p.amount = c.IsNull(i) ? std::nan("") : c.Double(i); }},
         Id<P>("CURVE_ID", &P::curveId)});
    return t;
}

// False when no row matches, and also when the statement itself fails.
bool exists(const char* sql, std::initializer_list<std::pair<const char*, QVariant>> binds)
{
    SqlCursor cursor;
    return cursor.Execute(QString::fromLatin1(sql), binds) == 0 && cursor.Fetch() == 0;
}

// classCode is set only when 0 is returned, so callers test the return value before they use it.
int classOf(quint32 resultId, int& classCode)
{
    SqlCursor cursor;
    int rc = cursor.Execute(QStringLiteral("SELECT RESULT_CLASS FROM RESULT WHERE ID = :id"),
                            {{"id", ModelDb::Id(resultId)}});
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == SQL_NO_DATA)
        return MODEL_NOT_FOUND;
    if (rc == 0)
        classCode = int(cursor.Int(0));
    return rc;
}

// Inside the store's transaction: the row lock a no-op update takes keeps a lock from another connection
// out until the store ends, so a lock set after the caller's own test is still seen here.
int chromLockedInStore(quint32 chromId)
{
    // A result without a chromatogram has nothing that could be locked.
    if (ModelDb::IsNull(chromId))
        return 0;
    SqlCursor cursor;
    int rc = cursor.Execute(QStringLiteral("UPDATE CHROMATOGRAM SET LOCKED = LOCKED WHERE ID = :id"),
                            {{"id", ModelDb::Id(chromId)}});
    if (rc == 0)
        rc = cursor.Execute(QStringLiteral("SELECT LOCKED FROM CHROMATOGRAM WHERE ID = :id"),
                            {{"id", ModelDb::Id(chromId)}});
    if (rc != 0)
        return rc;
    // A chromatogram row that cannot be fetched counts as not locked.
    return cursor.Fetch() == 0 && cursor.Int(0) != 0 ? CHROM_LOCKED : 0;
}

// The stored members of a replaced family are replaced with it.
int supersedeMembers(quint32 oldId, quint32 newId, int depth)
{
    // Members superseded earlier are passed over, so they keep the replacement they already name.
    // The rest, at each level, are marked with the same newId, that of the new main result, not of
    // a matching new member.
    Ids members;
    int rc = ModelDb::SelectIds(
        QStringLiteral("SELECT ID FROM RESULT WHERE MAIN_RESULT_ID = :id AND SUPERSEDED = 0"),
        {{"id", ModelDb::Id(oldId)}}, members);
    for (int i = 0; rc == 0 && i < int(members.size()); ++i) {
        rc = Supersede::Row("RESULT", members[i], newId);
        // Store starts at depth 1. Members found at depth 3 are still marked, but their own
        // members are not looked for.
        if (rc == 0 && depth < kMaxFamilyDepth)
            rc = supersedeMembers(members[i], newId, depth + 1);
    }
    return rc;
}

} // namespace

Result::~Result() = default;

// Makes a plain Result whatever the object is, so a derived class has to override it to keep its
// class and its own content.
std::unique_ptr<Result> Result::Clone() const
{
    return std::make_unique<Result>(*this);
}

// A new kind of result needs its case here: without one its rows can be stored but FetchPoly
// answers MODEL_WRONG_KIND for them.
std::unique_ptr<Result> Result::MakeOfClass(int classCode)
{
    switch (classCode) {
    case 0:
        return std::make_unique<Result>();
    case ResultSub::kClassCode:
        return std::make_unique<ResultSub>();
    case ResultLS::kClassCode:
        return std::make_unique<ResultLS>();
    case ResultGPC::kClassCode:
        return std::make_unique<ResultGPC>();
    case ResultGPCV::kClassCode:
        return std::make_unique<ResultGPCV>();
    case ResultPDA::kClassCode:
        return std::make_unique<ResultPDA>();
    case ResultMS::kClassCode:
        return std::make_unique<ResultMS>();
    case ResultCE::kClassCode:
        return std::make_unique<ResultCE>();
    default:
        return nullptr;
    }
}

ChromDB* Result::FetchChrom2D(int* status)
{
    int ignored = 0;
    // Gives the code below a status to write to even when the caller passed none.
    int& rc = status ? *status : ignored;
    rc = 0;
    if (*m_chrom2D != nullptr)
        return *m_chrom2D;
    // The fetched chromatogram is kept for later calls; when none came back, the next call tries
    // again. A later change of chromId does not replace the kept one, so ClearFetchedChrom2D has
    // to come first.
    if (!*m_fetchedChrom2D) {
        std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(chromId, &rc);
        *m_fetchedChrom2D = std::move(chrom);
    }
    return m_fetchedChrom2D->get();
}

// Pointers that FetchChrom2D gave to its own fetched chromatogram must not be used after this. A
// registered one is only forgotten, as it belongs to someone else.
void Result::ClearFetchedChrom2D(bool unregister)
{
    m_fetchedChrom2D->reset();
    if (unregister)
        *m_chrom2D = nullptr;
}

// The lists own their results, hence the release. Members are appended in the order they arrive,
// which fetchFamily makes the stored order. A second light-scattering member would replace the
// first.
void Result::adoptMember(std::unique_ptr<Result> member)
{
    switch (member->familyRole) {
    case kSubResultRole:
        subResults.Add(member.release());
        break;
    case kGroupedRole:
        groupedResults.Add(member.release());
        break;
    case kLightScatteringRole:
        m_lsResult = std::move(member);
        break;
    default:
        break; // a role this class does not keep: the member is not part of its family
    }
}

// Empty slots are skipped but still count: a list of A, null, B gives positions 0 and 2. Fetched
// again, the two stand next to each other at 0 and 1. Only direct members are visited; callers
// that want the whole family recurse themselves.
void Result::forEachMember(const std::function<void(Result&, int, int)>& f)
{
    for (std::size_t i = 0; i < subResults.size(); ++i)
        if (subResults[i] != nullptr)
            f(*subResults[i], kSubResultRole, int(i));
    for (std::size_t i = 0; i < groupedResults.size(); ++i)
        if (groupedResults[i] != nullptr)
            f(*groupedResults[i], kGroupedRole, int(i));
    if (m_lsResult)
        f(*m_lsResult, kLightScatteringRole, 0);
}

// GPC types come out as plain Result objects here; only the type number tells them apart.
std::unique_ptr<Result> Result::Make(int resultType)
{
    // A PDA result keeps its peaks' purity beside them, a PDA or MS result their library hits.
    std::unique_ptr<Result> result;
    if (resultType == kPdaResultType)
        result = std::make_unique<ResultPDA>();
    else if (resultType == ResultMS::kMsResultType)
        result = std::make_unique<ResultMS>();
    else
        result = std::make_unique<Result>();
    result->resultType = resultType;
    return result;
}

std::unique_ptr<Result> Result::FetchPoly(quint32 resultId, int* status)
{
    int classCode = 0;
    // The class has to be known before the object is made, since the virtual fetchContent decides
    // what else is read.
    int rc = classOf(resultId, classCode);
    std::unique_ptr<Result> result = rc == 0 ? MakeOfClass(classCode) : nullptr;
    // The row exists, but MakeOfClass has no case for its code.
    if (rc == 0 && !result)
        rc = MODEL_WRONG_KIND;
    if (rc == 0)
        rc = result->Fetch(resultId);
    if (rc == 0)
        rc = result->fetchFamily(1);
    if (status)
        *status = rc;
    // One unreadable member makes the whole fetch fail; a partial family is never returned. The
    // move is written out because a conditional expression does not move a local by itself, and a
    // unique_ptr cannot be copied.
    return rc == 0 ? std::move(result) : nullptr;
}

int Result::fetchFamily(int depth)
{
    // FetchPoly starts at depth 1, so depths 1, 2 and 3 are read and the call at depth 4 returns
    // at once. A row naming itself as its main result would be read three more times and then the
    // descent ends.
    if (depth > kMaxFamilyDepth)
        return 0;
    Ids members;
    // Role and position bring the members back in the order insertFamily numbered them; the id
    // settles ties.
    int rc = ModelDb::SelectIds(
        QStringLiteral(
            "SELECT ID FROM RESULT WHERE MAIN_RESULT_ID = :id ORDER BY FAMILY_ROLE, FAMILY_POS, ID"),
        {{"id", ModelDb::Id(id)}}, members);
    for (int i = 0; rc == 0 && i < int(members.size()); ++i) {
        int classCode = 0;
        rc = classOf(members[i], classCode);
        std::unique_ptr<Result> member = rc == 0 ? MakeOfClass(classCode) : nullptr;
        if (rc == 0 && !member)
            rc = MODEL_WRONG_KIND;
        if (rc == 0)
            rc = member->Fetch(members[i]);
        if (rc == 0)
            rc = member->fetchFamily(depth + 1);
        // Adopted last, because the member is moved away and its own family must be complete by
        // then.
        if (rc == 0)
            adoptMember(std::move(member));
    }
    return rc;
}

int Result::Fetch(quint32 resultId)
{
    int rc = resultTable().Fetch(resultId, *this);
    std::vector<PeakRow> rows;
    if (rc == 0)
        rc = peakTable().Select(QStringLiteral("WHERE RES_ID = :id ORDER BY PEAK_NO"),
                                {{"id", ModelDb::Id(id)}}, rows);
    // Copies only the Peak part of each row. After a failure the rows are empty or incomplete, so
    // the caller has to go by the return value.
    peaks.assign(rows.begin(), rows.end());
    // Not a column of the table: an object that is used again must not carry over the result it
    // was to replace.
    previousId = GetNULL_IDENT();
    if (rc == 0)
        rc = fetchContent();
    return rc;
}

// An id the result already has is kept, so calling this twice does not change what calibration
// points refer to.
int Result::AllocateId()
{
    return ModelDb::IsNull(id) ? ModelDb::NextId(id) : 0;
}

// The key is made from the result's own id, so call this once the result has one. With injection
// 12, no chromatogram and vial 7 the text reads "injection 12, chromatogram -, vial 7".
AuditRecord Result::StoredAuditRecord(quint32 injectionId, quint32 chromId, quint32 vialId) const
{
    const auto idText = [](quint32 ident) {
        return ModelDb::IsNull(ident) ? QStringLiteral("-") : QString::number(ident);
    };
    AuditRecord record;
    record.action = AuditorBase::ResultStored;
    record.key = AuditorBase::MakeResultRecordKey(id);
    record.text1 = CString(QStringLiteral("injection %1, chromatogram %2, vial %3")
                               .arg(idText(injectionId), idText(chromId), idText(vialId)));
    record.comment = comments;
    return record;
}

int Result::Store()
{
    // An id that was only allocated is not found in the table and goes on to be stored.
    if (!ModelDb::IsNull(id) && FoundInDatabase(id))
        return RESULT_STORED;
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    // Inserting changes the id and mainResultId of the family as it goes. The pointers and their
    // old values are taken first, in matching order, so that a failure can put each back; the
    // family's structure must not change in between.
    const std::vector<quint32*> ids = familyIds();
    std::vector<quint32> before;
    for (const quint32* familyId : ids)
        before.push_back(*familyId);
    int rc = 0;
    // The locks of this result's chromatogram and those of its direct members are tested before
    // the first insert.
    std::vector<quint32> chroms{chromId};
    forEachMember([&](Result& member, int, int) { chroms.push_back(member.chromId); });
    for (std::size_t i = 0; rc == 0 && i < chroms.size(); ++i)
        rc = chromLockedInStore(chroms[i]);
    if (rc == 0)
        rc = insertFamily();
    // Comes after the insert because the old row is to name the new id, which may not exist until
    // then.
    if (rc == 0)
        rc = Supersede::Row("RESULT", previousId, id);
    if (rc == 0 && !ModelDb::IsNull(previousId))
        rc = supersedeMembers(previousId, id, 1);
    // The ids are restored by what End returns, so a transaction that fails while ending counts as
    // well.
    rc = transaction.End(rc);
    if (rc != 0) {
        for (std::size_t i = 0; i < ids.size(); ++i)
            *ids[i] = before[i];
    } else {
        // The replacement is done, so the object no longer names a result to replace.
        previousId = GetNULL_IDENT();
    }
    return rc;
}

// The result's own row goes in first, since its peaks, its content and its members are all stored
// under its id.
int Result::insertFamily()
{
    // A time set by processing is kept. Members without one take their parent's, so the family
    // does not drift apart by the time its inserts take.
    if (processed.isNull())
        processed = ModelDb::Now();
    // The object may have been fetched from a superseded row; the new row starts as a current one.
    superseded = false;
    supersededBy = GetNULL_IDENT();
    int rc = resultTable().Insert(*this, &Result::id);
    if (rc == 0)
        rc = storeContent();
    for (std::size_t i = 0; rc == 0 && i < peaks.size(); ++i) {
        PeakRow row;
        // Copies the Peak part alone; the result's id is set separately below.
        static_cast<Peak&>(row) = peaks[i];
        row.resultId = id;
        rc = peakTable().Insert(row, &PeakRow::resultId);
    }
    forEachMember([&](Result& member, int role, int pos) {
        // forEachMember cannot be stopped halfway, so after a failure the remaining members are
        // passed over here.
        if (rc != 0)
            return;
        // A member fetched with its stored family is stored anew under the new main result.
        if (!ModelDb::IsNull(member.id) && FoundInDatabase(member.id))
            member.id = GetNULL_IDENT();
        // Role and position come from where the member stands now, not from what it was fetched
        // with. The id is that of the direct parent: a member's own member names that member, not
        // the main result, which is why fetching and superseding go level by level.
        member.mainResultId = id;
        member.familyRole = role;
        member.familyPos = pos;
        if (member.processed.isNull())
            member.processed = processed;
        rc = member.insertFamily();
    });
    return rc;
}

// A main result with one sub-result gives four pointers: id and mainResultId of the main result,
// then those of the sub-result.
std::vector<quint32*> Result::familyIds()
{
    std::vector<quint32*> ids{&id, &mainResultId};
    forEachMember([&](Result& member, int, int) {
        const std::vector<quint32*> more = member.familyIds();
        ids.insert(ids.end(), more.begin(), more.end());
    });
    return ids;
}

bool Result::FoundInDatabase(quint32 resultId)
{
    return exists("SELECT 1 FROM RESULT WHERE ID = :id", {{"id", ModelDb::Id(resultId)}});
}

bool Result::FoundInDatabase(quint32 resultId, quint32 procMethId)
{
    return exists("SELECT 1 FROM RESULT WHERE ID = :id AND PROCMETH_ID = :meth",
                  {{"id", ModelDb::Id(resultId)}, {"meth", ModelDb::Id(procMethId)}});
}

// False also for an id that is not stored.
bool Result::IsResultSupercededNow(quint32 resultId)
{
    return exists("SELECT 1 FROM RESULT WHERE ID = :id AND SUPERSEDED = 1", {{"id", ModelDb::Id(resultId)}});
}

quint32 Result::GetChromId(quint32 resultId)
{
    quint32 out = GetNULL_IDENT();
    ModelDb::SelectId(QStringLiteral("SELECT CHROM_ID FROM RESULT WHERE ID = :id"),
                      {{"id", ModelDb::Id(resultId)}}, out);
    return out;
}

int Result::GetChromatogramOfResults(quint32 chromId, Ids& out)
{
    return ModelDb::SelectIds(
        QStringLiteral("SELECT ID FROM RESULT WHERE CHROM_ID = :id AND SUPERSEDED = 0 ORDER BY ID"),
        {{"id", ModelDb::Id(chromId)}}, out);
}

// Superseded results are included, unlike in GetChromatogramOfResults.
int Result::GetResultSetOfResults(quint32 resultSetId, Ids& out)
{
    return ModelDb::SelectIds(QStringLiteral("SELECT ID FROM RESULT WHERE RESULTSET_ID = :id ORDER BY ID"),
                              {{"id", ModelDb::Id(resultSetId)}}, out);
}

const FieldDefs& Result::GetFieldDefs()
{
    using ModelFields::Field;
    using E = Result;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(30566, &E::id, "RESULT", "ID", "Result Id"));
        d.Append(ModelFields::Coded(30555, &E::resultType, "RESULT", "RESULT_TYPE", "Result Type",
                                    {{1, "LC"},
                                     {2, "GPC"},
                                     {3, "PDA"},
                                     {4, "MS"},
                                     {6, "GPCV"},
                                     {7, "Viscometry"},
                                     {10, "Light Scattering"}}));
        d.Append(Field(30567, &E::procMethName, "RESULT", "PROCMETH_NAME", "Processing Method", 30));
        d.Append(Field(30568, &E::channel, "RESULT", "CHANNEL", "Channel", 30));
        d.Append(Field(30569, &E::processedBy, "RESULT", "PROCESSEDBY", "Processed By", 30));
        // The figures take their field ids, 30610 to 30620, from kFigureFields; CheckFaults
        // matches criteria against the same ids.
        ModelFields::AppendComputed(d, "RESULT", &E::figures, E::kFigureFields);
        return d;
    }();
    return defs;
}

bool Result::HasProcessingCode(const char* code) const
{
    // Codes are whole words: "P19 " is not found inside "XP19 ".
    const std::string& codes = processingCodes.str();
    // The blank closes the word, so looking for "P1" does not hit "P19 ".
    const std::string word = std::string(code) + ' ';
    // A hit inside a longer code does not end the search. In "XP19 P19 " the first hit, at 1,
    // follows an X; the search goes on from 2 and finds the whole word at 5.
    for (std::size_t at = codes.find(word); at != std::string::npos; at = codes.find(word, at + 1))
        if (at == 0 || codes[at - 1] == ' ')
            return true;
    return false;
}

// The blank after the code is what HasProcessingCode searches for; a code added without it would
// not be found. "LS15 " becomes "LS15 P19 ".
void Result::NoteProcessingCode(const char* code)
{
    if (!HasProcessingCode(code))
        processingCodes.str() += std::string(code) + ' ';
}

// A refused value leaves an earlier one standing, so figures have to be cleared before they are
// worked out anew.
void Result::setFigure(Figure figure, double value)
{
    // A figure processing could not give (zero, NaN) stays unset rather than show a made-up value.
    if (std::isfinite(value) && value != 0.0)
        figures.values[figure] = value;
}

void Result::UpdateFigures()
{
    figures = {};
    // Null without a companion, and also when the companion is not a ResultLS; the figures then
    // stay unset.
    const auto* ls = dynamic_cast<const ResultLS*>(GetLsResult());
    if (ls == nullptr)
        return;
    setFigure(kFigureLsMw, ls->dists.mw);
    // Rz² = Σ h·M·Rg² / Σ h·M over the slices where the scattering gave both.
    double weighted = 0.0, total = 0.0;
    for (const GpcSliceRow& slice : ls->dists.slices)
        if (std::isfinite(slice.molarMass) && std::isfinite(slice.radius)) {
            // Slices of height 1 and 3, both of molar mass 100, with radii 10 and 20 give 10000 +
            // 120000 = 130000 here and a total of 400, so Rg is the root of 325, about 18.03.
            weighted += slice.height * slice.molarMass * slice.radius * slice.radius;
            total += slice.height * slice.molarMass;
        }
    // The total is 0 when no slice had both values, and heights below zero can turn either sum
    // negative; neither the division nor the root is tried then.
    if (total > 0.0 && weighted >= 0.0)
        setFigure(kFigureRg, std::sqrt(weighted / total));
}

// Peak times, areas and heights are not touched. What a derived class calculated goes through its
// clearCalculated, and each member then does the same for itself and its own members.
void Result::ClearExceptIntegration()
{
    figures = {};
    calibId = GetNULL_IDENT();
    // The codes tell of the calculations dropped here.
    processingCodes = CString();
    for (Peak& peak : peaks) {
        peak.name = CString();
        // NaN means not calculated and is stored as NULL; 0 would read as a real amount.
        peak.amount = std::nan("");
        peak.curveId = GetNULL_IDENT();
    }
    clearCalculated();
    forEachMember([](Result& member, int, int) { member.ClearExceptIntegration(); });
}

// Only criteria on a field in kFigureFields count here; others are passed over. The list is added
// to, not emptied first, and a field with two criteria can appear in it twice.
void Result::CheckFaults(std::vector<int>& faulted) const
{
    for (const Criterion& c : criteria.limits)
        for (std::size_t i = 0; i < std::size(kFigureFields); ++i)
            if (kFigureFields[i].id == c.fieldId && criteria.IsOutside(c.fieldId, figures.values[i]))
                faulted.push_back(c.fieldId);
}
