/*
 * Holds the settings of an export and turns them into a byte stream and back. WriteBody and
 * ReadBody are mirror images: the stream carries no names, so both must handle the same values in
 * the same order and width. GetFieldDefs gives dialogs access to the plain settings by id, while
 * the Do... tests tell the caller which parts have an output switched on and whether the field
 * lists can be written as one table. SetDestination overrides the separate folders and file names
 * with a single pair.
 */
#include <algorithm>
#include <model/data/ExportMeth.h>
#include <model/data/ModelFields.h>
#include <model/data/ModelStream.h>

IMPLEMENT_DYNCREATE(ExportMeth, Method)

// Found by argument lookup from the list streaming of ModelStream.h.
static QDataStream& operator<<(QDataStream& out, const ExportField& f)
{
    // The casts fix the stored width at 32 bits; the reader below takes the same three values in
    // this order.
    return out << f.name << qint32(f.type) << qint32(f.function);
}

static QDataStream& operator>>(QDataStream& in, ExportField& f)
{
    qint32 type = 0;
    qint32 function = 0;
    in >> f.name >> type >> function;
    f.type = type;
    f.function = function;
    return in;
}

namespace {

// Written ahead of the body and checked before anything else is read. A change to the order or
// number of stored values makes older bodies unreadable under the same format number.
constexpr quint16 kExportMethFormat = 1;

bool summariesMatch(const std::vector<ExportField>& list)
{
    // Functions {0, 0} count 0 and pass, {3, 5} count 2 of 2 and pass, {0, 3} count 1 of 2 and
    // fail. An empty list passes.
    const auto withFunction =
        std::count_if(list.begin(), list.end(), [](const auto& f) { return f.function != 0; });
    return withFunction == 0 || std::size_t(withFunction) == list.size();
}

// The array length is taken from the type and is not stored, so changing kRawOutputs changes the
// stream layout.
template <std::size_t N> void writeInts(QDataStream& out, const int (&values)[N])
{
    for (const int v : values)
        out << qint32(v);
}

template <std::size_t N> void readInts(QDataStream& in, int (&values)[N])
{
    for (int& v : values) {
        qint32 read = 0;
        in >> read;
        v = read;
    }
}

} // namespace

ExportMeth::ExportMeth() : Method(kKind) {}

bool ExportMeth::DoRawExport() const
{
    // One switch among the six is enough, whether for file or mail.
    return std::any_of(std::begin(rawToFile), std::end(rawToFile), [](int on) { return on != 0; }) ||
           std::any_of(std::begin(rawToMail), std::end(rawToMail), [](int on) { return on != 0; });
}

bool ExportMeth::DoReportExport() const
{
    return reportToMail ||
           std::any_of(std::begin(reportToFile), std::end(reportToFile), [](int on) { return on; });
}

bool ExportMeth::DoSummariesMatch() const
{
    // Both lists are checked even when the part that uses one of them is switched off.
    return summariesMatch(fieldList) && summariesMatch(rawFieldList);
}

CString& ExportMeth::RawFolder(int index)
{
    // An index other than 0 or 1 gives the third folder; there is no range check.
    return index == 0 ? rawFolder1 : index == 1 ? rawFolder2 : rawFolder3;
}

const CString& ExportMeth::RawFolder(int index) const
{
    // The cast only lets both overloads share one selection: the other overload changes nothing,
    // and the result is const again here.
    return const_cast<ExportMeth*>(this)->RawFolder(index);
}

CString& ExportMeth::ReportFolder(int index)
{
    return index == 0 ? reportFolder1 : index == 1 ? reportFolder2 : reportFolder3;
}

void ExportMeth::SetDestination(const CString& folder, const CString& fileName)
{
    fieldFolder = folder;
    fieldFileName = fileName;
    rawFileName = fileName;
    reportFileName = fileName;
    // The report part has as many folders as the raw part, so one loop serves both. The output
    // switches and recipients stay as they were.
    for (int i = 0; i < kRawOutputs; ++i) {
        RawFolder(i) = folder;
        ReportFolder(i) = folder;
    }
}

