/*
 * Turns table cells into clipboard data and back. The make function gathers headings and cell
 * texts once and offers them in three forms: a versioned archive under the rows or columns format,
 * tab-separated lines without headings, and plain text with a heading line. ReadRows accepts only
 * the archive, so its reading order must mirror archiveOf. Copying rows and copying columns differ
 * only in the fields, rows and format name passed on.
 */
#include "TableClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <framework/core/CArchive.h>
#include <framework/core/CMemFile.h>
#include <framework/core/Exceptions.h>
#include <framework/ui/clipboard/ClipboardFormats.h>
#include <views/TableInteractor.h>
#include <views/TableModel.h>

namespace {

// Must change whenever the archive's layout does, because ReadRows refuses any other number.
constexpr int32_t kCopyVersion = 1;

QByteArray archiveOf(const std::vector<int>& fields, const std::vector<std::vector<CString>>& rows)
{
    CArchive ar(CArchive::store);
    // The counts come first and no row carries its own length, so each row must hold exactly one
    // text per field.
    ar << kCopyVersion << int32_t(fields.size()) << int32_t(rows.size());
    for (int field : fields)
        ar << int32_t(field);
    for (const auto& row : rows)
        for (const CString& text : row)
            ar << text;
    ar.Close();
    const auto& bytes = ar.GetFile()->GetData();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

CString linesOf(const std::vector<std::vector<CString>>& rows)
{
    // Tabs stand between cells and a line end follows every row, the last included: A and 5 become
    // "A\t5\r\n".
    CString text;
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += "\t";
            text += row[i];
        }
        text += "\r\n";
    }
    return text;
}

QMimeData* make(const TableInteractor& table, const std::vector<int>& fields, const std::vector<int>& rows,
                const char* format)
{
    const TableModel* model = table.Model();
    std::vector<std::vector<CString>> cells;
    std::vector<CString> headings;
    for (int field : fields) {
        // A field without a column gets an empty heading rather than none, so the headings stay in
        // line with the cells below them.
        const int col = model->ColumnOf(field);
        headings.push_back(col >= 0 ? CString(model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString())
                                    : CString());
    }
    cells.reserve(rows.size());
    for (int row : rows) {
        std::vector<CString> line;
        line.reserve(fields.size());
        for (int field : fields)
            line.push_back(table.GetCellText(row, field));
        cells.push_back(std::move(line));
    }
    auto* data = new QMimeData;
    data->setData(kw::clipboard::MimeTypeOfName(format), archiveOf(fields, cells));
    const CString contents = linesOf(cells);
    data->setData(kw::clipboard::MimeTypeOfName(TableClipboard::kRowContentsFormat), contents.toQString().toUtf8());
    data->setText((linesOf({headings}) + contents).toQString());
    return data;
}

// Field ids in the order of the table's columns, which becomes the order of the copied cells.
std::vector<int> visibleFields(const TableInteractor& table)
{
    std::vector<int> fields;
    for (int col = 0; col < table.NumCols(); ++col)
        fields.push_back(table.Model()->FieldId(col));
    return fields;
}

bool toClipboard(QMimeData* data)
{
    // Takes ownership of the data: the clipboard owns it once set, and without a clipboard it is
    // deleted here. The caller must not use it afterwards.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        delete data;
        return false;
    }
    clipboard->setMimeData(data);
    return true;
}

} // namespace

QMimeData* TableClipboard::MakeRows(const TableInteractor& table, const std::vector<int>& rows)
{
    return make(table, visibleFields(table), rows, kRowsFormat);
}

QMimeData* TableClipboard::MakeColumns(const TableInteractor& table, const std::vector<int>& fieldIds)
{
    // Column copies take every row, numbered from 0 in table order.
    std::vector<int> rows(size_t(table.NumRows()));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = int(i);
    return make(table, fieldIds, rows, kColumnsFormat);
}

bool TableClipboard::CopyRows(const TableInteractor& table, const std::vector<int>& rows)
{
    return toClipboard(MakeRows(table, rows));
}

bool TableClipboard::CopyColumns(const TableInteractor& table, const std::vector<int>& fieldIds)
{
    return toClipboard(MakeColumns(table, fieldIds));
}

bool TableClipboard::ReadRows(const QMimeData* data, std::vector<int>& fieldIds,
                              std::vector<std::vector<CString>>& rows, bool columns)
{
    const QString mime = kw::clipboard::MimeTypeOfName(columns ? kColumnsFormat : kRowsFormat);
    // Null data counts as nothing to read, which lets ReadClipboardRows pass on what the clipboard
    // gives without a test.
    if (data == nullptr || !data->hasFormat(mime))
        return false;
    try {
        CArchive ar(data->data(mime));
        int32_t version = 0, fieldCount = 0, rowCount = 0;
        ar >> version >> fieldCount >> rowCount;
        // Each text takes at least one byte, so a count beyond the bytes left is a damaged copy.
        if (version != kCopyVersion || fieldCount < 0 || fieldCount > kMaxFields || rowCount < 0 ||
            rowCount > kMaxRows || size_t(rowCount) * size_t(fieldCount) > ar.BytesLeft())
            return false;
        // Memory is taken only after the counts have passed. Negative ones are refused before the
        // casts, which would make them huge, and 3 rows of 4 fields need at least 12 bytes left.
        // The field ids are not counted, so this is a lower bound and reading may still fail
        // later.
        std::vector<int> fields(static_cast<size_t>(fieldCount));
        for (int& field : fields) {
            int32_t id = 0;
            ar >> id;
            field = id;
        }
        std::vector<std::vector<CString>> cells(static_cast<size_t>(rowCount),
                                               std::vector<CString>(static_cast<size_t>(fieldCount)));
        for (auto& row : cells)
            for (CString& text : row)
                ar >> text;
        // The caller's vectors are replaced only once everything has been read, so a failed read
        // leaves them as they were.
        fieldIds = std::move(fields);
        rows = std::move(cells);
        return true;
    } catch (const CException&) {
        // An archive error while reading, such as data that ends early, is answered like a foreign
        // format.
        return false;
    }
}

bool TableClipboard::ReadClipboardRows(std::vector<int>& fieldIds, std::vector<std::vector<CString>>& rows)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr && ReadRows(clipboard->mimeData(), fieldIds, rows);
}
