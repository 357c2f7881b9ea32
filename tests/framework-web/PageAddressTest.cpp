// Which addresses become pages, and what a page may load: shipped pages only, unless remote pages are
// allowed.
#include <framework/ui/web/PageAddress.h>
#include <gtest/gtest.h>

using namespace kw::web;

namespace {

// The permission is static state in PageAddress, shared by the whole test program, so the
// destructor closes it again even when a test returns early. It sets false rather than the earlier
// value, so of two nested objects the inner one would already close the permission for the outer.
class RemotePages
{
public:
    explicit RemotePages(bool allowed) { PageAddress::SetRemoteAllowed(allowed); }
    ~RemotePages() { PageAddress::SetRemoteAllowed(false); }
};

} // namespace

TEST(PageAddress, ResolvesPathsResourcesAndUrls)
{
    EXPECT_EQ(PageAddress::Resolve("/opt/kestrawn/pages/pump.html"),
              QUrl::fromLocalFile("/opt/kestrawn/pages/pump.html"));
    EXPECT_EQ(PageAddress::Resolve(":/pages/pump.html"), QUrl("qrc:/pages/pump.html"));
    EXPECT_EQ(PageAddress::Resolve("file:///opt/pump.html"), QUrl("file:///opt/pump.html"));
    // A relative path would name a different file from each working folder.
    EXPECT_TRUE(PageAddress::Resolve("pages/pump.html").isEmpty());
    EXPECT_TRUE(PageAddress::Resolve("").isEmpty());
}

TEST(PageAddress, ShowsShippedPagesAndRemoteOnesOnlyWhenAllowed)
{
    struct Case
    {
        // Each address is judged twice, first with remote pages refused and then with them
        // allowed. Being a page and being loadable are separate answers: data: and about: may be
        // loaded but are not pages in either state.
        const char* url;
        bool page;
        bool pageWhenRemoteAllowed;
        bool load;
        bool loadWhenRemoteAllowed;
    };
    const Case cases[] = {
        {"file:///opt/pump.html", true, true, true, true},
        {"qrc:/pages/pump.html", true, true, true, true},
        {"https://example.com/pump.html", false, true, false, true},
        {"HTTP://example.com/", false, true, false, true},
        {"ws://example.com/feed", false, true, false, true},
        {"data:text/plain,hello", false, false, true, true},
        {"about:blank", false, false, true, true},
        {"javascript:alert(1)", false, false, false, false},
        {"smb://server/share/pump.html", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const QUrl url(QString::fromLatin1(c.url));
        EXPECT_EQ(PageAddress::IsPage(url), c.page);
        EXPECT_EQ(PageAddress::MayLoad(url), c.load);
        // Lives until the end of this pass, so the two checks above, and the next address, see
        // remote pages refused.
        const RemotePages allowed(true);
        EXPECT_EQ(PageAddress::IsPage(url), c.pageWhenRemoteAllowed);
        EXPECT_EQ(PageAddress::MayLoad(url), c.loadWhenRemoteAllowed);
    }
}
