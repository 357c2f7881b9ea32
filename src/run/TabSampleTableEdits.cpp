// The sample table's rules for what the user types, adds, moves and pastes.
#include "CDrummelinDoc.h"
#include "TabSampleTableView.h"

#include <acquisition/CMainFrame.h>
#include <algorithm>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/DualTowerLines.h>
#include <model/data/InjectInfoStruct.h>
#include <model/data/SampleSetLineRules.h>
#include <model/data/VialRenumbering.h>
#include <resources/Resources.h>
#include <resources/sampletable_ids.h>

namespace {

constexpr int kFunctionColumn = 30222;
constexpr int kMethodSetColumn = 30225;
constexpr int kPositionColumn = 28768;
constexpr int kVolumeColumn = 30230;
constexpr int kInjectorColumn = 30231;

} // namespace

// A lookup set in m_proxyLookup takes precedence and the document is then not asked. An empty
// result means that no proxy volume is known for the line's method set.
std::optional<ProxyVolume> TabSampleTableView::GetLineProxyVolume(const SampleSetLine& line) const
{
    if (m_proxyLookup)
        return m_proxyLookup(line.methSetName);
    // The connected system's instrument proxies say what its injector allows for the line's method set.
    CDrummelinDoc* doc = GetDocument();
    float volume = 0.0f;
    bool fixed = false;
    if (doc == nullptr || !doc->GetProxyInjectionVolume(line.methSetName, volume, fixed))
        return std::nullopt;
    return ProxyVolume{volume, fixed};
}

// Starts from the frame's default, or 10.0 without a frame. A GC volume above zero replaces it,
// and the rules then fit the result to the proxy volume. The line's method set name must be filled
// in beforehand, because the proxy volume is looked up by it.
double TabSampleTableView::DefaultInjectionVolume(const SampleSetLine& line) const
{
    const CMainFrame* frame = CMainFrame::Instance();
    double frameDefault = frame != nullptr ? frame->m_defaultInjectionVolume : 10.0;
    if (const double gc = SampleSetLineRules::CalcGCInjectionVolume(line, GetGCSyrInfo()); gc > 0.0)
        frameDefault = gc;
    return InjectionVolumeRules::Default(frameDefault, GetLineProxyVolume(line));
}

bool TabSampleTableView::OkToEditCell(int fieldId, int row)
{
    const SampleSetLine* line = RowLine(row);
    if (line == nullptr)
        return false;
    // The new-line row has no stored line that could be locked, so the resume state decides there;
    // other rows depend on the lock of their line.
    if (IsNewLineRow(row) ? !resumeInfo.MayAddLines() : IsLineLocked(LineOfRow(row)))
        return false;
    if (fieldId == kVolumeColumn && !InjectionVolumeRules::VolumeEditable(GetLineProxyVolume(*line)))
        return false;
    return CSampleTableView::OkToEditCell(fieldId, row);
}

bool TabSampleTableView::OkToDeleteRow(int row)
{
    const int line = LineOfRow(row);
    // A row without a stored line cannot be deleted, nor can a locked line.
    return line >= 0 && !IsLineLocked(line);
}

bool TabSampleTableView::CellHasData(int fieldId, int row)
{
    const int line = LineOfRow(row);
    if (line < 0)
        return CSampleTableView::CellHasData(fieldId, row);
    // Only the injector column can be without data on a stored line; that depends on the line and
    // its proxy volume.
    if (fieldId != kInjectorColumn)
        return true;
    return InjectionVolumeRules::InjectorInfoHasData(m_method.lines[line],
                                                     GetLineProxyVolume(m_method.lines[line]));
}

// Highlighting marks the locked lines, the same ones that refuse edits, moves and deletion.
bool TabSampleTableView::IsDataHighlighted(int row, int)
{
    const int line = LineOfRow(row);
    return line >= 0 && IsLineLocked(line);
}

std::uint32_t TabSampleTableView::RowColour(int row)
{
    // The colour list may be empty or shorter than the table; rows beyond it get the default
    // colour.
    return row >= 0 && row < static_cast<int>(m_rowColours.size()) ? m_rowColours[row] : kDefaultRowColour;
}

// A plain vial typed in a two-tower table belongs to the tower shown.
void TabSampleTableView::NormaliseCellText(int fieldId, int, CString& text)
{
    if (fieldId != kPositionColumn || !dualTowerTable())
        return;
    // Upper case is forced only while there are no plate layouts; with layouts the typed case is
    // kept.
    if (m_plateLayouts.empty())
        text.MakeUpper();
    text.Trim();
    PlatePosition dual(&m_plateLayouts, m_vialLimit, true), plain(&m_plateLayouts, m_vialLimit, false);
    // A prefix is added only if the text fails as a two-tower position but parses as a plain one.
    // If "5" is such a text, it becomes "B:5" with the rear tower shown and "F:5" in any other
    // case, both towers shown included.
    if (!dual.Parse(text) && plain.Parse(text))
        text = CString(shownTower() == DualTowerLines::kRearShown ? "B:" : "F:") + text;
}

