/*
 * Shows the rows of TreeChannels as a tree and turns the choice of an injection node into a load
 * of its channels or results. Filling queries the rows, inserts the nodes and selects the first
 * injection; the selection's notifications then lead through OnSelChanging and OnSelChanged to
 * injectionChosen, which hands the object ids to the document. Item data carries the ids, m_kinds
 * tells what a node stands for, and the rows give the order for stepping. CreateFor has to run
 * before a fill, since it makes the tree control and sets the document.
 */
#include "TreeDBar.h"

#include "ReviewBarInput.h"

#include <base/ui/MImageList.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/ControlNotify.h>
#include <model/data/ModelDb.h>
#include <model/data/ResultSet.h>
#include <resources/Resources.h>
#include <resources/review_ids.h>
#include <resources/reviewtables_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>

IMPLEMENT_DYNAMIC(TreeDBar, MDialogBar)

namespace {

// A channel clicked selects its injection once the tree has finished refusing the click.
constexpr UINT WM_NAVIGATOR_SELECT = WM_USER + 0x184;

// Indexes into the image list that the fill methods give the tree.
enum Picture
{
    kChannelPicture = 1,
    kSamplePicture = 14,
    kSampleSetPicture = 15,
    kResultSetPicture = 64,
    kInjectionPicture = 65,
};

// Vials of these sample types open a sample node; the injections of any other vial join the sample
// above them.
bool opensSample(int vialType)
{
    switch (vialType) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 29:
    case 30:
        return true;
    default:
        return false;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(TreeDBar, MDialogBar)
ON_NOTIFY(TVN_SELCHANGING, IDC_NAVIGATOR_TREE, &TreeDBar::OnSelChanging)
ON_NOTIFY(TVN_SELCHANGED, IDC_NAVIGATOR_TREE, &TreeDBar::OnSelChanged)
ON_MESSAGE(WM_NAVIGATOR_SELECT, &TreeDBar::OnSelectDeferred)
END_MESSAGE_MAP()

TreeDBar::TreeDBar() = default;
TreeDBar::~TreeDBar() = default;

BOOL TreeDBar::CreateFor(CFrameWnd* frame, ReviewDoc* doc)
{
    m_doc = doc;
    if (!Create(frame, IDD_REVIEW_NAVIGATOR, CBRS_LEFT, IDD_REVIEW_NAVIGATOR))
        return FALSE;
    SetResizable(TRUE);
    EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    return TRUE;
}

// Null when the bar has no such control; the fill methods and refresh test for this before they
// touch nodes.
CTreeCtrl* TreeDBar::GetTree() const
{
    return dynamic_cast<CTreeCtrl*>(GetDlgItem(IDC_NAVIGATOR_TREE));
}

int TreeDBar::GetNodeCount() const
{
    const CTreeCtrl* tree = GetTree();
    return tree != nullptr ? int(tree->GetCount()) : 0;
}

// The rows, m_kinds and the list root hold handles of the nodes, so they have to go together with
// them. With both end flags at 1, PreTranslateMessage takes Up and Down without stepping.
void TreeDBar::Clear()
{
    if (CTreeCtrl* tree = GetTree())
        tree->DeleteAllItems();
    m_rows.clear();
    m_kinds.clear();
    m_injectionListRoot = nullptr;
    m_loadedInjection = 0;
    m_bAtFirst = 1;
    m_bAtLast = 1;
}

HTREEITEM TreeDBar::insertNode(Kind kind, const CString& text, HTREEITEM parent, quint32 data)
{
    // Every Kind needs an entry here, as at() throws for one that is missing.
    static const std::unordered_map<Kind, int> pictures{
        {Kind::SampleSet, kSampleSetPicture},     {Kind::ResultSet, kResultSetPicture},
        {Kind::InjectionList, kInjectionPicture}, {Kind::Sample, kSamplePicture},
        {Kind::Injection, kInjectionPicture},     {Kind::Channel, kChannelPicture}};
    const int picture = pictures.at(kind);
    CTreeCtrl* tree = GetTree();
    const HTREEITEM item = tree->InsertItem(text.GetString(), picture, picture, parent);
    tree->SetItemData(item, data);
    m_kinds[item] = kind;
    return item;
}

// A handle not in the map, null included, reads as a sample set, so OnSelChanging lets the
// selection move to it.
TreeDBar::Kind TreeDBar::kindOf(HTREEITEM item) const
{
    const auto it = m_kinds.find(item);
    return it != m_kinds.end() ? it->second : Kind::SampleSet;
}

// `sample` goes in as the node the previous vial used and comes back as the one this vial used, so
// the caller has to pass the same variable from run to run.
size_t TreeDBar::addSampleNodes(size_t first, HTREEITEM parent, HTREEITEM& sample)
{
    const quint32 vialId = m_rows[first].vialId;
    const HTREEITEM before = sample;
    // A vial of an opening type gets a new sample node. Another vial stays under the current
    // sample, or directly under `parent` when there is none yet. Types 1, 3, 1 give two sample
    // nodes, the first also holding the injections of the type 3 vial.
    if (opensSample(m_rows[first].vialType) || sample == nullptr)
        sample =
            opensSample(m_rows[first].vialType)
                ? insertNode(Kind::Sample,
                             Resources::format(IDS_NAVIGATOR_SAMPLE, m_rows[first].sampleName.GetString(),
                                               m_rows[first].vial.GetString()),
                             parent, 0)
                : parent;
    size_t i = first;
    // Vials 5, 5, 5, 6 with injections 1, 1, 2, 3 give, from row 0, injection 1 with two channels
    // and injection 2 with one, and the answer is row 3. The inner loop takes at least the row it
    // starts on, so the outer one moves forward.
    while (i < m_rows.size() && m_rows[i].vialId == vialId) {
        const quint32 injectionId = m_rows[i].injectionId;
        const HTREEITEM injection =
            insertNode(Kind::Injection, Resources::format(IDS_NAVIGATOR_INJECTION, m_rows[i].injectionNumber),
                       sample, injectionId);
        for (; i < m_rows.size() && m_rows[i].injectionId == injectionId && m_rows[i].vialId == vialId; ++i) {
            CString text;
            text.Format("%s", m_rows[i].channelName.GetString());
            insertNode(Kind::Channel, text, injection, m_rows[i].objectId);
            // The row lookups answer with this handle; without it no step or selection by
            // injection would find its node.
            m_rows[i].injectionNode = injection;
        }
    }
    // Every injection shows, ready to be clicked.
    if (sample != before && sample != parent)
        GetTree()->Expand(sample, TVE_EXPAND);
    return i;
}

void TreeDBar::fillSets(Kind kind, const Ids& setIds)
{
    CTreeCtrl* tree = GetTree();
    if (tree == nullptr)
        return;
    // Tells the document whether the object ids sent later are results or chromatograms.
    m_notify.kind = kind == Kind::ResultSet ? TreeNotify::kResults : TreeNotify::kChromatograms;
    m_notify.setIds.clear();
    tree->SetImageList(MImageList::GetList(MImageList::Tree), TVSIL_NORMAL);
    HTREEITEM firstSample = nullptr;
    for (quint32 setId : setIds) {
        // Rows below this index belong to sets added before and have their nodes already.
        const size_t before = m_rows.size();
        CString name;
        if (kind == Kind::ResultSet)
            m_rows.QueryResultSet(setId, name);
        else
            m_rows.QuerySampleSet(setId, name);
        // The node is inserted whatever the query answered; a set that could not be read, or is
        // empty, stands without children.
        const HTREEITEM set = insertNode(
            kind,
            Resources::format(kind == Kind::ResultSet ? IDS_NAVIGATOR_RESULT_SET : IDS_NAVIGATOR_SAMPLE_SET,
                              name.GetString()),
            TVI_ROOT, 0);
        // Starts at null for each set, so a vial that opens no sample cannot join the last sample
        // of the set before.
        HTREEITEM sample = nullptr;
        for (size_t i = before; i < m_rows.size();) {
            i = addSampleNodes(i, set, sample);
            // This may be the set's own node, when its first vial opens no sample; chooseFirstOf
            // copes with both.
            if (firstSample == nullptr)
                firstSample = sample;
        }
        // injectionChosen reads the set's id from here. A result set's node keeps 0, matching the
        // 0 in its rows.
        if (kind == Kind::SampleSet)
            tree->SetItemData(set, setId);
        tree->Expand(set, TVE_EXPAND);
    }
    chooseFirstOf(firstSample);
}

void TreeDBar::FillSampleSet(const Ids& setIds)
{
    fillSets(Kind::SampleSet, setIds);
}

void TreeDBar::FillResultSet(const Ids& resultSetIds)
{
    fillSets(Kind::ResultSet, resultSetIds);
}

void TreeDBar::FillInjection(const Ids& injectionIds)
{
    CTreeCtrl* tree = GetTree();
    if (tree == nullptr)
        return;
    m_notify.kind = TreeNotify::kChromatograms;
    tree->SetImageList(MImageList::GetList(MImageList::Tree), TVSIL_NORMAL);
    // The root outlives the call, so injections added later join the same list until Clear drops
    // it.
    if (m_injectionListRoot == nullptr)
        m_injectionListRoot =
            insertNode(Kind::InjectionList, Resources::string(IDS_NAVIGATOR_INJECTIONS), TVI_ROOT, 0);
    // Nodes are made from this row on; the injections listed earlier keep theirs.
    const size_t before = m_rows.size();
    for (quint32 injectionId : injectionIds)
        m_rows.QueryInjection(injectionId);
    HTREEITEM sample = nullptr;
    HTREEITEM firstSample = nullptr;
    for (size_t i = before; i < m_rows.size();) {
        i = addSampleNodes(i, m_injectionListRoot, sample);
        if (firstSample == nullptr)
            firstSample = sample;
    }
    tree->Expand(m_injectionListRoot, TVE_EXPAND);
    chooseFirstOf(firstSample);
}

// Selects the sample first because the step starts from the selected node: from a sample or set it
// lands on the first injection inside, and that selection loads the data.
void TreeDBar::chooseFirstOf(HTREEITEM sample)
{
    if (sample == nullptr)
        return;
    GetTree()->Expand(sample, TVE_EXPAND);
    selectShown(sample);
    SelectNextInjection();
}

void TreeDBar::RefreshSampleSet(const Ids& setIds)
{
    refresh(&TreeDBar::FillSampleSet, setIds);
}

void TreeDBar::RefreshResultSet(const Ids& resultSetIds)
{
    refresh(&TreeDBar::FillResultSet, resultSetIds);
}

void TreeDBar::refresh(void (TreeDBar::*fill)(const Ids&), const Ids& ids)
{
    CTreeCtrl* tree = GetTree();
    if (tree == nullptr)
        return;
    // Clear makes the handle useless, so the node is remembered by its data and text. Afterwards
    // `selected` serves only to tell whether there was a selection.
    const HTREEITEM selected = tree->GetSelectedItem();
    const DWORD_PTR data = selected != nullptr ? tree->GetItemData(selected) : 0;
    const CString text = selected != nullptr ? tree->GetItemText(selected) : CString();
    Clear();
    (this->*fill)(ids);
    if (selected == nullptr)
        return;
    // The fill has already chosen the first injection; that choice stands when the former node is
    // not found.
    for (HTREEITEM top = tree->GetRootItem(); top != nullptr; top = tree->GetNextSiblingItem(top))
        if (const HTREEITEM found = findNode(top, data, text)) {
            selectShown(found);
            return;
        }
}

HTREEITEM TreeDBar::findNode(HTREEITEM from, DWORD_PTR data, const CString& text) const
{
    const CTreeCtrl* tree = GetTree();
    // Both have to match: sample nodes share the data 0, and the id of an injection may equal that
    // of a channel.
    if (tree->GetItemData(from) == data && tree->GetItemText(from) == text)
        return from;
    for (HTREEITEM child = tree->GetChildItem(from); child != nullptr;
         child = tree->GetNextSiblingItem(child))
        if (const HTREEITEM found = findNode(child, data, text))
            return found;
    return nullptr;
}

void TreeDBar::SelectInjection(quint32 injectionId)
{
    if (const HTREEITEM node = m_rows.FindInjectionNode(injectionId))
        selectShown(node);
}

void TreeDBar::SelectFirstInjectionOfSampleSet(quint32 setId)
{
    // MIN yields a row even when the set has no injections, with a null in it, so the id is tested
    // as well as the status.
    quint32 first = GetNULL_IDENT();
    if (ModelDb::SelectId(QStringLiteral("SELECT MIN(ID) FROM INJECTION WHERE SAMPLESET_ID = :ssId"),
                          {{"ssId", ModelDb::Id(setId)}}, first) == 0 &&
        !ModelDb::IsNull(first))
        SelectInjection(first);
}

void TreeDBar::SelectFirstInjectionOfResultSet(quint32 resultSetId)
{
    Ids injections;
    ResultSet::GetResultSetOfInjections(resultSetId, injections);
    if (!injections.empty())
        SelectInjection(injections.front());
}

// An injection or a channel is a place to step on from, with `after` true. A sample or set gives
// its first injection with `after` false, since that injection has not been chosen yet.
HTREEITEM TreeDBar::stepKey(bool& after) const
{
    const CTreeCtrl* tree = GetTree();
    HTREEITEM node = tree->GetSelectedItem();
    // Without a selection the step starts at the first top node, so it leads to the first
    // injection there.
    if (node == nullptr)
        node = tree->GetRootItem();
    if (node == nullptr)
        return nullptr;
    after = true;
    switch (kindOf(node)) {
    case Kind::Injection:
        return node;
    case Kind::Channel:
        return tree->GetParentItem(node);
    case Kind::Sample:
        after = false;
        return tree->GetChildItem(node);
    case Kind::SampleSet:
    case Kind::ResultSet:
    case Kind::InjectionList: {
        after = false;
        const HTREEITEM child = tree->GetChildItem(node);
        // The first child is either a sample, whose first child is the injection, or an injection
        // placed directly under the set.
        return child != nullptr && kindOf(child) == Kind::Sample ? tree->GetChildItem(child) : child;
    }
    }
    return nullptr;
}

void TreeDBar::SelectNextInjection()
{
    step(true);
}

void TreeDBar::SelectPreviousInjection()
{
    step(false);
}

void TreeDBar::step(bool forwards)
{
    if (!viewsAgree())
        return;
    bool after = false;
    const HTREEITEM key = stepKey(after);
    if (key == nullptr)
        return;
    // Backwards a step always leaves the key's injection.
    const quint32 injectionId = quint32(GetTree()->GetItemData(key));
    // With injections 10, 11, 12 and a sample selected whose first injection is 11, a step
    // forwards lands on 11 and one backwards on 10. With 11 itself selected they lead to 12 and
    // 10. At either end the lookup gives null and the selection stays.
    const HTREEITEM node = !forwards ? m_rows.FindPreviousInjectionNode(injectionId)
                           : after   ? m_rows.FindNextInjectionNode(injectionId)
                                     : m_rows.FindInjectionNode(injectionId);
    if (node != nullptr)
        selectShown(node);
}

// Selecting sends the tree's notifications, so this is also what loads an injection, and
// OnSelChanging asks the views once more.
void TreeDBar::selectShown(HTREEITEM item)
{
    CTreeCtrl* tree = GetTree();
    tree->EnsureVisible(item);
    tree->SelectItem(item);
}

bool TreeDBar::viewsAgree() const
{
    return m_doc == nullptr || m_doc->ViewsAgree(reviewhint::kValidateMethodFields);
}

// A result of 1 keeps the selection where it is and 0 lets it move. It is set to refuse at the
// start, so a return on the way refuses unless it has put 0 there.
void TreeDBar::OnSelChanging(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* change = reinterpret_cast<const NMTREEVIEW*>(pNMHDR);
    *pResult = 1;
    if (!viewsAgree())
        return;
    const HTREEITEM target = change->itemNew.hItem;
    if (kindOf(target) != Kind::Channel) {
        *pResult = 0;
        return;
    }
    // A channel is never chosen on its own: its injection is, or, for Down from an expanded injection,
    // the injection after it.
    CTreeCtrl* tree = GetTree();
    const HTREEITEM injection = tree->GetParentItem(target);
    const HTREEITEM now = tree->GetSelectedItem();
    HTREEITEM instead = nullptr;
    // The key has moved from the selected injection into its own channels. The climb takes the
    // next sibling of the nearest node that has one: from the last injection of sample A it goes
    // up to A and answers sample B. At the end of the tree nothing is posted.
    if (change->action == TVC_BYKEYBOARD && injection == now) {
        for (HTREEITEM up = injection; up != nullptr && instead == nullptr; up = tree->GetParentItem(up))
            instead = tree->GetNextSiblingItem(up);
    } else if (change->action == TVC_BYMOUSE || change->action == TVC_BYKEYBOARD) {
        // A channel of the injection already selected needs no new choice.
        instead = injection != now ? injection : nullptr;
    }
    if (instead != nullptr)
        PostMessage(WM_NAVIGATOR_SELECT, 0, reinterpret_cast<LPARAM>(instead));
}

LRESULT TreeDBar::OnSelectDeferred(WPARAM, LPARAM lParam)
{
    const auto item = reinterpret_cast<HTREEITEM>(lParam);
    // The message arrives later, and the tree may have been cleared or filled anew by then;
    // m_kinds knows the handles that still count.
    if (m_kinds.count(item) != 0)
        selectShown(item);
    return 0;
}

void TreeDBar::OnSelChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const HTREEITEM item = GetTree()->GetSelectedItem();
    // Selecting a set or a sample loads nothing; the review keeps the injection it holds.
    if (item != nullptr && kindOf(item) == Kind::Injection)
        injectionChosen(item);
}

void TreeDBar::injectionChosen(HTREEITEM item)
{
    CTreeCtrl* tree = GetTree();
    m_notify.objectIds.clear();
    m_notify.setIds.clear();
    // Without channels there is nothing to load, and the end flags and the loaded injection stay
    // as they were.
    if (tree->GetChildItem(item) == nullptr)
        return;
    const HTREEITEM parent = tree->GetParentItem(item);
    const HTREEITEM grandparent = parent != nullptr ? tree->GetParentItem(parent) : nullptr;
    // From injection to sample to set. An injection placed directly under a top node has no
    // grandparent and gets the null id, which becomes set 0 for the rows.
    const quint32 setId = grandparent != nullptr ? quint32(tree->GetItemData(grandparent)) : GetNULL_IDENT();
    for (HTREEITEM child = tree->GetChildItem(item); child != nullptr;
         child = tree->GetNextSiblingItem(child)) {
        m_notify.objectIds.Add(quint32(tree->GetItemData(child)));
        m_notify.setIds.Add(setId);
    }
    const quint32 injectionId = quint32(tree->GetItemData(item));
    // A set of the tree whose node is not a sample set's carries no id.
    const quint32 rowSet = ModelDb::IsNull(setId) ? 0 : setId;
    // Settled before the load and also without a document, because Up and Down depend on these
    // flags.
    m_bAtFirst = m_rows.IsFirstInjection(injectionId, rowSet) ? 1 : 0;
    m_bAtLast = m_rows.IsLastInjection(injectionId, rowSet) ? 1 : 0;
    if (m_doc == nullptr)
        return;
    CWaitCursor wait;
    // Loading activates the review's views; a person working in the tree stays there.
    const bool focused = CWnd::GetFocus() == tree;
    // While the flag is up the bar swallows input, so a key cannot start a second load inside this
    // one. The former value is put back, not 0, so a caller that was already busy stays so.
    const unsigned char busy = m_doc->m_bBusy;
    m_doc->m_bBusy = 1;
    m_doc->LoadNavigatorInjection(m_notify, injectionId);
    m_doc->m_bBusy = busy;
    m_loadedInjection = injectionId;
    if (focused && CWnd::GetFocus() != tree)
        tree->SetFocus();
}

BOOL TreeDBar::PreTranslateMessage(MSG* pMsg)
{
    // Tested before the arrow keys, so that no step starts during a load.
    if (reviewbars::SwallowWhileBusy(m_doc, *pMsg))
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_UP)) {
        const bool down = pMsg->wParam == VK_DOWN;
        // At an end, and in a cleared tree, the key is consumed without effect. The tree's own
        // handling, which goes node by node through samples and channels, does not get these two
        // keys.
        if (!(down ? IsAtLastInjection() : IsAtFirstInjection())) {
            if (down)
                SelectNextInjection();
            else
                SelectPreviousInjection();
            // The step may have loaded data and so activated a view; the focus returns to the tree
            // for the next key.
            if (CTreeCtrl* tree = GetTree())
                tree->SetFocus();
        }
        return TRUE;
    }
    return MDialogBar::PreTranslateMessage(pMsg);
}
