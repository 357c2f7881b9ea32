/*
 * Lays out, paints and runs a strip of links whose texts and positions come from fixed tables.
 * Create fills the links, LayoutLinks copies one of two table layouts into them and FitFonts then
 * measures the labels, so that painting reads stored results. Mouse handling is split: the cursor
 * test decides whether the link under the pointer is usable and keeps the answer in
 * m_clickAllowed, on which a later button release relies. Click highlights a link and sends its
 * command at once; the receiver can step back during that call through RestorePreviousLink, which
 * signals Click through m_goingBack.
 */
#include "MFolderBar.h"

#include "MDIFrameWnd.h"
#include "TolvaneApp.h"

#include <QFontInfo>
#include <QImage>
#include <QWidget>
#include <framework/ui/drawing/CFont.h>
#include <framework/ui/windows/CPaintDC.h>
#include <project/ProjectDoc.h>
#include <project/tables/CommandStates.h>
#include <project/tables/ProjectBaseTableView.h>
#include <report/CRptDoc.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <run/CDrummelinDoc.h>

IMPLEMENT_DYNAMIC(MFolderBar, MDialogBar)

BEGIN_MESSAGE_MAP(MFolderBar, MDialogBar)
ON_WM_PAINT()
ON_MESSAGE(WM_LBUTTONUP, &MFolderBar::OnLButtonUpMsg)
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

// The length a bar asks for to fill its side of the frame; the frame cuts it to what it has.
constexpr LONG kWholeSide = 32767;

struct LinkSpec
{
    // Tells links apart where the command cannot: ids 1 and 5 both send 22944, ids 4 and 7 both
    // send 21105. Click picks its cases by this id.
    int id;
    int command;
};
// The links in creation order; the tenth (the help link) is created and removed again, as the bar has
// its own help button.
constexpr LinkSpec kLinks[] = {{1, 22944}, {5, 22944}, {6, 22945}, {2, 21744},  {3, 22868}, {4, 21105},
                               {7, 21105}, {8, 21103}, {9, 21104}, {10, 21741}, {11, 22889}};
// Zero-based, so 9 is the entry with id 10. Removing it moves id 11 from index 10 to 9, where the
// last row of kLayout expects it.
constexpr int kRemovedIndex = 9;

// A row belongs to the link at the same index in m_links, so reordering one table without the
// other gives links the wrong labels and places.
struct LinkLayout
{
    UINT label;
    int kind;
    // Index in m_links of the header that lights up together with this link, or -1 for none.
    int group;
    // The first index is the layout, 0 small and 1 large; the values are the x and y of the
    // highlight picture.
    int picture[2][2];
    // Left, top, right and bottom in client coordinates. The first row's small layout gives a
    // click area 108 wide and 40 high, of which the text takes the right-hand 63.
    int click[2][4];
    int text[2][4];
};
// Per remaining link: label, kind, group, then the small and the large layout.
constexpr LinkLayout kLayout[] = {
    {22544,
     FolderLink::Header,
     -1,
     {{3, 14}, {11, 14}},
     {{22, 33, 130, 73}, {27, 30, 177, 75}},
     {{67, 33, 130, 73}, {79, 30, 177, 75}}},
    {22545,
     FolderLink::SubLink,
     0,
     {{116, 75}, {163, 78}},
     {{43, 78, 143, 101}, {51, 80, 189, 105}},
     {{43, 78, 115, 101}, {51, 80, 159, 105}}},
    {22546,
     FolderLink::SubLink,
     0,
     {{116, 106}, {163, 113}},
     {{43, 109, 143, 132}, {51, 115, 189, 140}},
     {{43, 109, 115, 132}, {51, 115, 159, 140}}},
    {22547,
     FolderLink::Header,
     -1,
     {{3, 128}, {11, 144}},
     {{22, 147, 130, 187}, {27, 160, 177, 205}},
     {{67, 147, 130, 187}, {79, 160, 177, 205}}},
    {22548,
     FolderLink::Header,
     -1,
     {{3, 192}, {11, 208}},
     {{22, 211, 130, 251}, {27, 224, 177, 269}},
     {{67, 211, 130, 251}, {79, 224, 177, 269}}},
    {22549,
     FolderLink::Header,
     -1,
     {{3, 256}, {11, 272}},
     {{22, 275, 130, 315}, {27, 288, 177, 333}},
     {{67, 275, 130, 315}, {79, 288, 177, 333}}},
    {22550,
     FolderLink::SubLink,
     5,
     {{116, 317}, {163, 336}},
     {{43, 320, 143, 343}, {51, 338, 189, 363}},
     {{43, 320, 115, 343}, {51, 338, 159, 363}}},
    {22551,
     FolderLink::SubLink,
     5,
     {{116, 348}, {163, 371}},
     {{43, 351, 143, 374}, {51, 373, 189, 398}},
     {{43, 351, 115, 374}, {51, 373, 159, 398}}},
    {22552,
     FolderLink::SubLink,
     5,
     {{116, 379}, {163, 406}},
     {{43, 382, 143, 405}, {51, 408, 189, 433}},
     {{43, 382, 115, 405}, {51, 408, 159, 433}}},
    {22553,
     FolderLink::Toggle,
     -1,
     {{54, 510}, {71, 590}},
     {{48, 494, 130, 534}, {68, 573, 173, 615}},
     {{69, 494, 130, 534}, {87, 573, 173, 615}}},
};