const FieldDefs& ExportMeth::GetFieldDefs()
{
    using ModelFields::Field;
    using E = ExportMeth;
    // Built once, on the first call, and shared by all later callers.
    static const FieldDefs defs = [] {
        FieldDefs d;
        // The ids do not follow the order of the members: the third raw folder opens the list,
        // while the first two are 31834 and 31835. Table and column are empty because these
        // settings are stored through WriteBody, not in columns of their own. The output arrays,
        // the field lists and the stored layout have no entry here.
        d.Append(Field(31809, &E::rawFolder3, "", "", "JCAMP-DX folder", 252));
        d.Append(Field(31810, &E::reportFileName, "", "", "Report file name", 252));
        d.Append(Field(31811, &E::reportFolder1, "", "", "Report folder 1", 252));
        d.Append(Field(31812, &E::reportFolder2, "", "", "Report folder 2", 252));
        d.Append(Field(31813, &E::reportFolder3, "", "", "Report folder 3", 252));
        d.Append(Field(31814, &E::reportRecipients, "", "", "Report recipients", 255));
        d.Append(Field(31815, &E::reportMethod, "", "", "Report method", 30));
        d.Append(Field(31816, &E::resultSetReport, "", "", "Result sets to reports"));
        d.Append(Field(31817, &E::fieldFileName, "", "", "File name", 252));
        d.Append(Field(31818, &E::fieldFolder, "", "", "Folder", 252));
        d.Append(Field(31819, &E::fieldRecipients, "", "", "Recipients", 255));
        d.Append(Field(31820, &E::fieldDelimiter, "", "", "Field delimiter", 16));
        d.Append(Field(31821, &E::fieldRecordDelimiter, "", "", "Record delimiter", 16));
        d.Append(Field(31822, &E::fieldTextQualifier, "", "", "Text qualifier", 16));
        d.Append(Field(31823, &E::fieldToFile, "", "", "Field table to file"));
        d.Append(Field(31824, &E::fieldToMail, "", "", "Field table by mail"));
        d.Append(Field(31825, &E::fieldHeader, "", "", "Column titles"));
        d.Append(Field(31826, &E::fieldFileMode, "", "", "File mode"));
        d.Append(Field(31827, &E::fieldRecipientField, "", "", "Recipient field", 64));
        d.Append(Field(31828, &E::fieldUseList, "", "", "Field list"));
        d.Append(Field(31829, &E::fieldUseLayout, "", "", "Table layout"));
        d.Append(Field(31830, &E::fieldRecipientsFrom, "", "", "Recipients from"));
        d.Append(Field(31831, &E::rawHeader, "", "", "Channel description"));
        d.Append(Field(31832, &E::rawRecipientsFrom, "", "", "Raw recipients from"));
        d.Append(Field(31833, &E::resultSetFields, "", "", "Result sets to fields"));
        d.Append(Field(31834, &E::rawFolder1, "", "", "AIA folder", 252));
        d.Append(Field(31835, &E::rawFolder2, "", "", "ASCII folder", 252));
        d.Append(Field(31836, &E::rawFileName, "", "", "Raw file name", 252));
        d.Append(Field(31837, &E::rawRecipients, "", "", "Raw recipients", 255));
        d.Append(Field(31838, &E::rawDelimiter, "", "", "Raw field delimiter", 16));
        d.Append(Field(31839, &E::rawRecordDelimiter, "", "", "Raw record delimiter", 16));
        d.Append(Field(31840, &E::rawDecimalPoint, "", "", "Decimal point", 16));
        return d;
    }();
    return defs;
}

void ExportMeth::WriteBody(QDataStream& out) const
{
    out << kExportMethFormat;
    // The seven switches come first, in the order of the pointer array in ReadBody; moving one
    // means moving it in both places.
    out << qint32(fieldToFile) << qint32(fieldToMail) << qint32(fieldUseList) << qint32(fieldUseLayout)
        << qint32(fieldHeader) << qint32(fieldRecipientsFrom) << qint32(fieldFileMode) << fieldFileName
        << fieldFolder << fieldRecipients << fieldRecipientField << fieldDelimiter << fieldRecordDelimiter
        << fieldTextQualifier << fieldList << fieldLayout;
    writeInts(out, rawToFile);
    writeInts(out, rawToMail);
    out << qint32(rawHeader) << qint32(rawRecipientsFrom) << rawFolder1 << rawFolder2 << rawFolder3
        << rawFileName << rawRecipients << rawDelimiter << rawRecordDelimiter << rawDecimalPoint
        << rawFieldList;
    writeInts(out, reportToFile);
    out << qint32(reportToMail) << reportMethod << reportFileName << reportFolder1 << reportFolder2
        << reportFolder3 << reportRecipients << qint32(resultSetFields) << qint32(resultSetReport);
}

bool ExportMeth::ReadBody(QDataStream& in)
{
    quint16 format = 0;
    // A refused format returns before any setting is touched.
    if (!ReadFormat(in, kExportMethFormat, format))
        return false;
    // Must list the members exactly as WriteBody streams them.
    int* fieldInts[] = {&fieldToFile, &fieldToMail,         &fieldUseList, &fieldUseLayout,
                        &fieldHeader, &fieldRecipientsFrom, &fieldFileMode};
    for (int* v : fieldInts) {
        qint32 read = 0;
        in >> read;
        *v = read;
    }
    in >> fieldFileName >> fieldFolder >> fieldRecipients >> fieldRecipientField >> fieldDelimiter >>
        fieldRecordDelimiter >> fieldTextQualifier >> fieldList >> fieldLayout;
    readInts(in, rawToFile);
    readInts(in, rawToMail);
    // Read into 32-bit locals to match the written width, then copied to the members once the last
    // value has been taken.
    qint32 header = 0, rawFrom = 0, reportMail = 0, setFields = 0, setReport = 0;
    in >> header >> rawFrom >> rawFolder1 >> rawFolder2 >> rawFolder3 >> rawFileName >> rawRecipients >>
        rawDelimiter >> rawRecordDelimiter >> rawDecimalPoint >> rawFieldList;
    readInts(in, reportToFile);
    in >> reportMail >> reportMethod >> reportFileName >> reportFolder1 >> reportFolder2 >> reportFolder3 >>
        reportRecipients >> setFields >> setReport;
    rawHeader = header;
    rawRecipientsFrom = rawFrom;
    reportToMail = reportMail;
    resultSetFields = setFields;
    resultSetReport = setReport;
    // The status stays bad after the first failed read, so one test at the end covers the whole
    // body. By then the members have been overwritten, so after false the object no longer holds
    // its former settings.
    return in.status() == QDataStream::Ok;
}
