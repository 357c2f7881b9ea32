// Edits the extra parameters of one sample-set line in an instrument's own page. The dialog only hosts
// the page: it hands the page the line's XML once loaded ("EditXML", XML and title; not called for a
// line without XML) and on OK asks the page for the edited XML ("ValidateAndReturn"); an empty or
// missing answer means the page refuses and the dialog stays open. Cancel always closes. The page
// grows with the dialog, which never gets smaller than its buttons need.
#pragma once

#include <base/ui/MDialog.h>
#include <memory>

namespace kw::web {
class PageHost;
}

class HtmlEditorDlg : public MDialog
{
    DECLARE_DYNAMIC(HtmlEditorDlg)
public:
    // size: the page's wish (a side of 0 or less keeps the template's); lineXml: "" for none.
    HtmlEditorDlg(const CString& menuText, const CString& titleText, const QString& pageAddress, CSize size,
                  const CString& lineXml, CWnd* pParent = nullptr);
    ~HtmlEditorDlg() override;

    // After OK: the XML the page answered.
    const CString& Xml() const { return m_xml; }
    CSize MinimumSize() const { return CSize(m_minWidth, m_minHeight); }
    kw::web::PageHost* Page() const { return m_page.get(); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSize(UINT nType, int cx, int cy) override;
    DECLARE_MESSAGE_MAP()

private:
    void layout();

    std::unique_ptr<kw::web::PageHost> m_page;
    CString m_xml;
    CString m_menuText;
    CString m_titleText;
    QString m_pageAddress;
    int m_requestedWidth;
    int m_requestedHeight;
    // Where the buttons stand from the right and bottom edges, taken from the template.
    int m_okFromRight = 0;
    int m_buttonsFromBottom = 0;
    int m_cancelFromOk = 0;
    int m_helpFromOk = 0;
    int m_minWidth = 0;
    int m_minHeight = 0;
};