// Formats other than "svg" are read as PNG. A missing resource or undecodable data returns false
// without touching the bitmap.
bool loadPicture(CBitmap& bitmap, UINT id)
{
    const kw::res::ImageResource* image = Resources::image(kw::res::ImageId(id));
    if (image == nullptr) {
        return false;
    }
    const QImage picture = QImage::fromData(image->data.data(), static_cast<int>(image->data.size()),
                                            image->format == "svg" ? "SVG" : "PNG");
    return !picture.isNull() && bitmap.CreateFromImage(picture);
}

// A bitmap without a picture counts as 0 by 0, so its highlight covers no area.
CSize sizeOf(const CBitmap& bitmap)
{
    return bitmap.GetImage() != nullptr ? bitmap.GetBitmapDimension() : CSize(0, 0);
}

// The label split at its first line break.
int lineCount(const CString& label)
{
    return label.Find('\n') >= 0 ? 2 : 1;
}

// Measures with the font selected into dc, so the caller selects the one to try first. Two lines
// need twice the text height plus one external leading: height 16 and leading 2 make 34, which
// fits a rectangle 40 high. The wider line must then fit the width.
bool labelFits(CDC& dc, const FolderLink& link)
{
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const int lines = lineCount(link.label);
    const int needed = lines * tm.tmHeight + (lines - 1) * tm.tmExternalLeading;
    if (link.textRect.Height() < needed) {
        return false;
    }
    const int brk = link.label.Find('\n');
    const CString first = brk >= 0 ? link.label.Left(brk) : link.label;
    const CString second = brk >= 0 ? link.label.Mid(brk + 1) : CString();
    const int widest = std::max(dc.GetTextExtent(first).cx, dc.GetTextExtent(second).cx);
    return link.textRect.Width() >= widest;
}

// As usual in a LOGFONT, a negative height means the character height and not the cell height, so
// -28 is larger than -12. A face name too long for the array is cut and still ends with a zero.
void makeFont(CFont& font, const CString& face, int height, bool bold)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    qstrncpy(lf.lfFaceName, face.GetString(), sizeof lf.lfFaceName);
    font.CreateFontIndirect(&lf);
}

} // namespace

MFolderBar::MFolderBar() = default;
MFolderBar::~MFolderBar() = default;

BOOL MFolderBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    BOOL result = MDialogBar::Create(pParentWnd, nIDTemplate, nStyle, nID);
    // This font height selects the layout: 12 or more pixels give the large one. Without a client
    // widget the height stays as it was, 11 by default, which means small.
    if (const QWidget* widget = GetClientWidget()) {
        m_dialogFontHeight = QFontInfo(widget->font()).pixelSize();
    }
    // Cleared first so that creating the bar again does not add the links twice.
    m_links.DeleteAll();
    for (const LinkSpec& spec : kLinks) {
        m_links.Add(new FolderLink(spec.id, spec.command));
    }
    m_links.DeleteAt(kRemovedIndex);
    if (m_links.GetSize() == 0) {
        return FALSE;
    }
    LayoutLinks();
    if (result) {
        // Copied after the layout so that the copies carry labels and rectangles too. Both start
        // at the first link, so a step back before the first click leads there.
        m_current = *m_links[0];
        m_previous = *m_links[0];
    }
    return result;
}

