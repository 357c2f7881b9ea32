// The raw-data part of an export method: the chromatograms as AIA netCDF, ASCII and JCAMP-DX files, each
// output to its own folder, and by mail.
#pragma once

#include "ExpMethPage.h"

class ExpMethRawPage : public ExpMethPage
{
public:
    ExpMethRawPage();
    bool PartSwitchedOn() const override;

protected:
    void ExchangeSettings(CDataExchange* pDX, ExportMeth& method) override;
    std::vector<ExportField>& Fields(ExportMeth& method) override { return method.rawFieldList; }
    std::pair<CString*, CString*> Delimiters(ExportMeth& method) override
    {
        return {&method.rawDelimiter, &method.rawRecordDelimiter};
    }
    void UpdateStates() override;
    void FillChoices() override;
    FieldListControls FieldListIds() const override;
    // Raw data goes out per channel: the channels' fields.
    std::vector<RptFieldTree::Group> FieldGroups() const override;

private:
    // The chosen folder also goes to the other outputs whose folders are still empty.
    void BrowseOutput(int output);
    void OnBrowse1() { BrowseOutput(0); }
    void OnBrowse2() { BrowseOutput(1); }
    void OnBrowse3() { BrowseOutput(2); }
    void OnCheckRecipients();
    DECLARE_MESSAGE_MAP()
};
