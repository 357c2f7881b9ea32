/*
 * Keeps one item for each line of the edited method set and ties it to the list and to the
 * processing-method view. FillFromLines rebuilds the items from the set, taking over what it can
 * from the old ones and asking methodOfLine for the rest; show then puts one item into the view.
 * The view knows about changes just for the method it shows, so takeViewState has to copy that
 * state into the current item's mark before another method is shown. The items own the methods and
 * the view gets a plain pointer, so it is given null before the items are cleared. SaveLineMethods
 * writes stored names back into the set.
 */
#include "ProcSplitView.h"

#include "InstrumentEditorDoc.h"
#include "MethodListView.h"
#include "PMEditView.h"
#include "ProcChannelDialog.h"
#include "WrapMethSetView.h"

#include <base/data/Ids.h>
#include <base/data/ProjectContext.h>
#include <dialogs/MethodDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/MessageMap.h>
#include <map>
#include <model/data/MethSet.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <resources/Resources.h>
#include <resources/methods_ids.h>
#include <resources/methodsets_ids.h>
#include <resources/procmeth_ids.h>

IMPLEMENT_DYNCREATE(ProcSplitView, MethSplitView)

BEGIN_MESSAGE_MAP(ProcSplitView, MethSplitView)
ON_COMMAND(ID_METHOD_LIST_DELETE_LINE, &ProcSplitView::OnDeleteLine)
ON_COMMAND(ID_METHOD_LIST_CHANNELS, &ProcSplitView::OnChooseChannels)
END_MESSAGE_MAP()

ProcSplitView::ProcSplitView() : MethSplitView(RUNTIME_CLASS(PMEditView)) {}
ProcSplitView::~ProcSplitView() = default;

PMEditView* ProcSplitView::View() const
{
    return dynamic_cast<PMEditView*>(RightPane());
}

void ProcSplitView::OnInitialUpdate()
{
    MethSplitView::OnInitialUpdate();
    if (List() != nullptr) {
        // The query reads the mark at the moment it is called, which is why the methods here
        // redraw the list after they change marks.
        List()->SetModifiedQuery([this](int item) { return ItemMarked(item); });
        List()->SetLineCommands(true);
    }
}

void ProcSplitView::OnDeleteLine()
{
    InstrumentEditorDoc* doc = Document();
    MethSet* set = doc != nullptr ? doc->EditedMethodSet() : nullptr;
    const int line = CurrentItem();
    // The default item of a set without lines cannot be deleted: it is item 0, and 0 is not below
    // a line count of 0.
    if (set == nullptr || line < 0 || line >= int(set->lines.size()))
        return;
    // Unnamed methods are found again by their line's place: the deleted line's item leaves with it, so
    // that the lines after it keep their own (and their unsaved changes) as they move up.
    takeViewState();
    if (ItemCount() == int(set->lines.size())) {
        m_items.erase(m_items.begin() + line);
        m_current = -1;
    }
    set->lines.erase(set->lines.begin() + line);
    FillFromLines(set);
    doc->SetMethodSetModified();
}

void ProcSplitView::OnChooseChannels()
{
    InstrumentEditorDoc* doc = Document();
    MethSet* set = doc != nullptr ? doc->EditedMethodSet() : nullptr;
    if (set == nullptr)
        return;
    ProcChannelDialog chooser(this, set, dynamic_cast<WrapMethSetView*>(doc->PaneView(InstrumentEditorDoc::kMethodSetPane)));
    // The set's instrument method as the editor holds it, else as stored; said when there is none.
    chooser.SetInstrumentMethod(doc->MethodSetInstrumentMethod());
    chooser.SetVerbose(true);
    if (chooser.DoModal() != IDOK)
        return;
    FillFromLines(set);
    if (chooser.Changed())
        doc->SetMethodSetModified();
}

bool ProcSplitView::isUntitled(const CString& name) const
{
    const InstrumentEditorDoc* doc = Document();
    return doc != nullptr ? doc->IsUntitledName(name) : name.IsEmpty();
}