CSize MFolderBar::CalcDynamicLayout(int, DWORD dwMode)
{
    // The bar keeps its template's width: the plain control-bar layout, not the resizable one. Docked at
    // a side it runs the frame's whole height, so a taller window shows no gap below it.
    CSize size = CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
    if ((dwMode & LM_VERTDOCK) != 0)
        size.cy = kWholeSide;
    return size;
}

void MFolderBar::LayoutLinks()
{
    const int layout = UsesLargeLayout() ? 1 : 0;
    // Takes the shorter of the two lists, so a link without a table row keeps what it has.
    const int count = std::min(m_links.GetSize(), static_cast<int>(std::size(kLayout)));
    for (int i = 0; i < count; ++i) {
        FolderLink& link = *m_links[i];
        const LinkLayout& spec = kLayout[i];
        link.label = Resources::string(kw::res::StringId(spec.label));
        link.kind = spec.kind;
        link.group = spec.group;
        link.picture = CPoint(spec.picture[layout][0], spec.picture[layout][1]);
        link.clickRect =
            CRect(spec.click[layout][0], spec.click[layout][1], spec.click[layout][2], spec.click[layout][3]);
        link.textRect =
            CRect(spec.text[layout][0], spec.text[layout][1], spec.text[layout][2], spec.text[layout][3]);
        // Set directly, without invalidating. Below, just the toggle's highlight is worked out
        // again, so after a repeated layout the current mode has to be highlighted anew.
        link.highlighted = false;
    }
    LoadPictures();
    FitFonts();
    // The toggle link is ticked while the bars it hides are hidden, from the start as after each toggle.
    HighlightCommand(CmdToggleBar);
}

// Failed loads are not reported: painting skips a bitmap whose image is null. The background is
// the one picture that depends on the layout.
void MFolderBar::LoadPictures()
{
    loadPicture(m_background, UsesLargeLayout() ? IDB_NAV_BACKGROUND_LARGE : IDB_NAV_BACKGROUND_SMALL);
    loadPicture(m_headerMask, IDB_NAV_HEADER_MASK);
    loadPicture(m_headerPicture, IDB_NAV_HEADER_HIGHLIGHT);
    loadPicture(m_subPicture, IDB_NAV_SUBLINK_HIGHLIGHT);
    loadPicture(m_togglePicture, IDB_NAV_TOGGLE_HIGHLIGHT);
}

// Tries the largest size first and keeps the first one at which no label of the kind fails.
// Headers are measured bold, the others normal, and the toggle shares its height with the
// sub-links. If the headers fit at -13 and the others not before -11, the headers settle at -13
// and the loop runs on for the others.
void MFolderBar::FitFonts()
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    m_headerFontHeight = 0;
    m_subFontHeight = 0;
    bool headersOpen = true;
    bool othersOpen = true;
    for (int height = -28; height < 0 && (headersOpen || othersOpen); ++height) {
        CFont normal;
        CFont bold;
        makeFont(normal, m_faceName, height, false);
        makeFont(bold, m_faceName, height, true);
        bool headersFail = false;
        bool othersFail = false;
        for (int i = 0; i < m_links.GetSize(); ++i) {
            const FolderLink& link = *m_links[i];
            const bool header = link.kind == FolderLink::Header;
            if ((header && !headersOpen) || (!header && !othersOpen)) {
                continue;
            }
            CFont* old = dc.SelectObject(header ? &bold : &normal);
            const bool fits = labelFits(dc, link);
            // The old font goes back at once, because normal and bold are destroyed at the end of
            // this round.
            dc.SelectObject(old);
            (header ? headersFail : othersFail) |= !fits;
        }
        if (headersOpen && !headersFail) {
            m_headerFontHeight = height;
            headersOpen = false;
        }
        if (othersOpen && !othersFail) {
            m_subFontHeight = height;
            othersOpen = false;
        }
    }
}

void MFolderBar::OnPaint()
{
    CPaintDC dc(this);
    PaintLinks(dc);
}

