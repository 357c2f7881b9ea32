/*
 * Runs the parts of an export method one after the other and answers with the first failure. The
 * field part builds a text table, writes it and mails it. The raw part resolves the chosen objects
 * to chromatograms with their results, writes the files and collects their paths, which the mail
 * step attaches. Within a part the file outputs come before the mail, and a failure ends that part
 * while the later parts still run.
 */
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <array>
#include <interchange/Ascii2DText.h>
#include <interchange/ExportAIA2DFile.h>
#include <interchange/ExportJCampFile.h>
#include <interchange/ExportMail.h>
#include <interchange/ExportReportWriter.h>
#include <interchange/Exporter.h>
#include <interchange/FieldTable.h>
#include <interchange/InterchangeStatus.h>
#include <interchange/StoredChannel.h>
#include <map>
#include <model/data/ExportMeth.h>
#include <model/data/Result.h>

namespace {

// A file name made from stored texts must stay inside its folder.
CString safeName(const CString& name)
{
    QString s = name.toQString();
    // Slashes, backslashes and control characters become underscores: "a/b" gives "a_b".
    s.replace(QRegularExpression(QStringLiteral("[/\\\\\\x00-\\x1f]")), QStringLiteral("_"));
    // These two names hold none of the replaced characters but mean folders, so they are replaced
    // whole.
    return CString(s == QLatin1String(".") || s == QLatin1String("..") ? QStringLiteral("_") : s);
}

CString inFolder(const CString& folder, const CString& name)
{
    // filePath() returns an absolute name without the folder, so the name must lose its leading
    // slash in safeName() first.
    return CString(QDir(folder.toQString()).filePath(safeName(name).toQString()));
}

int writeText(const CString& path, const std::string& text, bool append)
{
    // Appending needs the existing file opened itself, since QSaveFile puts a new file in its
    // place.
    if (append) {
        QFile file(path.toQString());
        return file.open(QIODevice::WriteOnly | QIODevice::Append) &&
                       file.write(text.data(), qint64(text.size())) == qint64(text.size())
                   ? 0
                   : XFER_CANNOT_WRITE;
    }
    // The text goes to a temporary file that takes the target's place at commit(); until then an
    // earlier file stays as it was.
    QSaveFile file(path.toQString());
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()))
        return XFER_CANNOT_WRITE;
    return file.commit() ? 0 : XFER_CANNOT_WRITE;
}

// The field part's file name in `folder`.
CString fieldFile(const CString& folder, const ExportMeth& m)
{
    return inFolder(folder, m.fieldFileName.IsEmpty() ? "export.txt" : m.fieldFileName);
}

// A table that goes by mail only is written where the mail program can read it later.
ErrRet writeForMail(const std::string& table, const ExportMeth& m, QString& path)
{
    // Each call gets a new folder, so the tables of several recipients can share one file name
    // without overwriting each other.
    const QString folder = ExportMail::OutgoingFolder();
    if (folder.isEmpty())
        return ErrRet::Failed(XFER_CANNOT_WRITE, CString());
    path = fieldFile(CString(folder), m).toQString();
    if (const int rc = writeText(CString(path), table, false); rc != 0)
        return ErrRet::Failed(rc, CString(path));
    return ErrRet::Ok();
}

// Each recipient the recipient field names gets the table of its own objects; objects that name none
// are mailed to no one, and the answer says so.
ErrRet mailFieldsByRecipient(const Ids& ids, int kind, const ExportMeth& m)
{
    std::vector<CString> recipients;
    if (const int rc = FieldTable::Values(ids, kind, m.fieldRecipientField, recipients); rc != 0)
        return ErrRet::Failed(rc, CString());
    // Keeps the recipients in order of first appearance; the map would give them sorted by text.
    std::vector<QString> order;
    std::map<QString, Ids> objects;
    bool unaddressed = false;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // FieldTable::Values() appends one text per id, so index i means the same object in both
        // lists.
        const QString recipient = recipients[i].toQString().trimmed();
        unaddressed = unaddressed || recipient.isEmpty();
        if (recipient.isEmpty())
            continue;
        if (!objects.count(recipient))
            order.push_back(recipient);
        // Objects 1, 2, 3 naming a, b, a give a the table of 1 and 3, and b the table of 2.
        objects[recipient].Add(ids[i]);
    }
    for (const QString& recipient : order) {
        std::string table;
        if (const int rc = FieldTable::Build(objects[recipient], kind, m, table); rc != 0)
            return ErrRet::Failed(rc, CString());
        QString path;
        if (const ErrRet written = writeForMail(table, m, path); !written.IsOk())
            return written;
        // A failure stops the loop; messages handed over for earlier recipients are not taken
        // back.
        if (const int rc = ExportMail::Send({recipient}, m.GetName().toQString(), {path}); rc != 0)
            return ErrRet::Failed(rc, CString(path));
    }
    // Failed() with code 0 equals Ok(), as IsOk() looks at the code alone.
    return ErrRet::Failed(unaddressed ? XFER_MAIL_NO_RECIPIENT : 0, CString());
}

ErrRet exportFields(const Ids& ids, int kind, const ExportMeth& m)
{
    std::string table;
    if (const int rc = FieldTable::Build(ids, kind, m, table); rc != 0)
        return ErrRet::Failed(rc, CString());
    QString path;
    if (m.fieldToFile) {
        path = fieldFile(m.fieldFolder, m).toQString();
        // Mode 2 adds the table to the end of the file; any other mode replaces the file.
        if (const int rc = writeText(CString(path), table, m.fieldFileMode == 2); rc != 0)
            return ErrRet::Failed(rc, CString(path));
    }
    if (!m.fieldToMail)
        return ErrRet::Ok();
    // This way builds its own table per recipient and does not attach the file written above.
    if (m.fieldRecipientsFrom == ExportMeth::kRecipientField)
        return mailFieldsByRecipient(ids, kind, m);
    // When the table was also written to its folder, path already names that file and it is the
    // one attached.
    if (!m.fieldToFile)
        if (const ErrRet written = writeForMail(table, m, path); !written.IsOk())
            return written;
    return ErrRet::Failed(
        ExportMail::Send(ExportMail::Recipients(m.fieldRecipients), m.GetName().toQString(), {path}),
        CString());
}

