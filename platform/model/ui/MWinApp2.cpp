/*
 * Turns help commands and topic ids into pages of a local folder and opens them, and shrinks page
 * rectangles by the margins. The constructor routes help topics to HtmlHelpA, where the menu
 * commands end too; it finds the folder, picks and checks the page, and passes a file URL to
 * openUrl. The opener is one static for the whole program, while the help file and last error
 * belong to the object.
 */
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QUrl>
#include <algorithm>
#include <base/data/Environment.h>
#include <base/ui/HelpTopic.h>
#include <base/ui/SignOffDlg.h>
#include <framework/ui/windows/CPageSetupDialog.h>
#include <model/ui/MWinApp2.h>
#include <resources/common_ids.h>

IMPLEMENT_DYNAMIC(MWinApp2, CWinApp)

BEGIN_MESSAGE_MAP(MWinApp2, CWinApp)
ON_COMMAND(ID_HELP_FINDER, &MWinApp2::OnHelpFinder)
ON_COMMAND(ID_DEFAULT_HELP, &MWinApp2::OnShowMeHelpFinder)
ON_COMMAND(ID_HELP_INDEX, &MWinApp2::OnHelpIndex)
ON_COMMAND(ID_HELP, &MWinApp2::OnHelp)
ON_COMMAND(ID_FILE_PAGE_SETUP, &MWinApp2::OnFilePageSetup)
END_MESSAGE_MAP()

namespace {

// A function-local static exists from its first use, so an opener can be set at any time. Empty
// means that the desktop opens the page.
MWinApp2::HelpOpener& opener()
{
    static MWinApp2::HelpOpener instance;
    return instance;
}

bool openUrl(const CString& url)
{
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(QUrl(url.toQString()));
}

// The page "context.map" gives a context id: lines "<id> <page>", '#' starts a comment.
QString mappedPage(const QDir& folder, DWORD_PTR context)
{
    // A map that cannot be opened gives an empty page, which the caller reports like an id that is
    // not listed.
    QFile map(folder.filePath(QStringLiteral("context.map")));
    if (!map.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&map);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype space = line.indexOf(u' ');
        if (space <= 0)
            continue;
        bool ok = false;
        // Base 0 lets the prefix choose the base: "16", "0x10" and "020" all match context 16. The
        // first matching line wins.
        const qulonglong id = line.left(space).toULongLong(&ok, 0);
        if (ok && id == context)
            return line.mid(space + 1).trimmed();
    }
    return {};
}

} // namespace

MWinApp2::MWinApp2(const char* lpszAppName) : CWinApp(lpszAppName)
{
    // The handler captures this, so it must not outlive the object; the destructor takes it out
    // again.
    SetHelpTopicHandler([this](UINT topic) { HtmlHelpA(topic, HH_HELP_CONTEXT); });
    InstallSignOffPrompt();
}

MWinApp2::~MWinApp2()
{
    SetHelpTopicHandler(nullptr);
}

void MWinApp2::SetHelpFileName(const char* lpszHelpFile)
{
    m_strHelpFile = lpszHelpFile != nullptr ? lpszHelpFile : "";
}

