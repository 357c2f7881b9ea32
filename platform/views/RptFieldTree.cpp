/*
 * Lists report fields in a tree and carries them through drag and drop. InitFields fills m_fields
 * and the tree items in step, and each field item holds its place in that vector, which
 * FieldOfItem turns back into the field. A drag looks up its field this way and packs it with
 * MakeDragSource; ReadDraggedFields unpacks the same layout.
 */
#include "RptFieldTree.h"

#include <QDataStream>
#include <QIODevice>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/clipboard/GlobalMemory.h>
#include <framework/ui/clipboard/OleTypes.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>

IMPLEMENT_DYNAMIC(RptFieldTree, CTreeCtrl)

BEGIN_MESSAGE_MAP(RptFieldTree, CTreeCtrl)
ON_NOTIFY_REFLECT(TVN_BEGINDRAG, &RptFieldTree::OnBeginDrag)
ON_NOTIFY_REFLECT(TVN_BEGINRDRAG, &RptFieldTree::OnBeginDrag)
END_MESSAGE_MAP()

namespace {
// More fields than any field list holds: a count beyond it is no list of ours.
constexpr quint32 kMostDraggedFields = 4096;
} // namespace

RptFieldTree::RptFieldTree() = default;

RptFieldTree::~RptFieldTree() = default;

BOOL RptFieldTree::SubclassTree(CWnd& parent, int id)
{
    return kw::ui::SubclassDlgItem(*this, UINT(id), parent) ? TRUE : FALSE;
}

void RptFieldTree::InitFields(const std::vector<Group>& groups)
{
    // Emptying the vector together with the items makes the numbering start again at 1.
    FreeFields();
    for (const Group& group : groups) {
        HTREEITEM node = InsertItem(group.name.GetString());
        SetItemData(node, 0);
        for (const FieldDef& field : group.fields) {
            if (field.hidden)
                continue;
            m_fields.emplace_back(field, FieldSum::ValueItself);
            HTREEITEM item = InsertItem(field.GetName().GetString(), node);
            // Taken after the append, so the size is the index plus one: the first field gets 1. A
            // number stays right when the vector reallocates while growing, where a pointer to the
            // element would not.
            SetItemData(item, DWORD_PTR(m_fields.size()));
        }
        Expand(node, TVE_EXPAND);
    }
}

void RptFieldTree::FreeFields()
{
    // Without a window there are no items to delete, but the fields still go.
    if (GetSafeHwnd() != nullptr)
        DeleteAllItems();
    m_fields.clear();
}

const FieldSum* RptFieldTree::FieldOfItem(HTREEITEM item) const
{
    if (item == nullptr)
        return nullptr;
    const DWORD_PTR data = GetItemData(item);
    // A group's 0 fails the first test. With 3 fields, 1 to 3 are accepted. The pointer is valid
    // only until the next InitFields or FreeFields.
    return data >= 1 && data <= m_fields.size() ? &m_fields[data - 1] : nullptr;
}

HTREEITEM RptFieldTree::FindField(const CString& group, const CString& name) const
{
    for (HTREEITEM node = GetRootItem(); node != nullptr; node = GetNextSiblingItem(node)) {
        if (GetItemText(node) != group)
            continue;
        // If the name is missing here, the outer loop goes on, so a later group with the same text
        // is searched too.
        for (HTREEITEM item = GetChildItem(node); item != nullptr; item = GetNextSiblingItem(item))
            if (GetItemText(item) == name)
                return item;
    }
    return nullptr;
}

void RptFieldTree::OnBeginDrag(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    const FieldSum* field = FieldOfItem(reinterpret_cast<NMTREEVIEW*>(hdr)->itemNew.hItem);
    // Dragging a group's node starts nothing.
    if (field == nullptr)
        return;
    std::unique_ptr<COleDataSource> source = MakeDragSource({*field});
    source->DoDragDrop(DROPEFFECT_COPY);
}

std::unique_ptr<COleDataSource> RptFieldTree::MakeDragSource(const std::vector<FieldSum>& fields)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // A count, then title, type and function for each field. ReadDraggedFields must read in this
    // order; other properties of a FieldDef do not travel.
    out << quint32(fields.size());
    for (const FieldSum& field : fields)
        out << field.GetName().toQString() << qint32(field.type) << qint32(field.function);
    auto source = std::make_unique<COleDataSource>();
    source->CacheGlobalData(RegisterClipboardFormat(kDragFormat),
                            GlobalFromBytes(bytes.constData(), std::size_t(bytes.size())));
    return source;
}

bool RptFieldTree::ReadDraggedFields(const COleDataObject& data, std::vector<FieldSum>& fields)
{
    fields.clear();
    const CLIPFORMAT format = RegisterClipboardFormat(kDragFormat);
    if (!data.IsDataAvailable(format))
        return false;
    HGLOBAL block = data.GetGlobalData(format);
    if (block == nullptr)
        return false;
    // The byte array is a copy, so the block can be freed before decoding. GlobalSize may be
    // larger than what was written; the count, not the size, ends the list.
    const QByteArray bytes(static_cast<const char*>(GlobalLock(block)), qsizetype(GlobalSize(block)));
    GlobalUnlock(block);
    GlobalFree(block);
    QDataStream in(bytes);
    quint32 count = 0;
    in >> count;
    // A block too short to hold a count leaves it at 0 and is turned down here as well.
    if (count == 0 || count > kMostDraggedFields)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        qint32 type = 0;
        qint32 function = 0;
        in >> name >> type >> function;
        // The stream keeps its first error, so one test after the three reads covers them all. A
        // list that breaks off yields no fields rather than its first few.
        if (in.status() != QDataStream::Ok) {
            fields.clear();
            return false;
        }
        FieldDef def;
        def.title = CString(name);
        def.type = type;
        fields.emplace_back(def, function);
    }
    return true;
}
