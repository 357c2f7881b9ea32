/*
 * Builds the property sheet of one instrument from its catalogue entry and owns the page objects
 * it shows. GetInstrumentSheet finds the entry, appends a setup when the index lies past the end,
 * and adds a single settings page. The base sheet works with raw page pointers while m_owned keeps
 * the objects alive, so both have to change together.
 */
#include "CInstSheet.h"

#include "InstSettingsPage.h"

#include <instruments/InstrumentCatalogue.h>
#include <model/data/InstSetup.h>
#include <model/data/acquisition/InstConfig.h>

IMPLEMENT_DYNAMIC(CInstSheet, CPropertySheet)

CInstSheet::CInstSheet() = default;

CInstSheet::~CInstSheet()
{
    // The pages' windows go with the sheet's; the page objects after them.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CInstSheet::GetInstrumentSheet(int type, const CString& typeName, InstSetups& setups, std::size_t index,
                                    const InstConfig* config, int number)
{
    const InstrumentCatalogue& catalogue = InstrumentCatalogue::Instance();
    const CString model = config != nullptr ? config->model : typeName;
    const InstrumentType* known = catalogue.Find(type, model.toQString());
    // A model the catalogue does not list falls back to the entry of its type; for the proxy type
    // there is no fallback and the call fails.
    if (known == nullptr && type != InstrumentCatalogue::kProxyType)
        known = catalogue.Find(type);
    if (known == nullptr)
        return false;
    if (index >= setups.size()) {
        InstSetup setup(type);
        setup.model = CString(known->model);
        // The name joins key and number: key "ABC" with number 2 gives "ABC-2".
        setup.SetName(CString(QStringLiteral("%1-%2").arg(known->key).arg(number)));
        for (const InstrumentChannel& channel : known->channels)
            setup.channels.emplace_back(channel.name);
        setups.push_back(setup);
        index = setups.size() - 1;
    }
    m_channelCount = static_cast<int>(setups[index].channels.size());
    AddOwnedPage(std::make_unique<InstSettingsPage>(*known, setups, index));
    return true;
}

void CInstSheet::AddOwnedPage(std::unique_ptr<CPropertyPage> page)
{
    AddPage(page.get());
    m_owned.push_back(std::move(page));
}

void CInstSheet::RemoveOwnedPages()
{
    // Pages leave the sheet before m_owned frees them, or the sheet would be left with dangling
    // pointers.
    while (GetPageCount() > 0)
        RemovePage(GetPageCount() - 1);
    m_owned.clear();
}

// With 3 channels, 0 to 2 answer page 0 and 3 answers -1. The page count is tested as well because
// RemoveOwnedPages leaves m_channelCount unchanged.
int CInstSheet::PageOfChannel(int channel) const
{
    // All of an instrument's channels are on its one page.
    return channel >= 0 && channel < m_channelCount && GetPageCount() > 0 ? 0 : -1;
}

bool CInstSheet::AnyPageModified() const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i)->IsModified())
            return true;
    return false;
}

void CInstSheet::ClearPagesModified()
{
    for (int i = 0; i < GetPageCount(); ++i)
        GetPage(i)->SetModified(FALSE);
}
