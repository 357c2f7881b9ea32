#include "TreeDBar.h"

#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/ControlNotify.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <resources/Resources.h>
#include <resources/review_ids.h>
#include <review/ReviewDoc.h>

IMPLEMENT_DYNAMIC(TreeDBar, MDialogBar)

BEGIN_MESSAGE_MAP(TreeDBar, MDialogBar)
ON_NOTIFY(TVN_SELCHANGED, IDC_NAVIGATOR_TREE, &TreeDBar::OnSelChanged)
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

CTreeCtrl* TreeDBar::tree() const
{
    return dynamic_cast<CTreeCtrl*>(GetDlgItem(IDC_NAVIGATOR_TREE));
}

void TreeDBar::Clear()
{
    if (CTreeCtrl* t = tree())
        t->DeleteAllItems();
    m_nodes.clear();
    m_loadedInjection = 0;
    m_bAtFirstInjection = 0;
    m_bAtLastInjection = 0;
}

void TreeDBar::addInjection(quint32 injectionId, HTREEITEM parent)
{
    CTreeCtrl* t = tree();
    int number = 0;
    double volume = 0.0;
    InjectionDB::GetInjNumVol(injectionId, number, volume);
    const HTREEITEM item =
        t->InsertItem(Resources::format(IDS_NAVIGATOR_INJECTION, number).GetString(), parent);
    m_nodes.push_back({Kind::Injection, injectionId, injectionId, item});
    Ids chroms;
    ChromDB::GetInjectionOfChroms(injectionId, chroms);
    for (quint32 chromId : chroms) {
        ChromDB row;
        if (row.Fetch(chromId) != 0)
            continue;
        m_nodes.push_back(
            {Kind::Channel, chromId, injectionId, t->InsertItem(row.channel.GetString(), item)});
    }
}

HTREEITEM TreeDBar::addSet(Kind kind, quint32 id, const CString& name)
{
    const HTREEITEM item = tree()->InsertItem(name.GetString());
    m_nodes.push_back({kind, id, 0, item});
    return item;
}

void TreeDBar::FillSampleSet(const Ids& setIds)
{
    Clear();
    CTreeCtrl* t = tree();
    if (t == nullptr)
        return;
    // Nodes are found by their items; the list must not move while the tree is filled.
    for (quint32 setId : setIds) {
        CString name;
        SampleSetDB::GetName(setId, name);
        const HTREEITEM item = addSet(Kind::SampleSet, setId, name);
        Ids injectionIds;
        SampleSetDB::GetInjIds(setId, injectionIds);
        for (quint32 injectionId : injectionIds)
            addInjection(injectionId, item);
        t->Expand(item, TVE_EXPAND);
    }
}

void TreeDBar::addResultSetInjection(quint32 resultSetId, quint32 injectionId, HTREEITEM parent)
{
    CTreeCtrl* t = tree();
    int number = 0;
    double volume = 0.0;
    InjectionDB::GetInjNumVol(injectionId, number, volume);
    const HTREEITEM item =
        t->InsertItem(Resources::format(IDS_NAVIGATOR_INJECTION, number).GetString(), parent);
    m_nodes.push_back({Kind::Injection, injectionId, injectionId, item, resultSetId});
    Ids resultIds;
    ResultSet::GetInjectionResults(resultSetId, injectionId, resultIds);
    for (quint32 resultId : resultIds) {
        Result result;
        if (result.Fetch(resultId) != 0)
            continue;
        m_nodes.push_back({Kind::Result, resultId, injectionId,
                           t->InsertItem(result.channel.GetString(), item), resultSetId});
    }
}

void TreeDBar::FillResultSet(const Ids& resultSetIds)
{
    Clear();
    CTreeCtrl* t = tree();
    if (t == nullptr)
        return;
    for (quint32 resultSetId : resultSetIds) {
        ResultSet set;
        set.Fetch(resultSetId);
        const HTREEITEM item = addSet(Kind::ResultSet, resultSetId, set.name);
        Ids injectionIds;
        ResultSet::GetResultSetOfInjections(resultSetId, injectionIds);
        for (quint32 injectionId : injectionIds)
            addResultSetInjection(resultSetId, injectionId, item);
        t->Expand(item, TVE_EXPAND);
    }
}

void TreeDBar::FillInjection(const Ids& injectionIds)
{
    Clear();
    if (tree() == nullptr)
        return;
    for (quint32 injectionId : injectionIds)
        addInjection(injectionId, TVI_ROOT);
}

void TreeDBar::RefreshSampleSet(const Ids& setIds)
{
    refill(&TreeDBar::FillSampleSet, setIds);
}

void TreeDBar::RefreshResultSet(const Ids& resultSetIds)
{
    refill(&TreeDBar::FillResultSet, resultSetIds);
}