// Draws from back to front: the background, then for each link the shadow, the text and the
// highlight picture.
void MFolderBar::PaintLinks(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    if (m_background.GetImage() != nullptr) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(&m_background);
        const CSize size = sizeOf(m_background);
        const int width = std::min(client.Width(), static_cast<int>(size.cx));
        dc.BitBlt(0, 0, width, std::min(client.Height(), static_cast<int>(size.cy)), &memory, 0, 0, SRCCOPY);
        // Below a picture shorter than the bar its last row carries on to the bar's foot.
        if (client.Height() > size.cy && size.cy > 0)
            dc.StretchBlt(0, size.cy, width, client.Height() - size.cy, &memory, 0, size.cy - 1, width, 1,
                          SRCCOPY);
        memory.SelectObject(old);
    }
    dc.SetBkColor(0x808080);
    dc.SetBkMode(TRANSPARENT);
    CFont normal;
    CFont bold;
    makeFont(normal, m_faceName, m_subFontHeight, false);
    makeFont(bold, m_faceName, m_headerFontHeight, true);
    for (int i = 0; i < m_links.GetSize(); ++i) {
        const FolderLink& link = *m_links[i];
        CFont* old = dc.SelectObject(link.kind == FolderLink::Header ? &bold : &normal);
        UINT format = DT_NOPREFIX;
        CRect rect = link.textRect;
        if (lineCount(link.label) == 1) {
            // DT_VCENTER works for single lines only, so two-line labels are centred by hand
            // below.
            format |= DT_SINGLELINE | DT_VCENTER;
        } else {
            TEXTMETRIC tm{};
            dc.GetTextMetrics(&tm);
            format |= DT_WORDBREAK;
            // In a rectangle 40 high with its top at 33, text height 16 and no leading, the top
            // moves by (40 - 32) / 2 = 4 to 37. A height found by FitFonts keeps this shift from
            // going negative.
            rect.top += (rect.Height() - tm.tmExternalLeading - 2 * tm.tmHeight) / 2;
        }
        if (link.kind == FolderLink::SubLink) {
            format |= DT_RIGHT;
        }
        CRect shadow = rect;
        shadow.OffsetRect(1, 1);
        dc.SetTextColor(m_shadowColour);
        dc.DrawText(link.label, &shadow, format);
        dc.SetTextColor(m_textColour);
        dc.DrawText(link.label, &rect, format);
        dc.SelectObject(old);

        if (!link.highlighted) {
            continue;
        }
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        auto blit = [&](CBitmap& picture, DWORD rop) {
            if (picture.GetImage() == nullptr) {
                return;
            }
            CBitmap* previous = memory.SelectObject(&picture);
            const CSize size = sizeOf(picture);
            dc.BitBlt(link.picture.x, link.picture.y, size.cx, size.cy, &memory, 0, 0, rop);
            memory.SelectObject(previous);
        };
        if (link.kind == FolderLink::Header) {
            // The AND keeps the background where the mask is white and clears it where the mask is
            // black; the OR then puts the picture into the cleared part. In the other order the
            // mask would cut into the picture.
            blit(m_headerMask, SRCAND);
            blit(m_headerPicture, SRCPAINT);
        } else {
            blit(link.kind == FolderLink::SubLink ? m_subPicture : m_togglePicture, SRCCOPY);
        }
    }
}

// A header is measured by its picture and not its mask, so a larger mask would draw outside the
// area that SetHighlight invalidates.
CSize MFolderBar::HighlightSize(const FolderLink& link) const
{
    switch (link.kind) {
    case FolderLink::Header:
        return sizeOf(m_headerPicture);
    case FolderLink::SubLink:
        return sizeOf(m_subPicture);
    default:
        return sizeOf(m_togglePicture);
    }
}

// Repaints the highlight's rectangle alone, and nothing when the state is unchanged. Before the
// window exists just the flag is set. No erase is asked for, as OnPaint draws the background
// itself.
void MFolderBar::SetHighlight(FolderLink& link, bool on)
{
    if (link.highlighted == on) {
        return;
    }
    link.highlighted = on;
    if (GetSafeHwnd() != nullptr) {
        const CSize size = HighlightSize(link);
        const CRect area(link.picture, size);
        InvalidateRect(&area, FALSE);
    }
}

