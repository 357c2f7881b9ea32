/*
 * Turns the user's edits of table rows into changes of m_method.lines. An edit arrives with a row
 * number, which m_rowLines translates to a line index; a virtual hook may refuse it, the vector is
 * changed, and SampleSetLinesChanged marks the method and rebuilds the rows. OnRowsModified is
 * called after that, so an override finds rows and lines in step again. Typing into the empty row
 * takes its own path, from CellChangedUpdate to appendTypedLine, and the clipboard commands
 * exchange lines as the bytes of SampleSetLineCopy.
 */
#include "CSampleTableView.h"

#include <algorithm>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/clipboard/GlobalMemory.h>
#include <model/data/SampleSetLineCopy.h>
#include <model/data/SampleSetLineRules.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/sampletable_ids.h>
#include <utility>
#include <views/TableModel.h>
#include <views/TablePrinter.h>

IMPLEMENT_DYNCREATE(CSampleTableView, TableView)

BEGIN_MESSAGE_MAP(CSampleTableView, TableView)
ON_COMMAND(ID_EDIT_COPY, &CSampleTableView::OnEditCopy)
ON_COMMAND(ID_EDIT_PASTE, &CSampleTableView::OnEditPaste)
ON_COMMAND(ID_EDIT_CLEAR, &CSampleTableView::OnEditClear)
ON_COMMAND(ID_FILE_NEW, &CSampleTableView::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &CSampleTableView::OnFileOpen)
ON_COMMAND(ID_FILE_SAVE, &CSampleTableView::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, &CSampleTableView::OnFileSaveAs)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_UPDATE_COMMAND_UI(ID_FILE_NEW, &CSampleTableView::OnUpdateFileCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, &CSampleTableView::OnUpdateFileCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &CSampleTableView::OnUpdateFileCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, &CSampleTableView::OnUpdateFileCommand)
ON_COMMAND(ID_SAMPLE_SET_AMOUNTS, &CSampleTableView::OnSampleSetAmount)
ON_UPDATE_COMMAND_UI(ID_SAMPLE_SET_AMOUNTS, &CSampleTableView::OnUpdateSampleSetAmount)
END_MESSAGE_MAP()

namespace {

// The clipboard format of copied lines, the same in every program of the suite.
constexpr const char* kLinesFormat = "Sample Set Lines";
constexpr int kFunctionColumn = 30222;

// The lines' columns, the function shown by its name.
FieldDefs sampleTableColumns()
{
    using R = SampleSetLineRules::Function;
    static const std::pair<int, kw::res::StringId> kNames[] = {
        {SampleSetLine::kInjectSamples, IDS_FUNCTION_INJECT_SAMPLES},
        {SampleSetLine::kInjectStandards, IDS_FUNCTION_INJECT_STANDARDS},
        {R::kEquilibrate, IDS_FUNCTION_EQUILIBRATE},
        {R::kBlank, IDS_FUNCTION_BLANK},
        {SampleSetLine::kNameList, IDS_FUNCTION_NAME_LIST},
        {SampleSetLine::kInjectorPurge, IDS_FUNCTION_PURGE_INJECTOR},
        {SampleSetLine::kDetectorPurge, IDS_FUNCTION_PURGE_DETECTOR},
        {R::kStopFlow, IDS_FUNCTION_STOP_FLOW},
        {R::kWait, IDS_FUNCTION_WAIT},
        {R::kDissolutionStart, IDS_FUNCTION_DISSOLUTION_START},
        {R::kDissolutionSample, IDS_FUNCTION_DISSOLUTION_SAMPLE},
        {R::kDissolutionTarget, IDS_FUNCTION_DISSOLUTION_TARGET},
        {R::kDissolutionWash, IDS_FUNCTION_DISSOLUTION_WASH},
        {R::kDissolutionStop, IDS_FUNCTION_DISSOLUTION_STOP},
    };
    FieldDefs columns = SampleSetLine::GetFieldDefs();
    // Without this field the columns are returned as they are. The old names are cleared first, so
    // that the list holds just the ones above.
    if (const int index = columns.Find(kFunctionColumn); index >= 0) {
        FieldDef& function = columns[size_t(index)];
        function.type = FieldTypeEnum;
        function.enumDefs.clear();
        for (const auto& [value, text] : kNames)
            function.enumDefs.emplace_back(value, Resources::string(text));
    }
    return columns;
}

} // namespace

