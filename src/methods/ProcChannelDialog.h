// Chooses which channels of a method set get a line, and the processing type the next new processing
// method of the editor is made of. It offers the instrument method's channels (not those of PDA or MS
// data, which get lines through derived channels), the set's derived channels and its GPC channel sets,
// each ticked; a derived channel the method-set form makes from here is offered too. OK gives each
// ticked channel without a line a line whose method is still to be chosen, and takes the line of each
// unticked channel away. In the edition only the processing type of the user's LC or GPC work is offered.
#pragma once

#include "ChannelChoice.h"

#include <base/data/FieldDef.h>
#include <base/ui/MDialog.h>
#include <memory>
#include <vector>

class InstMeth;
class InstrumentEditorDoc;
class MethSet;
class TableControl;
class WrapMethSetView;

class ProcChannelDialog : public MDialog
{
public:
    // Without a set the dialog works on an empty one of its own; without a view no editor hears of the
    // chosen processing type.
    ProcChannelDialog(CWnd* parent, MethSet* set, WrapMethSetView* view);
    ~ProcChannelDialog() override;

    // The instrument method whose channels are offered; without one the set's is fetched by name.
    void SetInstrumentMethod(const InstMeth* method) { m_method = method; }
    // The dialog says why it closes by itself (no instrument method, no channel).
    void SetVerbose(bool verbose) { m_verbose = verbose; }
    // Whether OK changed the set.
    bool Changed() const { return m_changed; }
    int ProcessingType() const { return m_choice.type; }
    // The processing types offered, in order.
    const EnumDefs& ProcessingTypes() const { return m_typeField.enumDefs; }
    std::vector<ChooseChannel>& Rows() { return m_rows; }
    TableControl* Table() const;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    // The method-set form makes a derived channel, which is offered ticked.
    void OnMakeDerivedChannel();
    DECLARE_MESSAGE_MAP()

private:
    // Ends the dialog as Cancel, with `message` shown when the dialog is verbose.
    void giveUp(const CString& message);
    void showRows();

    struct Choice
    {
        int type = 1;
    };
    MethSet* m_set;
    WrapMethSetView* m_view;
    std::unique_ptr<MethSet> m_ownSet;
    InstrumentEditorDoc* m_document = nullptr;
    const InstMeth* m_method = nullptr;
    std::unique_ptr<InstMeth> m_fetched;
    std::vector<ChooseChannel> m_rows;
    CString m_placeholder;
    bool m_verbose = false;
    bool m_changed = false;
    Choice m_choice;
    FieldEnum m_typeField;
};
