/*
 * Finds the page that belongs to an instrument model among the application's built-in Qt
 * resources. Both lookups share findPage and differ only in folder and size, while IsInstalled
 * checks an address that is already at hand.
 */
#include "InstrumentPanelPage.h"

#include <QFile>
#include <instruments/InstrumentCatalogue.h>

namespace {

const QString kPanelPagesFolder = QStringLiteral(":/instruments/panels/");
const QString kLinePagesFolder = QStringLiteral(":/instruments/lines/");
constexpr CSize kPanelPageSize{360, 180};
constexpr CSize kLinePageSize{420, 260};

bool findPage(const QString& folder, CSize pageSize, int type, const CString& model, QString& address,
              CSize& size)
{
    if (type != InstrumentCatalogue::kProxyType)
        return false;
    const InstrumentType* entry = InstrumentCatalogue::Instance().Find(type, model.toQString());
    if (entry == nullptr)
        return false;
    // The catalogue key names the file, so a key `abc` leads to `:/instruments/panels/abc.html`.
    // `address` and `size` are written only once the page is known to exist.
    const QString page = folder + entry->key + QStringLiteral(".html");
    if (!QFile::exists(page))
        return false;
    address = page;
    size = pageSize;
    return true;
}

} // namespace

namespace InstrumentPanelPage {

bool Find(int type, const CString& model, QString& address, CSize& size)
{
    return findPage(kPanelPagesFolder, kPanelPageSize, type, model, address, size);
}

bool FindLinePage(int type, const CString& model, QString& address, CSize& size)
{
    return findPage(kLinePagesFolder, kLinePageSize, type, model, address, size);
}

bool IsInstalled(const QString& address)
{
    // The prefix alone would also accept a path that climbs out of the folder through `..`.
    // Line-parameter pages do not pass.
    return address.startsWith(kPanelPagesFolder) && !address.contains(QStringLiteral("..")) &&
           QFile::exists(address);
}

} // namespace InstrumentPanelPage
