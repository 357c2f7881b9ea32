// The processing pane of the method editor: the channel lines of the method set in the method list, the
// processing-method view at the right. Each line holds its processing method; lines that name the same
// stored method share one method object and one modified mark. The methods and marks are kept when the
// list is built again (another instrument method, a line added): by name, and unnamed ones by channel
// and line number. Help is chosen by its class.
#pragma once

#include "MethSplitView.h"

#include <framework/core/CString.h>
#include <memory>
#include <vector>

class MethSet;
class PMEditView;
class ProcMeth;

class ProcSplitView : public MethSplitView
{
    DECLARE_DYNCREATE(ProcSplitView)
public:
    ProcSplitView();
    ~ProcSplitView() override;

    PMEditView* View() const;

    // One item per line of the set, labelled with its channel; a set without lines shows the default
    // item, which stands for the set's default processing method. Nothing without a set. The methods the
    // items held stay with the lines that name them, with their marks, unless the set was replaced.
    void FillFromLines(const MethSet* set);
    // A new or opened method set replaces the one shown: its lines' methods are fetched afresh.
    void ForgetMethodSet() { m_fromMethodSet = false; }
    bool SelectListItem(int index) override;

    int ItemCount() const { return int(m_items.size()); }
    int CurrentItem() const;
    ProcMeth* ItemMethod(int item) const;
    bool ItemMarked(int item) const;
    // The item (-1: the current one) holds `method` from now on, with a mark of its own that takes the
    // view's modified state.
    void SetLineMethod(std::unique_ptr<ProcMeth> method, int item);

    // Stores the lines' methods: unnamed ones under the prefix, a space and the line's channel (with
    // `askUntitled`, after asking, and only when one of them was changed), changed named ones under
    // their names unless `askUntitled`. The lines
    // of `set` take the stored names. 6 done, 7 stopped or declined, 2 cancelled.
    int SaveLineMethods(MethSet& set, const CString& prefix, bool askUntitled, bool currentOnly);
    bool IsAnyLineModified() const;
    // Whether the method shown or any line was changed; the current line's mark follows the view.
    bool IsModified();
    // Drops every change: the view's flags and every mark cleared.
    void Discard();
    // Lets every method go (the editor is reset): the view shows none.
    void Release();

protected:
    void OnInitialUpdate() override;
    // The method list's line commands: the current line leaves the set; the channel chooser, saying why
    // when it cannot offer channels, decides which channels get a line.
    void OnDeleteLine();
    void OnChooseChannels();
    DECLARE_MESSAGE_MAP()

private:
    struct Item
    {
        CString label;
        std::shared_ptr<ProcMeth> method;
        std::shared_ptr<bool> mark;
    };
    // The method of `line` (-1: the set's default): an item's already that names it, else the stored
    // one, else a new one of the type the channel chooser set.
    std::shared_ptr<ProcMeth> methodOfLine(const MethSet* set, int line) const;
    bool isUntitled(const CString& name) const;
    // The current item's mark takes the view's modified state.
    void takeViewState();
    void show(int item);

    std::vector<Item> m_items;
    bool m_fromMethodSet = false;
    int m_current = -1;
};
