/*
 * Edits one font in m_font, the page's own copy, and gives it to every group of the report method
 * on request. The style, face and size handlers carry the controls into m_font and then redraw the
 * sample from it; the colour takes no part in the data exchange and lives in m_font alone.
 * ApplyToEveryGroup reads the controls once more, sets the font in a copy of the method and sends
 * that copy to the views, without touching the groups of the document's own method itself.
 */
#include "CPSFonts.h"

#include "CRptDoc.h"
#include "ReportHints.h"
#include <QColorDialog>
#include <QFont>
#include <QWidget>
#include <base/data/Environment.h>
#include <framework/ui/drawing/FontFamilies.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/RptMethod.h>
#include <resources/Resources.h>
#include <resources/report_ids.h>

IMPLEMENT_DYNAMIC(CPSFonts, MPropertyPage)

BEGIN_MESSAGE_MAP(CPSFonts, MPropertyPage)
ON_BN_CLICKED(IDC_FONTS_BOLD, &CPSFonts::OnStyleClicked)
ON_BN_CLICKED(IDC_FONTS_ITALIC, &CPSFonts::OnStyleClicked)
ON_BN_CLICKED(IDC_FONTS_UNDERLINE, &CPSFonts::OnStyleClicked)
ON_BN_CLICKED(IDC_FONTS_STRIKEOUT, &CPSFonts::OnStyleClicked)
ON_CBN_SELCHANGE(IDC_FONTS_FACE, &CPSFonts::OnFaceChange)
ON_CBN_SELCHANGE(IDC_FONTS_SIZE, &CPSFonts::OnSizeSelected)
ON_CBN_EDITCHANGE(IDC_FONTS_SIZE, &CPSFonts::OnSizeEdited)
ON_BN_CLICKED(IDC_FONTS_COLOR, &CPSFonts::OnColour)
ON_BN_CLICKED(IDC_FONTS_APPLY, [](CPSFonts* page) { page->ApplyToEveryGroup(); })
END_MESSAGE_MAP()

namespace {

constexpr int kFontsSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72};
// Upper limit for a typed size; the list stops at 72, but larger sizes can be entered.
constexpr int kFontsLargest = 144;
// What a group shows when it names no face of its own.
constexpr const char* kFontsReportFace = "Sans";

// The low byte is red: 0x000080FF gives red 255, green 128, blue 0.
QColor fontsColour(quint32 colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

} // namespace

CPSFonts::CPSFonts(CRptDoc& document, const RptGrp& font)
    : MPropertyPage(IDD_DEFAULTS_FONTS), m_document(document), m_font(font)
{
}

BOOL CPSFonts::OnInitDialog()
{
    MPropertyPage::OnInitDialog();
    kw::ui::SubclassDlgItem(m_faces, IDC_FONTS_FACE, *this);
    kw::ui::SubclassDlgItem(m_sizes, IDC_FONTS_SIZE, *this);
    for (const QString& family : ScalableFontFamilies(Environment::UICharSet(), Environment::IsUIJapanese()))
        m_faces.AddString(family.toUtf8().constData());
    for (int points : kFontsSizes)
        m_sizes.AddString(QByteArray::number(points).constData());
    const RptMethod& method = m_document.GetMethod();
    if (CWnd* apply = GetDlgItem(IDC_FONTS_APPLY)) {
        apply->SetWindowText(Resources::format(IDS_FONTS_APPLY, method.GetName()));
        apply->EnableWindow(!method.IsLocked());
    }
    // Comes after the lists are filled, so that DDX_CBString can find the face among them.
    UpdateData(FALSE);
    ShowSample();
    return TRUE;
}