// CmdShowMe changes nothing, and CmdToggleBar updates the toggle alone from the application's
// flag. Other commands light the links that send them with their headers and darken the remaining
// mode links: 22945 lights index 2 and, through group 0, index 0.
void MFolderBar::HighlightCommand(int command)
{
    if (command == CmdShowMe) {
        return;
    }
    if (command == CmdToggleBar) {
        auto* app = TolvaneApp::GetApp();
        if (FolderLink* toggle = m_links.FindByCommand(CmdToggleBar); toggle != nullptr && app != nullptr) {
            SetHighlight(*toggle, app->m_instrumentBarFlag == 0);
        }
        return;
    }
    // Collected before a link changes, because a header stands earlier in the list than the
    // sub-links that light it.
    std::vector<bool> on(static_cast<size_t>(m_links.GetSize()), false);
    for (int i = 0; i < m_links.GetSize(); ++i) {
        const FolderLink& link = *m_links[i];
        if (link.command == command) {
            on[static_cast<size_t>(i)] = true;
            if (link.group >= 0 && link.group < m_links.GetSize()) {
                on[static_cast<size_t>(link.group)] = true;
            }
        }
    }
    for (int i = 0; i < m_links.GetSize(); ++i) {
        FolderLink& link = *m_links[i];
        if (link.command != CmdShowMe && link.command != CmdToggleBar) {
            SetHighlight(link, on[static_cast<size_t>(i)]);
        }
    }
}

int MFolderBar::SelectLink(const FolderLink* link)
{
    if (link == nullptr) {
        return 0;
    }
    auto* app = TolvaneApp::GetApp();
    CDrummelinDoc* run = app != nullptr ? app->GetSampleRunDocument() : nullptr;
    if (run == nullptr) {
        return 0;
    }
    // These commands need the run document's config, and without it the selection is refused
    // before any state changes. IsLinkAvailable applies the same rule, so the two must stay alike.
    const bool needsSystem = link->command == CmdToggleBar || link->command == CmdRunSamples ||
                             link->command == CmdRunSamplesPlots;
    if (needsSystem && !run->config) {
        return 0;
    }
    const FolderLink chosen = *link;
    // Going back leaves m_previous alone: with current B and previous A, RestorePreviousLink ends
    // with A as both. Selecting C instead makes B the previous link.
    if (link != &m_previous) {
        m_previous = m_current;
    }
    HighlightCommand(chosen.command);
    // The toggle is an action and not a mode: it becomes m_currentCommand but not m_current, so a
    // later step back still finds a mode link.
    if (chosen.command != CmdShowMe && chosen.command != CmdToggleBar) {
        m_current = chosen;
    }
    m_currentCommand = chosen.command;
    if (auto* frame = dynamic_cast<MDIFrameWnd*>(app->m_pMainWnd)) {
        frame->RefreshExpressBars();
    }
    return 1;
}

int MFolderBar::RestorePreviousLink()
{
    // Set first, so that a Click still waiting in SendMessage finds it and keeps the
    // m_currentCommand chosen here. The flag is cleared in Click and nowhere else.
    m_goingBack = true;
    return SelectLink(&m_previous);
}

BOOL MFolderBar::IsToggleHighlighted() const
{
    const FolderLink* toggle = m_links.FindByCommand(CmdToggleBar);
    return toggle != nullptr && toggle->highlighted;
}

// A return of 0 leaves allowed untouched, so check the result before reading it. The current
// command plays no part.
int MFolderBar::IsLinkAvailable(int command, int, bool& allowed)
{
    auto* app = TolvaneApp::GetApp();
    CDrummelinDoc* run = app != nullptr ? app->GetSampleRunDocument() : nullptr;
    if (run == nullptr) {
        return 0;
    }
    allowed = true;
    if (command == CmdRunSamples || command == CmdRunSamplesPlots || command == CmdToggleBar) {
        allowed = static_cast<bool>(run->config);
        return 1;
    }
    if (command != CmdReview) {
        return 1;
    }
    MDocument* active = MDocument::GetActiveDocument();
    CRptDoc* report = app->GetReportDocument();
    ProjectDoc* project = app->GetProjectDocument();
    // An active report document says yes and an active project document says no. With neither
    // active, it takes a report with at least one page or loaded review data. After a no, the
    // project's table selection can still allow the command.
    auto firstGroup = [&] {
        if (report != nullptr && active == report) {
            return true;
        }
        if (project != nullptr && active == project) {
            return false;
        }
        return (report != nullptr && report->NumPages() > 0) || MDIFrameWnd::ReviewHasLoadedData();
    };
    allowed = firstGroup();
    if (allowed || project == nullptr) {
        return 1;
    }
    // The selection opens in review here exactly when the table's own Review would open it: channels
    // do, methods and curves (whose Review the table hides) do not.
    if (ProjectBaseTableView* table = MDIFrameWnd::ProjectSelectionView();
        table != nullptr && table->ReviewCommandState() == CommandStates::Enabled) {
        // Gathered afresh because the next line reads the ids; moving the cursor over the review
        // link therefore runs this too.
        table->CollectSelectedIds(false);
        allowed = !project->selectedIds.empty();
    }
    return 1;
}

