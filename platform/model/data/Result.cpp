#include <model/data/Result.h>

#include <model/data/ModelFields.h>
#include <model/data/ModelTable.h>
#include <model/data/Supersede.h>

IMPLEMENT_DYNCREATE(Result, CObject)

namespace {

const ModelTable<Result>& resultTable()
{
    using namespace ModelColumns;
    using R = Result;
    static const ModelTable<R> t("RESULT", {Id<R>("ID", &R::id),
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
                                            Bool<R>("SUPERSEDED", &R::superseded),
                                            Id<R>("SUPERSEDED_BY", &R::supersededBy)});
    return t;
}

struct PeakRow : Peak
{
    quint32 resultId = GetNULL_IDENT();
};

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

bool exists(const char* sql, std::initializer_list<std::pair<const char*, QVariant>> binds)
{
    SqlCursor cursor;
    return cursor.Execute(QString::fromLatin1(sql), binds) == 0 && cursor.Fetch() == 0;
}

} // namespace

std::unique_ptr<Result> Result::Make(int resultType)
{
    auto result = std::make_unique<Result>();
    result->resultType = resultType;
    return result;
}

std::unique_ptr<Result> Result::FetchPoly(quint32 resultId, int* status)
{
    auto result = std::make_unique<Result>();
    const int rc = result->Fetch(resultId);
    if (status)
        *status = rc;
    return rc == 0 ? std::move(result) : nullptr;
}

int Result::Fetch(quint32 resultId)
{
    int rc = resultTable().Fetch(resultId, *this);
    std::vector<PeakRow> rows;
    if (rc == 0)
        rc = peakTable().Select(QStringLiteral("WHERE RES_ID = :id ORDER BY PEAK_NO"),
                                {{"id", ModelDb::Id(id)}}, rows);
    peaks.assign(rows.begin(), rows.end());
    previousId = GetNULL_IDENT();
    return rc;
}

int Result::AllocateId()
{
    return ModelDb::IsNull(id) ? ModelDb::NextId(id) : 0;
}

int Result::Store()
{
    if (!ModelDb::IsNull(id) && FoundInDatabase(id))
        return RESULT_STORED;
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    const quint32 before = id;
    if (processed.isNull())
        processed = ModelDb::Now();
    superseded = false;
    supersededBy = GetNULL_IDENT();
    int rc = resultTable().Insert(*this, &Result::id);
    for (std::size_t i = 0; rc == 0 && i < peaks.size(); ++i) {
        PeakRow row;
        static_cast<Peak&>(row) = peaks[i];
        row.resultId = id;
        rc = peakTable().Insert(row, &PeakRow::resultId);
    }
    if (rc == 0)
        rc = Supersede::Row("RESULT", previousId, id);
    rc = transaction.End(rc);
    if (rc != 0)
        id = before;
    else
        previousId = GetNULL_IDENT();
    return rc;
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
        d.Append(Field(30555, &E::resultType, "RESULT", "RESULT_TYPE", "Result Type"));
        d.Append(Field(0, &E::procMethName, "RESULT", "PROCMETH_NAME", "Processing Method", 30));
        d.Append(Field(0, &E::channel, "RESULT", "CHANNEL", "Channel", 30));
        d.Append(Field(0, &E::processedBy, "RESULT", "PROCESSEDBY", "Processed By", 30));
        return d;
    }();
    return defs;
}