CSampleTableView::CSampleTableView() = default;

CSampleTableView::~CSampleTableView() = default;

// The base class has to create the window first; -1 makes the creation fail.
int CSampleTableView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (TableView::OnCreate(lpcs) == -1)
        return -1;
    Table().SetCols(sampleTableColumns());
    Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS |
                      TableInteractor::TBS_GRID | TableInteractor::TBS_EDIT | TableInteractor::TBS_APPEND |
                      TableInteractor::TBS_INSERT | TableInteractor::TBS_DELETE |
                      TableInteractor::TBS_MULTISELECT | TableInteractor::TBS_MOVEROWS);
    // Comes after SetStyles, because the styles decide whether the empty row is added.
    RefillRows();
    return 0;
}

// Refills directly instead of through SampleSetLinesChanged, which would set the modified flag
// whatever the caller passed. The last three parameters are there for overrides; this version
// ignores them.
void CSampleTableView::SetSampleSetMethod(const SampleSetMethod* method, bool modified, int, int, bool)
{
    if (method == nullptr)
        return;
    m_method = *method;
    m_modified = modified;
    Table().SetPrintTitle(Resources::format(IDS_SAMPLE_TABLE_TITLE, m_method.GetName()));
    RefillRows();
    UpdateTitle();
}

void CSampleTableView::NewSampleSetMethod()
{
    // Runs before the new method is taken over, so a derived table has dropped its old state by
    // the time the rows are refilled.
    OnNewMethod();
    SampleSetMethod untitled;
    untitled.SetName(Resources::string(AFX_IDS_UNTITLED));
    SetSampleSetMethod(&untitled, false, 0, 0, false);
}

bool CSampleTableView::DefinePlatesInMethod(const PlateLayouts& layouts)
{
    if (!OkToDefinePlatesInMethod())
        return false;
    // The view keeps the full layouts, while the method holds only their names, in the same order.
    m_plateLayouts = layouts;
    m_method.plateLayouts.clear();
    for (const PlateLayout& layout : layouts)
        m_method.plateLayouts.push_back(layout.name);
    SampleSetLinesChanged();
    return true;
}

bool CSampleTableView::ClearPlatesInMethod()
{
    if (!OkToClearPlatesInMethod())
        return false;
    m_plateLayouts.clear();
    m_method.plateLayouts.clear();
    SampleSetLinesChanged();
    return true;
}

bool CSampleTableView::IsLineShown(int line) const
{
    return line >= 0 && line < NumLines();
}

void CSampleTableView::RefillRows()
{
    m_rowLines.clear();
    std::vector<void*> rows;
    for (int i = 0; i < NumLines(); ++i) {
        if (!IsLineShown(i))
            continue;
        m_rowLines.push_back(i);
        rows.push_back(&m_method.lines[size_t(i)]);
    }
    // The empty row gets no entry in m_rowLines, which is why LineOfRow answers -1 for it.
    if (offersNewLineRow())
        rows.push_back(&m_newLine);
    // The map above is already filled at this point, so LineOfRow and RowOfLine work before the
    // grid exists.
    if (Table().Grid() == nullptr)
        return;
    Table().SetRows(std::move(rows));
    // A stored layout may carry a sort; the rows stay in the lines' order.
    if (Table().Model()->SortField() != 0)
        Table().SortColumn(0);
}

int CSampleTableView::LineOfRow(int row) const
{
    return row >= 0 && row < static_cast<int>(m_rowLines.size()) ? m_rowLines[size_t(row)] : -1;
}

int CSampleTableView::RowOfLine(int line) const
{
    const auto it = std::find(m_rowLines.begin(), m_rowLines.end(), line);
    return it == m_rowLines.end() ? -1 : static_cast<int>(it - m_rowLines.begin());
}

