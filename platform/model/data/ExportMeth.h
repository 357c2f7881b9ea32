// An export method (method kind 12): what the export command writes for the chosen objects and where.
// Three parts, each with its own outputs:
// - the field part: chosen fields of each object as a delimited text table, to a file or by mail;
// - the raw part: the chromatograms themselves, as AIA/ANDI netCDF (output 1), ASCII (output 2) and
//   JCAMP-DX (output 3), each to its folder, and by mail;
// - the report part: reports of the objects, to three outputs, written by the report engine.
// Switches are int members (0 or 1) so that dialog fields bind them like every other field.
#pragma once

#include <QByteArray>
#include <model/data/Method.h>
#include <vector>

// A field of an export list: the summary field's name and the summary function applied to it (0: none,
// the value of each object).
struct ExportField
{
    CString name;
    int type = 0;     // the field's value type, which decides the functions that fit it
    int function = 0; // 1-7

    bool operator==(const ExportField&) const = default;
};

class ExportMeth : public Method
{
    DECLARE_DYNCREATE(ExportMeth)

public:
    static constexpr int kKind = 12;
    static constexpr int kRawOutputs = 3;
    enum RawOutput
    {
        kAiaOutput = 0,
        kAsciiOutput = 1,
        kJCampOutput = 2
    };
    enum Recipients
    {
        kTypedRecipients = 0,
        kRecipientField = 1
    };

    ExportMeth();
    ExportMeth(const ExportMeth&) = default;
    ExportMeth& operator=(const ExportMeth&) = default;

    // Field part.
    int fieldToFile = 0;
    int fieldToMail = 0;
    int fieldUseList = 1;   // the field list gives the columns
    int fieldUseLayout = 0; // the stored table layout gives them
    int fieldHeader = 1;    // a first line of column titles
    int fieldRecipientsFrom = kTypedRecipients;
    int fieldFileMode = 1; // 1: replace the file, 2: append to it
    CString fieldFileName;
    CString fieldFolder;
    CString fieldRecipients;
    CString fieldRecipientField;
    CString fieldDelimiter = "\t";
    CString fieldRecordDelimiter = "\r\n";
    CString fieldTextQualifier = "\"";
    std::vector<ExportField> fieldList;
    QByteArray fieldLayout; // the table layout, in the report engine's own format

    // Raw part.
    int rawToFile[kRawOutputs] = {0, 0, 0};
    int rawToMail[kRawOutputs] = {0, 0, 0};
    int rawHeader = 1; // the ASCII output starts with the channel's description
    int rawRecipientsFrom = kTypedRecipients;
    CString rawFolder1;
    CString rawFolder2;
    CString rawFolder3;
    CString rawFileName; // names the files of every output; empty: named after each channel
    CString rawRecipients;
    CString rawDelimiter = "\t";
    CString rawRecordDelimiter = "\r\n";
    CString rawDecimalPoint = ".";
    std::vector<ExportField> rawFieldList;

    // Report part: kept and stored as given; the report engine writes it.
    int reportToFile[kRawOutputs] = {0, 0, 0};
    int reportToMail = 0;
    CString reportMethod;
    CString reportFileName;
    CString reportFolder1;
    CString reportFolder2;
    CString reportFolder3;
    CString reportRecipients;

    // Result sets chosen for export go as sets (not as their results) to the field part and the report
    // part while these are on.
    int resultSetFields = 0;
    int resultSetReport = 0;

    bool DoFieldExport() const { return fieldToFile || fieldToMail; }
    bool DoRawExport() const;
    bool DoReportExport() const;
    // A text table has a row per object or rows of summaries, never both: in each list either no field
    // has a summary function or every field has one.
    bool DoSummariesMatch() const;
    // The folder text of raw output `index` (0-2).
    CString& RawFolder(int index);
    const CString& RawFolder(int index) const;
    CString& ReportFolder(int index);
    // Points every file output at `folder` and `fileName`: the export command's one destination.
    void SetDestination(const CString& folder, const CString& fileName);

    // The settings the export method pages exchange, by field id 31809-31840.
    static const FieldDefs& GetFieldDefs();

protected:
    void WriteBody(QDataStream& out) const override;
    bool ReadBody(QDataStream& in) override;
};