int ProcSplitView::CurrentItem() const
{
    return m_current >= 0 && m_current < ItemCount() ? m_current : -1;
}

ProcMeth* ProcSplitView::ItemMethod(int item) const
{
    return item >= 0 && item < ItemCount() ? m_items[std::size_t(item)].method.get() : nullptr;
}

bool ProcSplitView::ItemMarked(int item) const
{
    return item >= 0 && item < ItemCount() && *m_items[std::size_t(item)].mark;
}

std::shared_ptr<ProcMeth> ProcSplitView::methodOfLine(const MethSet* set, int line) const
{
    // A line number past the end leaves the name empty, which counts as unnamed and so leads to a
    // new method below.
    CString name;
    if (set != nullptr)
        name = line < 0 ? set->defaultProcMethName
                        : (line < int(set->lines.size()) ? set->lines[std::size_t(line)].procMethName : CString());
    if (!isUntitled(name)) {
        // Lines that name one method share it.
        for (const Item& item : m_items)
            if (item.method != nullptr && item.method->GetName() == name)
                return item.method;
        // The cast is tried before ownership is released: if the fetched object is no ProcMeth,
        // the unique_ptr still owns it and deletes it, and the line gets a new method instead.
        std::unique_ptr<Method> stored = Method::FetchPoly(name, Method::kProcessingMethod);
        if (auto* method = dynamic_cast<ProcMeth*>(stored.get())) {
            stored.release();
            return std::shared_ptr<ProcMeth>(method);
        }
    }
    // Reached for an unnamed line and also for a name that could not be fetched as a processing
    // method. In the second case the item's method is untitled while the line still holds its
    // name, until SaveLineMethods stores the method and updates the line.
    const InstrumentEditorDoc* doc = Document();
    std::shared_ptr<ProcMeth> made(ProcMeth::Make(doc != nullptr ? doc->ChooserProcessingType() : 1));
    const ProjectContext* context = doc != nullptr ? doc->GetContext() : nullptr;
    ProcMethParams params;
    params.intAlgorithm = context != nullptr ? context->GetDefaultDataProcType() : 0;
    params.Encode(*made);
    made->SetName(Resources::string(IDS_UNTITLED_SAMPLE_SET_METHOD));
    return made;
}