void CPSFonts::DoDataExchange(CDataExchange* pDX)
{
    MPropertyPage::DoDataExchange(pDX);
    // An empty face is shown as the report face. Saving takes the shown name, so the face is no
    // longer empty afterwards.
    CString face = m_font.face.IsEmpty() ? CString(kFontsReportFace) : m_font.face;
    int points = m_font.fontPoints;
    int bold = m_font.bold ? 1 : 0, italic = m_font.italic ? 1 : 0;
    int underline = m_font.underline ? 1 : 0, strikeOut = m_font.strikeOut ? 1 : 0;
    DDX_CBString(pDX, IDC_FONTS_FACE, face);
    DDX_Text(pDX, IDC_FONTS_SIZE, points);
    // Fail leaves by an exception and UpdateData returns FALSE. The assignments to m_font come
    // last, so a size such as 0 or 145 leaves the whole font as it was.
    if (pDX->m_bSaveAndValidate && (points < 1 || points > kFontsLargest)) {
        pDX->PrepareEditCtrl(IDC_FONTS_SIZE);
        pDX->Fail();
    }
    DDX_Check(pDX, IDC_FONTS_BOLD, bold);
    DDX_Check(pDX, IDC_FONTS_ITALIC, italic);
    DDX_Check(pDX, IDC_FONTS_UNDERLINE, underline);
    DDX_Check(pDX, IDC_FONTS_STRIKEOUT, strikeOut);
    if (!pDX->m_bSaveAndValidate)
        return;
    m_font.face = face;
    m_font.fontPoints = points;
    m_font.bold = bold != 0;
    m_font.italic = italic != 0;
    m_font.underline = underline != 0;
    m_font.strikeOut = strikeOut != 0;
}

void CPSFonts::ShowSample()
{
    CWnd* sample = GetDlgItem(IDC_FONTS_SAMPLE);
    QWidget* widget = sample != nullptr ? sample->GetWidget() : nullptr;
    if (widget == nullptr)
        return;
    QFont font(m_font.face.IsEmpty() ? QString::fromLatin1(kFontsReportFace) : m_font.face.toQString());
    font.setPointSize(m_font.fontPoints);
    font.setBold(m_font.bold);
    font.setItalic(m_font.italic);
    font.setUnderline(m_font.underline);
    font.setStrikeOut(m_font.strikeOut);
    widget->setFont(font);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, fontsColour(m_font.color));
    widget->setPalette(palette);
}

void CPSFonts::OnStyleClicked()
{
    UpdateData(TRUE);
    ShowSample();
}

void CPSFonts::OnFaceChange()
{
    UpdateData(TRUE);
    ShowSample();
}

void CPSFonts::OnSizeSelected()
{
    // The new size is read from the list because the edit part is not yet updated at
    // CBN_SELCHANGE; UpdateData would fetch the old one.
    CString text;
    if (const int selected = m_sizes.GetCurSel(); selected >= 0)
        m_sizes.GetLBText(selected, text);
    if (const int points = text.toQString().toInt(); points > 0)
        m_font.fontPoints = points;
    ShowSample();
}

void CPSFonts::OnSizeEdited()
{
    CString text;
    GetDlgItemText(IDC_FONTS_SIZE, text);
    // Half-typed text must not raise an error, so unusable values are skipped without a message.
    // Typing 200 applies 2, then 20, and skips 200; the font stays at 20, and the next UpdateData
    // refuses the 200 in the box.
    if (const int points = text.toQString().trimmed().toInt(); points > 0 && points <= kFontsLargest) {
        m_font.fontPoints = points;
        ShowSample();
    }
}

void CPSFonts::OnColour()
{
    const QColor chosen = QColorDialog::getColor(fontsColour(m_font.color), GetWidget());
    // A cancelled dialog gives an invalid colour.
    if (!chosen.isValid())
        return;
    // The reverse of fontsColour: red 255, green 128, blue 0 packs to 0x000080FF.
    m_font.color = quint32(chosen.red()) | (quint32(chosen.green()) << 8) | (quint32(chosen.blue()) << 16);
    ShowSample();
}

bool CPSFonts::ApplyToEveryGroup()
{
    // The controls as they stand; a size out of range stops here with the user told.
    if (GetSafeHwnd() != nullptr && !UpdateData(TRUE))
        return false;
    // Without a window there are no controls to read, and m_font is applied as it stands.
    RptMethod copy(m_document.GetMethod());
    bool any = false;
    for (int area = 0; area < RptMethod::kAreas; ++area) {
        for (RptGrp& group : copy.Groups(area)) {
            group.CopyFontFrom(m_font);
            any = true;
        }
    }
    if (!any)
        return false;
    m_document.SetNeedsGeneration();
    m_document.SetModifiedFlag(TRUE);
    // A report signed off with other fonts is not signed off with these.
    m_document.GetMethod().signOffRequired = 0;
    copy.signOffRequired = 0;
    // The payload points to a local copy: a view must take what it needs during UpdateAllViews,
    // since the copy is gone when this method returns.
    CHintPayload<RptMethod*> value(&copy);
    m_document.UpdateAllViews(nullptr, reporthint::kDefaultFonts, &value);
    return true;
}