// The chromatograms to write, each with the result it is exported for (null for a chromatogram).
struct Raw
{
    // exportRawFiles() reads both lists by the same index, so whatever adds to one must add to the
    // other, with the null id where there is no result.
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
            // A single result is treated as a set of one. For a chromatogram the list stays empty
            // and the loop below does nothing.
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

// The paths each raw output wrote.
using RawPaths = std::array<QStringList, ExportMeth::kRawOutputs>;

// Output 1 and 2 write a file per chromatogram, output 3 one JCAMP-DX file holding them all. An AIA file
// of a result carries its peak table.
ErrRet exportRawFiles(const Raw& raw, const ExportMeth& m, RawPaths& written)
{
    const Ids& chroms = raw.chroms;
    const CString base = m.rawFileName.IsEmpty() ? CString("chromatogram") : m.rawFileName;
    for (std::size_t i = 0; i < chroms.size(); ++i) {
        const IDENT id = chroms[i];
        // The id keeps the files of one export apart: base "run" and id 57 give run_57.cdf and
        // run_57.txt.
        const CString name = base + "_" + CString(std::to_string(id));
        if (m.rawToFile[ExportMeth::kAiaOutput]) {
            const CString path = inFolder(m.RawFolder(ExportMeth::kAiaOutput), name + ".cdf");
            if (const int rc = ExportAIA2DFile::Export(id, path, raw.results[i]); rc != 0)
                return ErrRet::Failed(rc, path);
            // A path is noted only after its file was written, so mailRaw() attaches no file that
            // failed.
            written[ExportMeth::kAiaOutput] << path.toQString();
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
            written[ExportMeth::kAsciiOutput] << path.toQString();
        }
    }
    // One file holds all channels, so its name carries no id; without chromatograms none is
    // written.
    if (m.rawToFile[ExportMeth::kJCampOutput] && !chroms.empty()) {
        const CString path = inFolder(m.RawFolder(ExportMeth::kJCampOutput), base + ".jdx");
        if (const int rc = ExportJCampFile(path).ExportChroms(chroms); rc != 0)
            return ErrRet::Failed(rc, path);
        written[ExportMeth::kJCampOutput] << path.toQString();
    }
    return ErrRet::Ok();
}

// One message carries every output that goes by mail: the files an output wrote to its folder, and for
// an output that goes by mail only, files written for the mail first.
ErrRet mailRaw(const Raw& raw, const ExportMeth& m, const RawPaths& filed)
{
    // A copy of the method in which only the outputs that are mailed but not filed are on, so that
    // exportRawFiles() can serve both cases. With AIA to file and mail and ASCII to mail only, the
    // copy writes just the ASCII files, and the message carries the AIA files from their own
    // folder.
    ExportMeth mailOnly = m;
    bool writeForMail = false;
    for (int i = 0; i < ExportMeth::kRawOutputs; ++i) {
        mailOnly.rawToFile[i] = m.rawToMail[i] && !m.rawToFile[i];
        writeForMail = writeForMail || mailOnly.rawToFile[i];
    }
    RawPaths mailed;
    if (writeForMail) {
        const QString folder = ExportMail::OutgoingFolder();
        if (folder.isEmpty())
            return ErrRet::Failed(XFER_CANNOT_WRITE, CString());
        // The outputs can share one folder because their extensions differ.
        for (int i = 0; i < ExportMeth::kRawOutputs; ++i)
            mailOnly.RawFolder(i) = CString(folder);
        if (const ErrRet files = exportRawFiles(raw, mailOnly, mailed); !files.IsOk())
            return files;
    }
    QStringList attachments;
    // An output has paths in at most one of the two lists, as mailOnly leaves out what was filed;
    // nothing is attached twice.
    for (int i = 0; i < ExportMeth::kRawOutputs; ++i)
        if (m.rawToMail[i])
            attachments << filed[std::size_t(i)] << mailed[std::size_t(i)];
    return ErrRet::Failed(
        ExportMail::Send(ExportMail::Recipients(m.rawRecipients), m.GetName().toQString(), attachments),
        CString());
}

ErrRet exportRaw(const Ids& ids, int kind, const ExportMeth& m)
{
    Raw raw;
    if (const int rc = chromatogramsOf(ids, kind, raw); rc != 0)
        return ErrRet::Failed(rc, CString());
    RawPaths written;
    if (const ErrRet files = exportRawFiles(raw, m, written); !files.IsOk())
        return files;
    // Reached only when the file outputs succeeded, so a failed write sends no mail.
    const bool mail = std::any_of(std::begin(m.rawToMail), std::end(m.rawToMail), [](int on) { return on; });
    return mail ? mailRaw(raw, m, written) : ErrRet::Ok();
}

} // namespace

ErrRet Exporter::ExportIds(const Ids& ids, int kind, const ExportMeth& method)
{
    // The parts rely on this check: chromatogramsOf() takes any kind but the first two for a
    // result set.
    if (kind != DbClassChromatogram && kind != DbClassResult && kind != DbClassResultSet)
        return ErrRet::Failed(XFER_WRONG_KIND, CString());
    ErrRet answer;
    // The argument is evaluated before the call, so a part runs even after an earlier failure;
    // only its answer is dropped.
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
