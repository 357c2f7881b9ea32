#include "InstrumentPanelPage.h"

#include <QFile>
#include <instruments/InstrumentCatalogue.h>

namespace {

const QString kPanelPagesFolder = QStringLiteral(":/instruments/panels/");
constexpr CSize kPanelPageSize{360, 180};

} // namespace

namespace InstrumentPanelPage {

bool Find(int type, const CString& model, QString& address, CSize& size)
{
    if (type != InstrumentCatalogue::kProxyType)
        return false;
    const InstrumentType* entry = InstrumentCatalogue::Instance().Find(type, model.toQString());
    if (entry == nullptr)
        return false;
    const QString page = kPanelPagesFolder + entry->key + QStringLiteral(".html");
    if (!QFile::exists(page))
        return false;
    address = page;
    size = kPanelPageSize;
    return true;
}

bool IsInstalled(const QString& address)
{
    return address.startsWith(kPanelPagesFolder) && !address.contains(QStringLiteral("..")) &&
           QFile::exists(address);
}

} // namespace InstrumentPanelPage
