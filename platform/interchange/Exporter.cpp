#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <interchange/Ascii2DText.h>
#include <interchange/ExportAIA2DFile.h>
#include <interchange/ExportJCampFile.h>
#include <interchange/ExportReportWriter.h>
#include <interchange/Exporter.h>
#include <interchange/FieldTable.h>
#include <interchange/InterchangeStatus.h>
#include <interchange/StoredChannel.h>
#include <model/data/ExportMeth.h>
#include <model/data/Result.h>

namespace {

// A file name made from stored texts must stay inside its folder.
CString safeName(const CString& name)
{
    QString s = name.toQString();
    s.replace(QRegularExpression(QStringLiteral("[/\\\\\\x00-\\x1f]")), QStringLiteral("_"));
    return CString(s == QLatin1String(".") || s == QLatin1String("..") ? QStringLiteral("_") : s);
}

CString inFolder(const CString& folder, const CString& name)
{
    return CString(QDir(folder.toQString()).filePath(safeName(name).toQString()));
}

int writeText(const CString& path, const std::string& text, bool append)
{
    if (append) {
        QFile file(path.toQString());
        return file.open(QIODevice::WriteOnly | QIODevice::Append) &&
                       file.write(text.data(), qint64(text.size())) == qint64(text.size())
                   ? 0
                   : XFER_CANNOT_WRITE;
    }
    QSaveFile file(path.toQString());
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()))
        return XFER_CANNOT_WRITE;
    return file.commit() ? 0 : XFER_CANNOT_WRITE;
}

ErrRet exportFields(const Ids& ids, int kind, const ExportMeth& m)
{
    std::string table;
    if (const int rc = FieldTable::Build(ids, kind, m, table); rc != 0)
        return ErrRet::Failed(rc, CString());
    if (m.fieldToFile) {
        const CString path =
            inFolder(m.fieldFolder, m.fieldFileName.IsEmpty() ? "export.txt" : m.fieldFileName);
        if (const int rc = writeText(path, table, m.fieldFileMode == 2); rc != 0)
            return ErrRet::Failed(rc, path);
    }
    return ErrRet::Failed(m.fieldToMail ? XFER_MAIL_UNAVAILABLE : 0, CString());
}

// The chromatograms to write, each with the result it is exported for (null for a chromatogram).
struct Raw
{
    Ids chroms;
    Ids results;
};

int chromatogramsOf(const Ids& ids, int kind, Raw& out)
{
    for (const IDENT id : ids) {
        Ids results;
        if (kind == DbClassChromatogram) {
            out.chroms.Add(id);
            out.results.Add(GetNULL_IDENT());
        } else if (kind == DbClassResult) {
            results.Add(id);
        } else if (const int rc = Result::GetResultSetOfResults(id, results); rc != 0) {
            return rc;
        }
        for (const IDENT result : results) {
            out.chroms.Add(Result::GetChromId(result));
            out.results.Add(result);
        }
    }
    return 0;
}

// Output 1 and 2 write a file per chromatogram, output 3 one JCAMP-DX file holding them all. An AIA file
// of a result carries its peak table.
ErrRet exportRawFiles(const Raw& raw, const ExportMeth& m)
{
    const Ids& chroms = raw.chroms;
    const CString base = m.rawFileName.IsEmpty() ? CString("chromatogram") : m.rawFileName;
    for (std::size_t i = 0; i < chroms.size(); ++i) {
        const IDENT id = chroms[i];
        const CString name = base + "_" + CString(std::to_string(id));
        if (m.rawToFile[ExportMeth::kAiaOutput]) {
            const CString path = inFolder(m.RawFolder(ExportMeth::kAiaOutput), name + ".cdf");
            if (const int rc = ExportAIA2DFile::Export(id, path, raw.results[i]); rc != 0)
                return ErrRet::Failed(rc, path);
        }
        if (m.rawToFile[ExportMeth::kAsciiOutput]) {
            const CString path = inFolder(m.RawFolder(ExportMeth::kAsciiOutput), name + ".txt");
            AiaChromatogram channel;
            int rc = StoredChannel::Load(id, channel);
            if (rc == 0)
                rc = writeText(path,
                               Ascii2DText::Format(channel, m.rawDelimiter.GetString(),
                                                   m.rawRecordDelimiter.GetString(),
                                                   m.rawDecimalPoint.GetString(), m.rawHeader != 0),
                               false);
            if (rc != 0)
                return ErrRet::Failed(rc, path);
        }
    }
    if (m.rawToFile[ExportMeth::kJCampOutput] && !chroms.empty()) {
        const CString path = inFolder(m.RawFolder(ExportMeth::kJCampOutput), base + ".jdx");
        if (const int rc = ExportJCampFile(path).ExportChroms(chroms); rc != 0)
            return ErrRet::Failed(rc, path);
    }
    return ErrRet::Ok();
}

ErrRet exportRaw(const Ids& ids, int kind, const ExportMeth& m)
{
    Raw raw;
    if (const int rc = chromatogramsOf(ids, kind, raw); rc != 0)
        return ErrRet::Failed(rc, CString());
    if (const ErrRet files = exportRawFiles(raw, m); !files.IsOk())
        return files;
    const bool mail = std::any_of(std::begin(m.rawToMail), std::end(m.rawToMail), [](int on) { return on; });
    return ErrRet::Failed(mail ? XFER_MAIL_UNAVAILABLE : 0, CString());
}

} // namespace

ErrRet Exporter::ExportIds(const Ids& ids, int kind, const ExportMeth& method)
{
    if (kind != DbClassChromatogram && kind != DbClassResult && kind != DbClassResultSet)
        return ErrRet::Failed(XFER_WRONG_KIND, CString());
    ErrRet answer;
    const auto keepFirst = [&answer](const ErrRet& part) {
        if (answer.IsOk())
            answer = part;
    };
    if (method.DoFieldExport())
        keepFirst(exportFields(ids, kind, method));
    if (method.DoRawExport())
        keepFirst(exportRaw(ids, kind, method));
    if (method.DoReportExport()) {
        ExportReportWriter* writer = ExportReportWriter::Registered();
        keepFirst(
            ErrRet::Failed(writer ? writer->Write(ids, kind, method) : XFER_NO_REPORT_WRITER, CString()));
    }
    return answer;
}
