// The line-parameter editor with the page played by a FakePageHost: what the page is given, when it may
// refuse, what OK keeps, how big the dialog opens, and which pages it shows at all.
#include <framework/ui/web/FakePageHost.h>
#include <framework/ui/web/PageHostFactory.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/ModalHook.h>
#include <gtest/gtest.h>
#include <run/HtmlEditorDlg.h>
#include <tests/support/TestEnvironment.h>

namespace {

// The dialog gets its page from a factory; this fixture installs one that hands out a FakePageHost
// and remembers it in page. Tests drive the dialog from the modal hook: finish the load, set
// answer, send IDOK or IDCANCEL, then look at what the page received.
class HtmlEditorDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kw::web::SetPageHostFactory([this] {
            auto host = std::make_unique<kw::web::FakePageHost>();
            // The pointer is taken before ownership goes to the caller with the return. It does
            // not keep the host alive, so page may be used just as long as its new owner keeps the
            // host.
            page = host.get();
            page->Define(QStringLiteral("EditXML"), [](const QVariantList&) { return QVariant(); });
            // The member answer is read at the moment of the call, so a test can change it between
            // two OKs.
            page->Define(QStringLiteral("ValidateAndReturn"), [this](const QVariantList&) { return answer; });
            return host;
        });
    }
    void TearDown() override
    {
        // Both hold lambdas that refer to the test or its locals and would otherwise outlive them.
        AfxSetModalHook({});
        kw::web::SetPageHostFactory({});
    }

    // A page installed with the instruments.
    static QString linePage() { return QStringLiteral(":/instruments/panels/ProxyK6244.html"); }

    std::vector<QString> calledFunctions() const
    {
        std::vector<QString> names;
        for (const auto& call : page->Calls())
            names.push_back(call.function);
        return names;
    }

    kw::web::FakePageHost* page = nullptr;
    QVariant answer;
};

TEST_F(HtmlEditorDlgTest, OkKeepsWhatThePageAnswersAndAnEmptyAnswerKeepsTheDialogOpen)
{
    HtmlEditorDlg dialog("Detector", "K6244", linePage(), CSize(0, 0), "<Line a=\"1\"/>");
    std::vector<QVariantList> edited;
    bool stayedOpen = false;
    AfxSetModalHook([&](CWnd&) {
        // EditXML is called once the load finishes, so the call count is checked after this.
        page->FinishLoad();
        ASSERT_EQ(page->Calls().size(), 1u);
        edited.push_back(page->Calls()[0].args);
        answer = QString();
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        // Has to be read between the two OKs, because the second one closes the dialog.
        stayedOpen = dialog.ContinueModal();
        answer = QStringLiteral("<Line a=\"2\"/>");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0], (QVariantList{QStringLiteral("<Line a=\"1\"/>"), QStringLiteral("K6244")}));
    EXPECT_TRUE(stayedOpen) << "the page refused the first OK";
    EXPECT_EQ(dialog.Xml(), CString("<Line a=\"2\"/>"));
}

TEST_F(HtmlEditorDlgTest, ALineWithoutXmlOpensThePageWithoutEditXmlAndCancelAlwaysCloses)
{
    HtmlEditorDlg dialog("Detector", "K6244", linePage(), CSize(0, 0), "");
    AfxSetModalHook([&](CWnd&) {
        page->FinishLoad();
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Neither EditXML nor ValidateAndReturn may be called: there is no XML to hand over, and
    // Cancel does not ask the page.
    EXPECT_TRUE(calledFunctions().empty());
}

TEST_F(HtmlEditorDlgTest, OpensAtTheRequestedSizeButNeverBelowTheButtonsMinimum)
{
    // A request of 600 by 420 is kept as asked, while 20 by 20 must come out as MinimumSize().
    const struct
    {
        CSize requested;
        bool raised;
    } cases[] = {{CSize(600, 420), false}, {CSize(20, 20), true}};
    for (const auto& c : cases) {
        HtmlEditorDlg dialog("Detector", "K6244", linePage(), c.requested, "");
        CRect client;
        AfxSetModalHook([&](CWnd&) {
            dialog.GetClientRect(&client);
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        dialog.DoModal();
        const CSize expected = c.raised ? dialog.MinimumSize() : c.requested;
        EXPECT_EQ(client.Size(), expected) << c.requested.cx;
    }
}

TEST_F(HtmlEditorDlgTest, ARemotePageIsNeverShown)
{
    HtmlEditorDlg dialog("Detector", "K6244", QStringLiteral("https://example.com/line.html"), CSize(0, 0),
                         "");
    AfxSetModalHook([&](CWnd&) { dialog.SendMessage(WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The host was created, since page is used here, but it was not told to load anything.
    EXPECT_TRUE(page->Navigations().empty());
}

} // namespace