// The first link whose rectangle holds the point decides, and an empty link ends the search. Click
// relies on the m_clickAllowed stored here, which keeps its last value when no link is hit or
// IsLinkAvailable returns 0.
bool MFolderBar::TestCursor(CPoint point, bool& allowed)
{
    for (int i = 0; i < m_links.GetSize(); ++i) {
        const FolderLink& link = *m_links[i];
        if (link.IsEmpty()) {
            break;
        }
        if (!link.clickRect.PtInRect(point)) {
            continue;
        }
        if (IsLinkAvailable(link.command, m_currentCommand, allowed) != 1) {
            return false;
        }
        m_clickAllowed = allowed;
        return true;
    }
    return false;
}

BOOL MFolderBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    bool allowed = false;
    // TestCursor stands last because it changes m_clickAllowed and should run just for the bar's
    // own client area.
    if (pWnd != this || nHitTest != HTCLIENT || !TestCursor(point, allowed)) {
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    }
    SetCursor(LoadCursor(nullptr, allowed ? IDC_HAND : IDC_NO));
    return TRUE;
}

LRESULT MFolderBar::OnLButtonUpMsg(WPARAM, LPARAM lParam)
{
    // Coordinates are signed 16-bit values: 0xFFFF, a point just left of the bar, becomes -1 and
    // not 65535.
    Click(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
    return Default();
}

void MFolderBar::Click(CPoint point)
{
    if (!m_clickAllowed) {
        return;
    }
    for (int i = 0; i < m_links.GetSize(); ++i) {
        const FolderLink& clicked = *m_links[i];
        if (clicked.IsEmpty()) {
            break;
        }
        if (!clicked.clickRect.PtInRect(point)) {
            continue;
        }
        // Saved before the command goes out, because its handler may call RestorePreviousLink.
        m_previous = m_current;
        FolderLink chosen = clicked;
        // A header reopens the sub-link last clicked under it: after id 6, a click on id 1 sends
        // 22945 and not its own 22944. While the slot is empty the header sends its own command,
        // which is also its first sub-link's. Slot 0 serves ids 5 and 6, slot 1 ids 7 to 9.
        if (clicked.id == 1 && !m_lastSub[0].IsEmpty()) {
            chosen = m_lastSub[0];
        } else if (clicked.id == 5 || clicked.id == 6) {
            m_lastSub[0] = clicked;
        } else if (clicked.id == 4 && !m_lastSub[1].IsEmpty()) {
            chosen = m_lastSub[1];
        } else if (clicked.id == 7 || clicked.id == 8 || clicked.id == 9) {
            m_lastSub[1] = clicked;
        }
        HighlightCommand(chosen.command);
        if (chosen.command != CmdShowMe && chosen.command != CmdToggleBar) {
            m_current = chosen;
        }
        // Read before sending, so that nothing needs the clicked reference once a handler has run.
        const int clickedCommand = clicked.command;
        CWnd* target = m_sendToParent != 0 ? GetParent() : this;
        if (target != nullptr) {
            target->SendMessage(WM_COMMAND, static_cast<WPARAM>(chosen.command), 0);
        }
        // SendMessage returns after the command was handled. If the handler went back,
        // m_currentCommand already holds the restored command and must not be overwritten.
        if (m_goingBack) {
            m_goingBack = false;
        } else {
            m_currentCommand = clickedCommand;
        }
        return;
    }
}
