/*
 * Shows an instrument's page inside a dialog and exchanges a line's XML with it through script
 * calls. OnInitDialog creates the page host, starts loading and measures where the template puts
 * the buttons; layout reuses those distances whenever the size changes. The XML goes to the page
 * once it has loaded, and a saving data exchange asks the page for the edited XML and keeps it in
 * m_xml.
 */
#include "HtmlEditorDlg.h"

#include <QWidget>
#include <base/data/Environment.h>
#include <framework/ui/web/PageHostFactory.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/panels_ids.h>

IMPLEMENT_DYNAMIC(HtmlEditorDlg, MDialog)

BEGIN_MESSAGE_MAP(HtmlEditorDlg, MDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The page keeps this margin to the dialog's edges and to the buttons.
constexpr int kHtmlEditorMargin = 10;

CRect htmlEditorItemRect(const CWnd& dialog, int id)
{
    CRect r;
    if (CWnd* item = dialog.GetDlgItem(id))
        item->GetWindowRect(&r);
    return r;
}

} // namespace

HtmlEditorDlg::HtmlEditorDlg(const CString& menuText, const CString& titleText, const QString& pageAddress,
                             CSize size, const CString& lineXml, CWnd* pParent)
    : MDialog(IDD_HTML_EDITOR, pParent), m_xml(lineXml), m_menuText(menuText), m_titleText(titleText),
      m_pageAddress(pageAddress), m_requestedWidth(size.cx), m_requestedHeight(size.cy)
{
}

HtmlEditorDlg::~HtmlEditorDlg() = default;

BOOL HtmlEditorDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    m_page = kw::web::MakePageHost();
    m_page->SetScriptTimeout(Environment::GetOleTimeout());
    if (QWidget* page = m_page->widget()) {
        page->setParent(GetClientWidget());
        // Qt hides a widget when its parent changes, so it has to be shown again.
        page->show();
    }
    const bool hasXml = !m_xml.IsEmpty();
    // Set before Navigate so that a load finishing quickly is not missed. A line without XML
    // leaves the page as it loads.
    m_page->SetLoadHandler([this, hasXml](const QUrl&, bool ok) {
        if (ok && hasXml)
            m_page->CallScriptAsync(QStringLiteral("EditXML"), {m_xml.toQString(), m_titleText.toQString()},
                                    [](const kw::web::ScriptResult&) {});
    });
    // Only the instruments' own local pages: anything else never loads.
    if (m_page->Navigate(m_pageAddress) != kw::web::NavigateStatus::Ok) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    SetWindowText(m_titleText + CString(" - ") + GetWindowTextValue());

    CRect client;
    GetClientRect(&client);
    const CRect ok = htmlEditorItemRect(*this, IDOK);
    const CRect help = htmlEditorItemRect(*this, IDC_HTML_EDITOR_HELP);
    // The distances must be taken before MoveWindow below, while the buttons still stand where the
    // template put them.
    m_okFromRight = client.right - ok.left;
    m_buttonsFromBottom = client.bottom - ok.top;
    m_cancelFromOk = htmlEditorItemRect(*this, IDCANCEL).left - ok.left;
    m_helpFromOk = help.left - ok.left;
    // Room for the buttons plus the same gap on the left as Help has on the right: with the
    // client's right edge at 500, OK's left at 200 and Help's right at 490, this is 300 + 10 =
    // 310.
    m_minWidth = m_okFromRight + (client.right - help.right);
    m_minHeight = 2 * m_buttonsFromBottom;
    if (QWidget* w = GetWidget())
        w->setMinimumSize(m_minWidth, m_minHeight);

    CRect window;
    GetWindowRect(&window);
    // The page asks for a client size, and 0 or less keeps the template's. The window's border is
    // added afterwards: a request of 600 with a client width of 500 in a window of 516 gives 616.
    const int width = m_requestedWidth > 0 ? std::max(m_requestedWidth, m_minWidth) : client.Width();
    const int height = m_requestedHeight > 0 ? std::max(m_requestedHeight, m_minHeight) : client.Height();
    MoveWindow(window.left, window.top, width + window.Width() - client.Width(),
               height + window.Height() - client.Height());
    // A move that leaves the size unchanged need not bring a size message, so the controls are
    // placed explicitly.
    layout();
    return TRUE;
}

void HtmlEditorDlg::OnSize(UINT nType, int cx, int cy)
{
    MDialog::OnSize(nType, cx, cy);
    layout();
}

void HtmlEditorDlg::layout()
{
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* help = GetDlgItem(IDC_HTML_EDITOR_HELP);
    // Size messages can arrive before the page or the controls exist or the distances are
    // measured; 0 stands for not measured yet.
    if (!m_page || ok == nullptr || cancel == nullptr || help == nullptr || m_buttonsFromBottom == 0)
        return;
    CRect client;
    GetClientRect(&client);
    if (QWidget* page = m_page->widget())
        page->setGeometry(
            client.left + kHtmlEditorMargin, client.top + kHtmlEditorMargin,
            std::max(client.Width() - 2 * kHtmlEditorMargin, 0),
            std::max(client.bottom - m_buttonsFromBottom - client.top - 2 * kHtmlEditorMargin, 0));
    const int x = client.right - m_okFromRight;
    const int y = client.bottom - m_buttonsFromBottom;
    // Moves a button without changing its size.
    const auto place = [y](CWnd* button, int left) {
        CRect r;
        button->GetWindowRect(&r);
        button->MoveWindow(left, y, r.Width(), r.Height());
    };
    place(ok, x);
    place(cancel, x + m_cancelFromOk);
    place(help, x + m_helpFromOk);
}

void HtmlEditorDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate)
        return;
    // This call waits for its answer, unlike EditXML, because the answer decides whether the
    // dialog may close. A missing page gives no string and so counts as a refusal.
    const kw::web::ScriptResult answer =
        m_page ? m_page->CallScript(QStringLiteral("ValidateAndReturn"), {QVariant(), QVariant()})
               : kw::web::ScriptResult{};
    // The page has told the user what it refuses; an empty answer keeps the dialog open.
    if (!answer.hasString() || answer.value.toString().isEmpty())
        pDX->Fail();
    // Fail leaves by an exception, so a refused answer never gets here and m_xml keeps its former
    // text.
    m_xml = CString(answer.value.toString());
}