// The empty row may be part of the selection; it has no line and is left out.
std::vector<int> CSampleTableView::SelectedLines()
{
    std::vector<int> lines;
    for (int row : Table().GetSelectedRows())
        if (LineOfRow(row) >= 0)
            lines.push_back(LineOfRow(row));
    std::sort(lines.begin(), lines.end());
    return lines;
}

bool CSampleTableView::PrepareNewLine(int&, SampleSetLine&)
{
    return true;
}

// Both rows must show lines, so the empty row can be neither moved nor used as a target.
bool CSampleTableView::OkToMoveRow(int row, int to)
{
    return LineOfRow(row) >= 0 && LineOfRow(to) >= 0;
}

bool CSampleTableView::CanPasteRow(SampleSetLine&)
{
    return true;
}

void CSampleTableView::OnRowsModified(int, int, int) {}

// Needs no refill: the row points at the line itself, and the number of lines is the same.
void CSampleTableView::LineCellChanged(int, int)
{
    m_modified = true;
}

bool CSampleTableView::AddLine(int row)
{
    int index = LineOfRow(row) >= 0 ? LineOfRow(row) : NumLines();
    SampleSetLine line;
    if (!PrepareNewLine(index, line))
        return false;
    // PrepareNewLine may have moved the index, so it is brought back into range: with 5 lines, 9
    // becomes 5, the end.
    index = std::clamp(index, 0, NumLines());
    m_method.lines.insert(m_method.lines.begin() + index, line);
    SampleSetLinesChanged();
    OnRowsModified(index, kRowsAdded, 1);
    return true;
}

int CSampleTableView::DeleteSelectedLines()
{
    std::vector<int> lines;
    for (int row : Table().GetSelectedRows())
        if (LineOfRow(row) >= 0 && OkToDeleteRow(row))
            lines.push_back(LineOfRow(row));
    if (lines.empty())
        return 0;
    std::sort(lines.begin(), lines.end());
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        m_method.lines.erase(m_method.lines.begin() + *it);
    SampleSetLinesChanged();
    // The renumbering starts at the line that took the first removed line's place.
    if (lines.front() < NumLines())
        OnRowsModified(lines.front(), kRowsRemoved, static_cast<int>(lines.size()));
    return static_cast<int>(lines.size());
}

bool CSampleTableView::MoveRow(int row, int to)
{
    if (!OkToMoveRow(row, to))
        return false;
    const int from = LineOfRow(row), dest = LineOfRow(to);
    // The line is copied out before the erase, and `dest` is its final index in either direction.
    // With A B C D, moving 1 to 3 gives A C D B, and moving 3 to 1 gives A D B C.
    SampleSetLine line = m_method.lines[size_t(from)];
    m_method.lines.erase(m_method.lines.begin() + from);
    m_method.lines.insert(m_method.lines.begin() + dest, std::move(line));
    SampleSetLinesChanged();
    return true;
}

QByteArray CSampleTableView::CopyLines()
{
    std::vector<int> lines = SelectedLines();
    // Falls back to the shown lines only, so hidden ones are not copied. Selecting just the empty
    // row ends here as well.
    if (lines.empty())
        lines = m_rowLines;
    std::vector<SampleSetLine> copies;
    for (int line : lines)
        copies.push_back(m_method.lines[size_t(line)]);
    return SampleSetLineCopy::Write(copies);
}

bool CSampleTableView::PasteLines(const QByteArray& bytes, int row)
{
    std::vector<SampleSetLine> pasted;
    if (!SampleSetLineCopy::Read(bytes, pasted) || pasted.empty())
        return false;
    // All lines are checked before the first is inserted, so a refusal leaves the method as it
    // was. CanPasteRow gets a reference and may adjust the line that is then inserted.
    for (SampleSetLine& line : pasted)
        if (!CanPasteRow(line))
            return false;
    const int index = LineOfRow(row) >= 0 ? LineOfRow(row) : NumLines();
    m_method.lines.insert(m_method.lines.begin() + index, pasted.begin(), pasted.end());
    SampleSetLinesChanged();
    OnRowsModified(index, kRowsPasted, static_cast<int>(pasted.size()));
    return true;
}

void CSampleTableView::SampleSetLinesChanged()
{
    m_modified = true;
    RefillRows();
}

