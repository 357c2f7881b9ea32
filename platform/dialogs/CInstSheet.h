// The sheet of one instrument of an instrument method: the pages its catalogue type gives it, shown as a
// child of the instrument-method editor. Also the sheets of the instrument and channel lists, which carry
// only their list page.
#pragma once

#include <framework/ui/windows/CPropertySheet.h>
#include <memory>
#include <vector>

class CPropertyPage;
class InstConfig;
class InstSetups;

class CInstSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CInstSheet)
public:
    CInstSheet();
    ~CInstSheet() override;

    // Gives the sheet the pages of the instrument at `index` of `setups`. At `index` == size a new setup
    // of `type` is appended first: for `config`'s instrument when given (its model and channels), else
    // for the catalogue's model of the type (`typeName` names the model of a type with several). `number`
    // tells instruments of one type apart in the setup's name. False for a type the catalogue lacks.
    bool GetInstrumentSheet(int type, const CString& typeName, InstSetups& setups, std::size_t index,
                            const InstConfig* config, int number);
    // A page the sheet keeps until it goes.
    void AddOwnedPage(std::unique_ptr<CPropertyPage> page);
    void RemoveOwnedPages();
    // The page that shows a channel of the instrument (its running number in the instrument), or -1.
    int PageOfChannel(int channel) const;
    // The page index last shown, to come back to it.
    int RememberedPage() const { return m_remembered; }
    void RememberPage() { m_remembered = GetActiveIndex(); }

    bool AnyPageModified() const;
    void ClearPagesModified();

private:
    std::vector<std::unique_ptr<CPropertyPage>> m_owned;
    int m_remembered = -1;
    int m_channelCount = 0;
};