// Returns the message that refuses the text, or an empty string for no objection. Only a position
// that parses and names the tower not shown is refused here; text that does not parse gets no
// message from this method.
CString TabSampleTableView::positionEdited(const CString& text) const
{
    if (!dualTowerTable())
        return CString();
    PlatePosition dual(&m_plateLayouts, m_vialLimit, true);
    if (!dual.Parse(text))
        return CString();
    const PlatePosition::Tower shown = DualTowerLines::TowerOf(shownTower());
    // With kNoTower there is no single tower to compare with, so either is accepted.
    if (shown != PlatePosition::kNoTower && dual.tower() != shown)
        return Resources::string(IDS_POSITION_OTHER_TOWER);
    return CString();
}

CString TabSampleTableView::volumeEdited(const SampleSetLine& line, const CString& text)
{
    const FieldDef* column = Table().GetFields().GetDef(kVolumeColumn);
    if (column == nullptr)
        return CString();
    // The check needs the line as well as the text, since the limit comes from the proxy volume of
    // the line's method set.
    const auto check = InjectionVolumeRules::CheckVolume(text, *column, line, GetLineProxyVolume(line));
    switch (check.refusal) {
    case InjectionVolumeRules::Refusal::OverInjectorLimit:
        return Resources::format(IDS_VOLUME_OVER_INJECTOR_LIMIT, check.limit);
    case InjectionVolumeRules::Refusal::Invalid:
        return check.message;
    default:
        return CString();
    }
}

CString TabSampleTableView::injectorInfoEdited(const CString& text) const
{
    // The parser works on a line, so the text is tried on a temporary one and the table's line
    // stays untouched.
    SampleSetLine probe;
    probe.injectorInfo = text;
    InjectInfoStruct info;
    CString error, normalised;
    if (InjectInfoStruct::ParseInjectorInfo(probe, info, error, normalised))
        return CString();
    return Resources::format(IDS_INJECTOR_INFO_INVALID, error);
}

// A line that becomes an injection takes the values of the nearest injection line above it, or a new
// line's; the grid then stores the new function.
void TabSampleTableView::functionEdited(int row, const CString& text)
{
    SampleSetLine* line = RowLine(row);
    const FieldDef* column = Table().GetFields().GetDef(kFunctionColumn);
    int function = 0;
    // Goes on only when a line that is not an injection gets an injection function. A change
    // between two injection functions keeps the line's values.
    if (line == nullptr || column == nullptr || line->IsInjection() ||
        !column->GetEnumDefs().GetValue(text, function) || !SampleSetLine(function).IsInjection())
        return;
    const int index = IsNewLineRow(row) ? NumLines() : LineOfRow(row);
    for (int above = index - 1; above >= 0; --above) {
        if (m_method.lines[size_t(above)].IsInjection()) {
            *line = m_method.lines[size_t(above)];
            return;
        }
    }
    SampleSetLine fresh(function);
    if (const CMainFrame* frame = CMainFrame::Instance()) {
        fresh.methSetName = frame->m_prefs.text1;
        fresh.runTime = frame->m_prefs.amount;
    }
    // Worked out after the method set name is set, because the proxy volume depends on that name.
    fresh.injVolume = DefaultInjectionVolume(fresh);
    *line = fresh;
}

// Runs on the typed text and returns a refusal message, empty when there is none. The function
// column is special: it is never refused here, but the edit may rewrite the whole line.
CString TabSampleTableView::CellEdited(int fieldId, int row, const CString& text)
{
    const SampleSetLine* line = RowLine(row);
    if (line == nullptr)
        return CString();
    switch (fieldId) {
    case kFunctionColumn:
        functionEdited(row, text);
        return CString();
    case kPositionColumn:
        return positionEdited(text);
    case kVolumeColumn:
        return volumeEdited(*line, text);
    case kInjectorColumn:
        return injectorInfoEdited(text);
    default:
        return CSampleTableView::CellEdited(fieldId, row, text);
    }
}

void TabSampleTableView::LineCellChanged(int fieldId, int row)
{
    const int line = LineOfRow(row);
    CSampleTableView::LineCellChanged(fieldId, row);
    if (line < 0)
        return;
    SampleSetLine& edited = m_method.lines[line];
    // Another method set can bring another proxy volume, so the volume already in the line is
    // fitted to it at once.
    if (fieldId == kMethodSetColumn && edited.IsInjection())
        edited.injVolume = InjectionVolumeRules::Clamp(edited.injVolume, GetLineProxyVolume(edited),
                                                       Table().GetFields().GetDef(kVolumeColumn));
    // Function and position can affect how the rows are laid out, so these two columns refill the
    // table instead of redrawing just the one row.
    if (fieldId == kFunctionColumn || fieldId == kPositionColumn)
        RefillRows();
    Table().InvalidateRow(row);
}