void CSampleTableView::OnEditCopy()
{
    const QByteArray bytes = CopyLines();
    // Not deleted here, because SetClipboard hands the object over to the clipboard.
    auto* source = new COleDataSource;
    source->CacheGlobalData(RegisterClipboardFormat(kLinesFormat),
                            GlobalFromBytes(bytes.constData(), bytes.size()));
    source->SetClipboard();
}

void CSampleTableView::OnEditPaste()
{
    COleDataObject clipboard;
    if (!clipboard.AttachClipboard())
        return;
    HGLOBAL block = clipboard.GetGlobalData(RegisterClipboardFormat(kLinesFormat));
    if (block == nullptr)
        return;
    // QByteArray takes its own copy, so the block can be unlocked and freed at once. GlobalSize
    // may be larger than what was asked for, so the bytes can have a tail after the copied lines.
    const QByteArray bytes(static_cast<const char*>(GlobalLock(block)), qsizetype(GlobalSize(block)));
    GlobalUnlock(block);
    GlobalFree(block);
    const std::vector<int> rows = Table().GetSelectedRows();
    // PasteLines inserts before a row, hence the one after the last selected. With 4 lines and the
    // empty row 4, selecting row 3 gives 4, which has no line, and selecting row 4 gives 5, which
    // is past the table and becomes -1; both paste at the end.
    const int after = rows.empty() ? -1 : rows.back() + 1;
    PasteLines(bytes, after < Table().NumRows() ? after : -1);
}

void CSampleTableView::OnEditClear()
{
    DeleteSelectedLines();
}

bool CSampleTableView::offersNewLineRow()
{
    const uint32_t style = Table().GetStyle();
    return (style & TableInteractor::TBS_EDIT) && (style & TableInteractor::TBS_APPEND);
}

// The check against NumRows rules out a table without an empty row: with 3 lines, row 3 counts
// only if the table has a fourth row.
bool CSampleTableView::IsNewLineRow(int row)
{
    return row >= 0 && row == static_cast<int>(m_rowLines.size()) && row < Table().NumRows();
}

// Use the pointer at once: adding, removing or moving lines can leave it pointing at the wrong
// place.
SampleSetLine* CSampleTableView::RowLine(int row)
{
    if (IsNewLineRow(row))
        return &m_newLine;
    const int line = LineOfRow(row);
    return line >= 0 ? &m_method.lines[size_t(line)] : nullptr;
}

bool CSampleTableView::CellHasData(int, int row)
{
    return !IsNewLineRow(row);
}

// By now the value is already in the record the row points to, either m_newLine or a line of the
// method. Derived tables hook in at LineCellChanged, which both branches can reach.
void CSampleTableView::CellChangedUpdate(int fieldId, int row)
{
    if (IsNewLineRow(row))
        appendTypedLine(fieldId);
    else
        LineCellChanged(fieldId, row);
}

void CSampleTableView::appendTypedLine(int fieldId)
{
    // Takes the typed record and resets m_newLine in one step, so the next empty row starts blank
    // even when the line is refused below.
    const SampleSetLine typed = std::exchange(m_newLine, SampleSetLine());
    int index = NumLines();
    SampleSetLine line;
    if (!PrepareNewLine(index, line)) {
        // The typed value is dropped, and the refill shows the empty row blank again.
        RefillRows();
        return;
    }
    // The typed value goes in after the defaults, so that it is not taken for a line already filled in.
    if (const FieldDef* field = Table().GetFields().GetDef(fieldId)) {
        // Only the edited field is carried over, as text through its definition; the other values
        // are those PrepareNewLine gave.
        CString text, why;
        field->Get(&typed, text);
        field->Set(&line, text, true, why);
    }
    index = std::clamp(index, 0, NumLines());
    m_method.lines.insert(m_method.lines.begin() + index, line);
    SampleSetLinesChanged();
    OnRowsModified(index, kRowsAdded, 1);
    // The row is looked up after the refill because the line may not have landed where it was
    // typed; it is -1 if IsLineShown hides the new line.
    LineCellChanged(fieldId, RowOfLine(index));
}