void TreeDBar::refill(void (TreeDBar::*fill)(const Ids&), const Ids& ids)
{
    const Node* selected = selectedNode();
    const Kind kind = selected != nullptr ? selected->kind : Kind::SampleSet;
    const quint32 id = selected != nullptr ? selected->id : 0;
    const quint32 loaded = m_loadedInjection;
    (this->*fill)(ids);
    m_loadedInjection = loaded;
    for (const Node& node : m_nodes)
        if (selected != nullptr && node.kind == kind && node.id == id) {
            tree()->SelectItem(node.item);
            tree()->EnsureVisible(node.item);
            break;
        }
    const std::vector<const Node*> list = injections();
    const Node* now = selectedNode();
    m_bAtFirstInjection = now != nullptr && !list.empty() && list.front()->injectionId == now->injectionId;
    m_bAtLastInjection = now != nullptr && !list.empty() && list.back()->injectionId == now->injectionId;
}

bool TreeDBar::isSetNode(const Node& node)
{
    return node.kind == Kind::SampleSet || node.kind == Kind::ResultSet;
}

const TreeDBar::Node* TreeDBar::nodeOf(HTREEITEM item) const
{
    for (const Node& node : m_nodes)
        if (node.item == item)
            return &node;
    return nullptr;
}

const TreeDBar::Node* TreeDBar::selectedNode() const
{
    CTreeCtrl* t = tree();
    return t != nullptr ? nodeOf(t->GetSelectedItem()) : nullptr;
}

std::vector<const TreeDBar::Node*> TreeDBar::injections() const
{
    std::vector<const Node*> list;
    for (const Node& node : m_nodes)
        if (node.kind == Kind::Injection)
            list.push_back(&node);
    return list;
}

void TreeDBar::SelectInjection(quint32 injectionId)
{
    for (const Node* node : injections())
        if (node->id == injectionId)
            return selectNode(*node);
}

void TreeDBar::selectFirstInjectionOf(Kind kind, quint32 setId)
{
    bool inSet = false;
    for (const Node& node : m_nodes) {
        if (node.kind == Kind::SampleSet || node.kind == Kind::ResultSet)
            inSet = node.kind == kind && node.id == setId;
        else if (inSet && node.kind == Kind::Injection)
            return selectNode(node);
    }
}

void TreeDBar::SelectFirstInjectionOfSampleSet(quint32 setId)
{
    selectFirstInjectionOf(Kind::SampleSet, setId);
}

void TreeDBar::SelectFirstInjectionOfResultSet(quint32 resultSetId)
{
    selectFirstInjectionOf(Kind::ResultSet, resultSetId);
}

void TreeDBar::SelectNextInjection()
{
    const std::vector<const Node*> list = injections();
    const Node* selected = selectedNode();
    if (list.empty())
        return;
    if (selected == nullptr || isSetNode(*selected))
        return selectNode(*list.front());
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i]->injectionId == selected->injectionId)
            return selectNode(*list[i + 1]);
}

void TreeDBar::SelectPreviousInjection()
{
    const std::vector<const Node*> list = injections();
    const Node* selected = selectedNode();
    if (list.empty())
        return;
    if (selected == nullptr || isSetNode(*selected))
        return selectNode(*list.front());
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i]->injectionId == selected->injectionId)
            return selectNode(*list[i - 1]);
}

void TreeDBar::selectNode(const Node& node)
{
    // Selecting by code tells nobody: the node is handled here as a click would be.
    const Node chosen = node;
    tree()->SelectItem(chosen.item);
    tree()->EnsureVisible(chosen.item);
    nodeChosen(chosen);
}

void TreeDBar::OnSelChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (const Node* node = selectedNode()) {
        const Node chosen = *node;
        nodeChosen(chosen);
    }
}

void TreeDBar::nodeChosen(const Node& node)
{
    const std::vector<const Node*> list = injections();
    m_bAtFirstInjection = !isSetNode(node) && !list.empty() && list.front()->injectionId == node.injectionId;
    m_bAtLastInjection = !isSetNode(node) && !list.empty() && list.back()->injectionId == node.injectionId;
    if (isSetNode(node) || m_doc == nullptr)
        return;
    // The review holds one injection of the navigator at a time.
    const bool busy = m_doc->m_bBusy != 0;
    m_doc->m_bBusy = 1;
    if (node.resultSetId != 0)
        m_doc->ShowNavigatorResults(node.resultSetId, node.injectionId,
                                    node.kind == Kind::Result ? node.id : 0);
    else
        m_doc->ShowNavigatorInjection(node.injectionId, node.kind == Kind::Channel ? node.id : 0);
    m_doc->m_bBusy = busy ? 1 : 0;
    m_loadedInjection = node.injectionId;
}