// Applies the clamp of LineCellChanged to every injection line, hidden ones included, as it walks
// lines and not rows. Lines whose volume already fits are neither written nor redrawn.
void TabSampleTableView::ClampInjectionVolumes()
{
    const FieldDef* column = Table().GetFields().GetDef(kVolumeColumn);
    for (int i = 0; i < NumLines(); ++i) {
        SampleSetLine& line = m_method.lines[i];
        if (!line.IsInjection())
            continue;
        const double clamped = InjectionVolumeRules::Clamp(line.injVolume, GetLineProxyVolume(line), column);
        if (clamped == line.injVolume)
            continue;
        line.injVolume = clamped;
        Table().InvalidateRow(RowOfLine(i));
    }
}

// Completes a line before it is added and may change the index at which it goes in. Returning
// false refuses the line.
bool TabSampleTableView::PrepareNewLine(int& index, SampleSetLine& line)
{
    if (!resumeInfo.MayAddLines())
        return false;
    // A missing method set name marks a line still to be filled from the preferences. A line that
    // already names one keeps its run time and volume. The name is set first because the default
    // volume is looked up by it.
    if (line.methSetName.IsEmpty()) {
        if (const CMainFrame* frame = CMainFrame::Instance()) {
            line.methSetName = frame->m_prefs.text1;
            line.runTime = frame->m_prefs.amount;
        }
        line.injVolume = DefaultInjectionVolume(line);
    }
    if (line.platePosition.IsEmpty() && line.IsInjection())
        line.platePosition = FirstPlatePosition();
    // With a single tower shown, the neighbouring lines may be hidden ones of the other tower, so
    // the insert position is worked out over the full line list, locked lines considered. With
    // both towers shown or no lines yet, the index stays as given.
    if (dualTowerTable() && shownTower() != DualTowerLines::kBothShown && NumLines() > 0) {
        const DualTowerLines towers(m_method.lines, [this](int i) { return IsLineLocked(i); });
        index = towers.InsertPositionFor(line, index - 1);
    }
    return true;
}

// Source and destination must both be stored, unlocked lines, so nothing moves onto the new-line
// row or into the locked part.
bool TabSampleTableView::OkToMoveRow(int row, int to)
{
    const int from = LineOfRow(row), dest = LineOfRow(to);
    return from >= 0 && dest >= 0 && !IsLineLocked(from) && !IsLineLocked(dest);
}

bool TabSampleTableView::OkToDefinePlatesInMethod()
{
    // Plates may be defined freely unless a running set is paused and its method has no layouts
    // yet. In that case a single injection line is enough to refuse, with a message; a method
    // without injections may still get them.
    if (resumeInfo.state != ResumeInfo::kRunningSetPaused || !m_method.plateLayouts.empty())
        return true;
    const bool injects = std::any_of(m_method.lines.begin(), m_method.lines.end(),
                                     [](const SampleSetLine& line) { return line.IsInjection(); });
    if (injects)
        AfxMessageBox(IDS_RUNNING_SET_NEEDS_PLATES, MB_OK | MB_ICONEXCLAMATION);
    return !injects;
}

// Refused only while a running set is paused; the user is told why.
bool TabSampleTableView::OkToClearPlatesInMethod()
{
    if (resumeInfo.state != ResumeInfo::kRunningSetPaused)
        return true;
    AfxMessageBox(IDS_RUNNING_SET_NO_CLEAR_PLATES, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool TabSampleTableView::CanPasteRow(SampleSetLine& line)
{
    if (!resumeInfo.MayAddLines())
        return false;
    // Dissolution lines and their targets are refused with a message of their own, whereas a
    // resume state that forbids new lines refuses silently.
    if (SampleSetLineRules::IsDissolutionLine(line) || SampleSetLineRules::IsDissolutionTarget(line)) {
        const CString why =
            Resources::string(SampleSetLineRules::IsDissolutionLine(line) ? IDS_PASTE_DISSOLUTION_LINE
                                                                          : IDS_PASTE_DISSOLUTION_TARGET);
        MessageBox(why, Resources::string(IDS_PASTE_CAPTION), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The pasted line is changed in place to the tower shown; otherwise it could vanish from view
    // as soon as it is added.
    if (dualTowerTable())
        DualTowerLines::ConvertToShownTower(line, shownTower());
    return true;
}

void TabSampleTableView::OnRowsModified(int firstLine, int reason, int count)
{
    const CMainFrame* frame = CMainFrame::Instance();
    // A zero preference, or no frame to read it from, leaves the vials as they are.
    if (frame == nullptr || frame->m_sequentialVials == 0)
        return;
    const std::vector<int> changed =
        VialRenumbering(m_method.lines, &m_plateLayouts, m_vialLimit, m_method.dualTower)
            .Run(firstLine, reason, count);
    // When no line changed, the method is not marked as modified.
    if (changed.empty())
        return;
    m_modified = true;
    // Run reports line numbers, which differ from row numbers when lines are hidden, so each is
    // translated before redrawing.
    for (int line : changed)
        Table().InvalidateRow(RowOfLine(line));
}