void ProcSplitView::FillFromLines(const MethSet* set)
{
    MethodListView* list = List();
    PMEditView* view = View();
    // The user's methods, and their marks, go on with the lines that name them.
    if (view != nullptr && !m_items.empty())
        takeViewState();
    // Named methods are kept by name, unnamed ones by channel and line number.
    auto keyOf = [this](const CString& name, const CString& label, int index) {
        return isUntitled(name) ? QStringLiteral("%1:%2").arg(label.toQString()).arg(index) : name.toQString();
    };
    // Holds copies of the old items, whose shared pointers keep methods and marks alive after
    // m_items is cleared. Items that no line takes up go when this map does, at the end of the
    // call.
    std::map<QString, Item> kept;
    const CString previousLabel = CurrentItem() >= 0 ? m_items[std::size_t(m_current)].label : CString();
    // After ForgetMethodSet or Release the map stays empty, so a replaced set cannot pick up
    // methods of the earlier one that happen to have equal keys. When two items have the same key,
    // emplace keeps the first.
    if (m_fromMethodSet)
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].method != nullptr)
                kept.emplace(keyOf(m_items[i].method->GetName(), m_items[i].label, int(i)), m_items[i]);
    // The view lets go of its method first, since clearing the items may destroy it.
    if (view != nullptr)
        view->SetMethod(nullptr);
    m_items.clear();
    m_current = -1;
    if (list != nullptr)
        list->DeleteAllItems();
    if (set == nullptr)
        return;
    const CString defaultLabel = Resources::string(IDS_METHOD_LIST_DEFAULT_ITEM);
    const int lines = int(set->lines.size());
    // Without lines the loop runs once, with line -1 for the default item; with two lines it runs
    // for 0 and 1.
    for (int line = lines == 0 ? -1 : 0; line < lines; ++line) {
        Item item;
        item.label = line < 0 ? defaultLabel : set->lines[std::size_t(line)].channel;
        const CString name = line < 0 ? set->defaultProcMethName : set->lines[std::size_t(line)].procMethName;
        const auto match = kept.find(keyOf(name, item.label, line < 0 ? 0 : line));
        // Comparing the untitled state keeps the two kinds of key apart: a stored method named
        // "A:2" has the same key as the unnamed method of channel A at place 2, but must not be
        // taken for it.
        if (match != kept.end() && isUntitled(match->second.method->GetName()) == isUntitled(name)) {
            item.method = match->second.method;
            item.mark = match->second.mark;
        } else {
            item.method = methodOfLine(set, line);
        }
        // A mark is missing when the method came from methodOfLine. That method may already belong
        // to an earlier item, and with separate marks a change made through one line would not
        // show on the other.
        if (item.mark == nullptr) {
            // Lines that name one method share its mark too.
            for (const Item& earlier : m_items)
                if (earlier.method == item.method)
                    item.mark = earlier.mark;
            if (item.mark == nullptr)
                item.mark = std::make_shared<bool>(false);
        }
        if (list != nullptr)
            list->AddItem(MethodListView::kLineItem, item.label);
        m_items.push_back(std::move(item));
    }
    m_fromMethodSet = true;
    // The selection follows the channel label rather than the number, as lines may have moved. If
    // no label matches, the first item is shown.
    int current = 0;
    for (int i = 0; i < ItemCount(); ++i)
        if (m_items[std::size_t(i)].label == previousLabel)
            current = i;
    show(current);
}

void ProcSplitView::show(int item)
{
    m_current = item;
    PMEditView* view = View();
    if (view != nullptr) {
        // The method goes in before the flag is set, so that the flag applies to this method. A
        // marked item thus counts as changed again when the person returns to it.
        view->SetMethod(ItemMethod(item));
        view->SelectRememberedTab();
        if (ItemMarked(item))
            view->Flags().SetModified(PMTabWnd::kIntegrationPart);
    }
    if (MethodListView* list = List()) {
        list->SetCurrentItem(item);
        list->Redraw();
    }
}

void ProcSplitView::takeViewState()
{
    PMEditView* view = View();
    // The view may hold another method than the current item's, or none; its flags then say
    // nothing about this item. The check for a current item also keeps index -1 from being used
    // below.
    if (view == nullptr || CurrentItem() < 0 || view->Method() != ItemMethod(m_current))
        return;
    // The mark is just set here, not cleared, so an unchanged view does not wipe out a change
    // recorded earlier. Discard and a successful store clear it.
    if (view->IsModified())
        *m_items[std::size_t(m_current)].mark = true;
}

bool ProcSplitView::SelectListItem(int index)
{
    PMEditView* view = View();
    // TakeFields comes last in the test, so an index out of range does not touch the view. If the
    // fields are refused, the current line stays selected.
    if (index < 0 || index >= ItemCount() || (view != nullptr && !view->TakeFields()))
        return false;
    // Must run before show, which changes both m_current and the method in the view that this
    // compares.
    takeViewState();
    if (view != nullptr)
        view->RememberTab();
    show(index);
    return true;
}

void ProcSplitView::SetLineMethod(std::unique_ptr<ProcMeth> method, int item)
{
    if (item < 0)
        item = CurrentItem();
    if (item < 0 || item >= ItemCount() || method == nullptr)
        return;
    Item& target = m_items[std::size_t(item)];
    target.method = std::shared_ptr<ProcMeth>(std::move(method));
    // A fresh mark, not a reset of the old one, which other lines may share along with the method
    // they still hold.
    target.mark = std::make_shared<bool>(false);
    if (item == m_current)
        show(item);
}

