// The field part of an export method: the chosen fields of each object as a delimited text table, to a
// file or by mail.
#pragma once

#include "ExpMethPage.h"

class ExpMethFieldPage : public ExpMethPage
{
public:
    ExpMethFieldPage();
    bool PartSwitchedOn() const override;
    // The fields of the objects a field table is written for: channels, results and result sets.
    static std::vector<RptFieldTree::Group> Groups();

protected:
    void ExchangeSettings(CDataExchange* pDX, ExportMeth& method) override;
    std::vector<ExportField>& Fields(ExportMeth& method) override { return method.fieldList; }
    std::pair<CString*, CString*> Delimiters(ExportMeth& method) override
    {
        return {&method.fieldDelimiter, &method.fieldRecordDelimiter};
    }
    void UpdateStates() override;
    void FillChoices() override;
    FieldListControls FieldListIds() const override;
    std::vector<RptFieldTree::Group> FieldGroups() const override;

private:
    void OnBrowse();
    void OnCheckRecipients();
    // The recipient field chosen from the fields' tree.
    void OnChooseField();
    DECLARE_MESSAGE_MAP()
};
