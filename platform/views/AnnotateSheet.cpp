/*
 * Runs the dialog that edits one annotation in place through m_copy. Values reach the object along
 * two paths that meet in Apply: DoDataExchange, which also fills the controls, and OnChanged,
 * which reads them quietly through TakeValues and then notifies the owner. Both paths accept the
 * same ranges, so a limit changed in one must change in the other. Which controls are enabled and
 * which fields Apply writes depends on whether the object is a RectObj or a TextObj.
 */
#include "AnnotateSheet.h"

#include "TextObj.h"
#include <climits>
#include <cmath>
#include <cstdlib>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/annotate_ids.h>

BEGIN_MESSAGE_MAP(AnnotateSheet, MDialog)
ON_EN_CHANGE(IDC_ANNOTATE_TEXT, &AnnotateSheet::OnChanged)
ON_EN_CHANGE(IDC_ANNOTATE_LINE_WIDTH, &AnnotateSheet::OnChanged)
ON_EN_CHANGE(IDC_ANNOTATE_FONT_SIZE, &AnnotateSheet::OnChanged)
ON_BN_CLICKED(IDC_ANNOTATE_FILLED, &AnnotateSheet::OnChanged)
END_MESSAGE_MAP()

namespace {

constexpr int kMaxLineWidth = 200;
constexpr int kMaxPoints = 144;

// Points and thousandths of an inch, the font's height being negative (a character height).
int pointsOf(const LOGFONT& font)
{
    // 1000 units are 72 points: a height of -167 gives 12.024, so 12.
    return int(std::lround(std::abs(font.lfHeight) * 72.0 / 1000.0));
}
LONG heightOf(int points)
{
    // 12 points give 166.67, stored as -167. Rounding errs by at most 0.036 points, so whole sizes
    // survive the trip through pointsOf.
    return -LONG(std::lround(points * 1000.0 / 72.0));
}

bool wholeNumber(const CString& text, int& value)
{
    const char* begin = text.GetString();
    char* end = nullptr;
    const long parsed = std::strtol(begin, &end, 10);
    // Empty text leaves end at begin, and "12a" leaves it on the a; both fail. Where long is no
    // wider than int, an overflowing number arrives as INT_MAX or INT_MIN and passes here, but the
    // caller's range check refuses it.
    if (end == begin || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = int(parsed);
    return true;
}

} // namespace

AnnotateSheet::AnnotateSheet(AnnotateObj& copy, CWnd* owner)
    : MDialog(IDD_ANNOTATE_SHEET, owner), m_copy(copy), m_owner(owner)
{
}

BOOL AnnotateSheet::OnInitDialog()
{
    MDialog::OnInitDialog();
    const auto* text = dynamic_cast<TextObj*>(&m_copy);
    const auto* rect = dynamic_cast<RectObj*>(&m_copy);
    GetDlgItem(IDC_ANNOTATE_TEXT)->EnableWindow(text != nullptr);
    GetDlgItem(IDC_ANNOTATE_FONT_SIZE)->EnableWindow(text != nullptr);
    GetDlgItem(IDC_ANNOTATE_FILLED)->EnableWindow(rect != nullptr);
    // OnChanged ignores notifications until this is set, so those raised during the setup above
    // are not taken for edits.
    m_ready = true;
    // A new text box is opened to be typed into.
    if (text != nullptr) {
        GetDlgItem(IDC_ANNOTATE_TEXT)->SetFocus();
        // FALSE tells the dialog manager that the focus is already placed; TRUE would let it move
        // the focus to its default control.
        return FALSE;
    }
    return TRUE;
}

void AnnotateSheet::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    int width = m_copy.m_logPen.lopnWidth.x;
    DDX_Text(pDX, IDC_ANNOTATE_LINE_WIDTH, width);
    DDV_MinMaxInt(pDX, width, 0, kMaxLineWidth);
    auto* rect = dynamic_cast<RectObj*>(&m_copy);
    int filled = rect != nullptr && rect->m_logBrush.lbStyle != BS_HOLLOW;
    DDX_Check(pDX, IDC_ANNOTATE_FILLED, filled);
    auto* text = dynamic_cast<TextObj*>(&m_copy);
    CString typed = text != nullptr ? text->m_strText : CString();
    // The size is range-checked even for an object without text, so the disabled field needs a
    // valid value such as 12.
    int points = text != nullptr ? pointsOf(text->m_logFont) : 12;
    DDX_Text(pDX, IDC_ANNOTATE_TEXT, typed);
    DDX_Text(pDX, IDC_ANNOTATE_FONT_SIZE, points);
    DDV_MinMaxInt(pDX, points, 1, kMaxPoints);
    // A failed range check throws before this point, so Apply sees only accepted values.
    if (pDX->m_bSaveAndValidate)
        Apply(width, filled != 0, typed, points);
}

void AnnotateSheet::Apply(int width, bool filled, const CString& typed, int points)
{
    m_copy.m_logPen.lopnWidth.x = width;
    if (auto* rect = dynamic_cast<RectObj*>(&m_copy))
        rect->m_logBrush = {filled ? unsigned(BS_SOLID) : unsigned(BS_HOLLOW), RGB(255, 255, 255), 0};
    if (auto* text = dynamic_cast<TextObj*>(&m_copy)) {
        text->m_strText = typed;
        text->m_logFont.lfHeight = heightOf(points);
    }
}

bool AnnotateSheet::TakeValues()
{
    // Half-typed values are not worth a message while typing: OK checks them.
    CString width, points, typed;
    GetDlgItemText(IDC_ANNOTATE_LINE_WIDTH, width);
    GetDlgItemText(IDC_ANNOTATE_FONT_SIZE, points);
    GetDlgItemText(IDC_ANNOTATE_TEXT, typed);
    int w = 0, pt = 0;
    if (!wholeNumber(width, w) || !wholeNumber(points, pt) || w < 0 || w > kMaxLineWidth || pt < 1 || pt > kMaxPoints)
        return false;
    const auto* box = static_cast<CButton*>(GetDlgItem(IDC_ANNOTATE_FILLED));
    Apply(w, box->GetCheck() == BST_CHECKED, typed, pt);
    return true;
}

void AnnotateSheet::OnChanged()
{
    // SendMessage returns after the owner has handled the message, so the pointer to m_copy is
    // lent for that long.
    if (m_ready && m_owner != nullptr && TakeValues())
        m_owner->SendMessage(kLiveUpdate, 0, reinterpret_cast<LPARAM>(&m_copy));
}