bool ProcSplitView::IsAnyLineModified() const
{
    for (const Item& item : m_items)
        if (*item.mark)
            return true;
    return false;
}

bool ProcSplitView::IsModified()
{
    // IsAnyLineModified reads the marks alone, so changes still known just to the view have to be
    // recorded first.
    takeViewState();
    if (MethodListView* list = List())
        list->Redraw();
    return IsAnyLineModified();
}

void ProcSplitView::Discard()
{
    // The view's flags are cleared along with the marks; otherwise the next takeViewState would
    // mark the current item again.
    if (PMEditView* view = View())
        view->Flags().SetModified(0);
    for (Item& item : m_items)
        *item.mark = false;
    if (MethodListView* list = List())
        list->Redraw();
}

void ProcSplitView::Release()
{
    if (PMEditView* view = View())
        view->SetMethod(nullptr);
    m_items.clear();
    m_current = -1;
    m_fromMethodSet = false;
    if (MethodListView* list = List())
        list->DeleteAllItems();
}

int ProcSplitView::SaveLineMethods(MethSet& set, const CString& prefix, bool askUntitled, bool currentOnly)
{
    PMEditView* view = View();
    // Refused fields end the call before anything is asked or stored.
    if (view != nullptr && !view->TakeFields())
        return IDCANCEL;
    takeViewState();
    if (askUntitled) {
        // A new method nobody changed holds nothing worth asking about.
        bool untitled = false;
        for (const Item& item : m_items)
            untitled = untitled || (isUntitled(item.method->GetName()) && *item.mark);
        if (!untitled)
            return IDYES;
        const int answer =
            AfxMessageBox(Resources::string(IDS_SAVE_UNTITLED_PROC_METHODS), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer != IDYES)
            return answer == IDCANCEL ? IDCANCEL : IDNO;
    }
    InstrumentEditorDoc* doc = Document();
    const MethodDlg dialog(IDS_PROC_METHODS_SAVE_TITLE, this);
    int result = IDYES;
    for (int i = 0; i < ItemCount(); ++i) {
        if (currentOnly && i != m_current)
            continue;
        Item& item = m_items[std::size_t(i)];
        ProcMeth& method = *item.method;
        const bool current = view != nullptr && view->Method() == &method;
        if (current)
            method.secondId = view->Flags().PartModified(1) || view->Flags().PartModified(2) ? GetNULL_IDENT()
                                                                                               : method.GetId();
        if (isUntitled(method.GetName())) {
            const CString untitled = method.GetName();
            // Prefix "Set1" and channel "Ch2" propose "Set1 Ch2". If SaveAs does not succeed, the
            // earlier name is put back, so the method still counts as untitled at the next save.
            method.SetName(prefix + " " + item.label);
            if (!dialog.SaveAs(method)) {
                method.SetName(untitled);
                result = IDNO;
                // Leaves the loop rather than the method: items stored before this one keep their
                // new names, and the locking and redraw below still take place.
                break;
            }
        } else if (*item.mark && !askUntitled) {
            // Lines that share a method share its mark, so once the first of them is stored the
            // others find it clear and are skipped.
            if (!dialog.Save(method)) {
                result = IDNO;
                break;
            }
        } else {
            continue;
        }
        *item.mark = false;
        if (current)
            view->Flags().SetModified(0);
        // The line names the method as it is stored now.
        const int line = set.lines.empty() ? -1 : i;
        CString& slot = line < 0 ? set.defaultProcMethName : set.lines[std::size_t(line)].procMethName;
        if (line < int(set.lines.size()) && slot != method.GetName()) {
            slot = method.GetName();
            if (doc != nullptr)
                doc->SetMethodSetModified();
        }
    }
    if (doc != nullptr)
        doc->LockMethodSet(set);
    if (MethodListView* list = List())
        list->Redraw();
    return result;
}
