// The method-set pane of the method editor, the first view of its window: the method-set form on the
// set the editor shows. It keeps the edit marks in step when the person picks another instrument or
// processing method, and first settles the changes of the method that is being replaced.
#pragma once

#include <dialogs/CMseditView.h>
#include <vector>

class InstrumentEditorDoc;

class WrapMethSetView : public CMseditView
{
    DECLARE_DYNCREATE(WrapMethSetView)
public:
    WrapMethSetView();
    ~WrapMethSetView() override;

    MethSet* GetMethodSet() const override;
    bool IsModified() const override;
    void SetModified(bool modified) override;

    // A line (-1: the set's default) is to name processing method `name`: the processing pane's
    // changes to the method it named are offered for storing first. False keeps the line as it is.
    bool ChangeLineMethod(int line, const CString& name);
    // Names the channels of the set that the instrument method acquiring `channels` no longer provides,
    // and asks whether they go: IDOK removes their lines, derived channels and GPC channel sets; IDCANCEL
    // keeps the set as it is. IDOK without asking when nothing dangles.
    int CheckDanglingChannels(const std::vector<CString>& channels);

protected:
    bool InstrumentMethodChosen(const CString& name) override;
    bool LineMethodChosen(int line, const CString& name) override;
    // The instrument method the editor holds when it is the set's, else the stored one.
    const InstMeth* SetsInstrumentMethod() override;

private:
    InstrumentEditorDoc* document() const;
};