CString MWinApp2::HelpRoot()
{
    const QString root = Environment::Value(QStringLiteral("Help/Root")).toString();
    if (!root.isEmpty())
        return CString(root);
    return CString(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/kestrawn/help")));
}

void MWinApp2::SetHelpOpener(HelpOpener helpOpener)
{
    opener() = std::move(helpOpener);
}

BOOL MWinApp2::HtmlHelpA(DWORD_PTR data, UINT nCmd)
{
    // Cleared first, so that an error text always belongs to the latest call. Closing succeeds
    // even when no help file is set.
    m_strHelpError.Empty();
    if (nCmd == HH_CLOSE_ALL)
        return TRUE;
    if (m_strHelpFile.IsEmpty()) {
        m_strHelpError = "No help file is set.";
        return FALSE;
    }
    // "name.chm" is the folder "name" of pages.
    QFileInfo file(m_strHelpFile.toQString());
    // Only the name counts, the .chm itself need not exist: "comhelp.chm" gives
    // HelpRoot()/comhelp, "/opt/h/comhelp.chm" gives /opt/h/comhelp.
    QString folderPath = file.isAbsolute() ? file.path() : HelpRoot().toQString();
    folderPath = QDir(folderPath).filePath(file.completeBaseName());
    const QDir folder(folderPath);
    if (!folder.exists()) {
        m_strHelpError = CString(QStringLiteral("The help \"%1\" is not installed.").arg(file.fileName()));
        return FALSE;
    }
    QString page;
    switch (nCmd) {
    case HH_HELP_CONTEXT:
        page = mappedPage(folder, data);
        if (page.isEmpty()) {
            m_strHelpError = CString(QStringLiteral("The help has no topic %1.").arg(qulonglong(data)));
            return FALSE;
        }
        break;
    case HH_DISPLAY_INDEX:
        page = QStringLiteral("index.html");
        break;
    default:
        page = QStringLiteral("start.html");
        break;
    }
    // A topic may carry an anchor ("page.html#part").
    const QString path = page.section(u'#', 0, 0);
    const QString anchor = page.section(u'#', 1);
    // Canonical paths have ".." and links resolved before they are compared. The added slash keeps
    // a sibling folder "comhelp2" from passing as "comhelp". A missing file has an empty canonical
    // path and fails here too.
    const QString filePath = folder.filePath(path);
    // A map entry never reaches outside the help folder.
    if (!QFileInfo(filePath).canonicalFilePath().startsWith(folder.canonicalPath() + u'/') ||
        !QFileInfo::exists(filePath)) {
        m_strHelpError = CString(QStringLiteral("The help page \"%1\" is missing.").arg(path));
        return FALSE;
    }
    // The anchor is set separately because fromLocalFile would take a '#' as part of the file
    // name.
    QUrl url = QUrl::fromLocalFile(QFileInfo(filePath).canonicalFilePath());
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    if (!openUrl(CString(url.toString()))) {
        m_strHelpError = "The help viewer cannot be started.";
        return FALSE;
    }
    return TRUE;
}

void MWinApp2::AdjustPageForMarginsDP(CRect& rect) const
{
    // Margins are kept in 0.01 mm; device units are dots at the page setup's resolution.
    const auto toDots = [this](LONG hundredthsMm) {
        // An inch is 2540 hundredths of a millimetre, and adding 0.5 rounds to the nearest dot: a
        // margin of 1000 at 300 dots per inch is 118.11, so 118.
        return static_cast<LONG>(hundredthsMm * static_cast<double>(GetPageSetup().m_nResolution) / 2540.0 +
                                 0.5);
    };
    const CRect& margin = GetPageSetup().m_rtMargin;
    rect.left += toDots(margin.left);
    rect.top += toDots(margin.top);
    rect.right -= toDots(margin.right);
    rect.bottom -= toDots(margin.bottom);
    // Margins wider than the page leave an empty rectangle, not an inverted one: left 180 and
    // right 120 become 180 and 180.
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
}

void MWinApp2::AdjustPageForMarginsDP(LPRECT rect) const
{
    if (rect == nullptr)
        return;
    CRect adjusted(*rect);
    AdjustPageForMarginsDP(adjusted);
    *rect = adjusted;
}

// The menu commands pass 0 because only HH_HELP_CONTEXT reads the data.
void MWinApp2::OnHelpFinder()
{
    HtmlHelpA(0, HH_DISPLAY_TOC);
}

void MWinApp2::OnShowMeHelpFinder()
{
    HtmlHelpA(0, HH_DISPLAY_TOC);
}

void MWinApp2::OnHelpIndex()
{
    HtmlHelpA(0, HH_DISPLAY_INDEX);
}

void MWinApp2::OnHelp()
{
    HtmlHelpA(0, HH_DISPLAY_TOPIC);
}

void MWinApp2::OnFilePageSetup()
{
    CPageSetupDialog dialog(GetPageSetup(), m_pMainWnd);
    dialog.DoModal();
}
