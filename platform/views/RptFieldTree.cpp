#include "RptFieldTree.h"

#include <QApplication>
#include <QDataStream>
#include <QIODevice>
#include <QMouseEvent>
#include <QTreeWidget>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/clipboard/GlobalMemory.h>
#include <framework/ui/clipboard/OleTypes.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>

IMPLEMENT_DYNAMIC(RptFieldTree, CTreeCtrl)

namespace {
// More fields than any field list holds: a count beyond it is no list of ours.
constexpr quint32 kMostDraggedFields = 4096;
} // namespace

// Starts a drag once the left or right button, pressed on an item, has moved far enough.
class RptFieldTree::DragStart : public QObject
{
public:
    DragStart(RptFieldTree& tree, QTreeWidget* widget) : QObject(widget), m_tree(tree), m_widget(widget)
    {
        widget->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (type == QEvent::MouseButtonPress) {
            m_pressed = (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton) &&
                        m_widget->itemAt(at) != nullptr;
            m_pressedAt = at;
            return false;
        }
        if (type == QEvent::MouseButtonRelease ||
            (mouse->buttons() & (Qt::LeftButton | Qt::RightButton)) == 0) {
            m_pressed = false;
            return false;
        }
        if (!m_pressed || (at - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return false;
        m_pressed = false;
        const QPoint inTree = m_widget->viewport()->mapTo(m_widget, m_pressedAt);
        m_tree.beginDrag(m_tree.HitTest(CPoint(inTree.x(), inTree.y())));
        return true;
    }

private:
    RptFieldTree& m_tree;
    QTreeWidget* m_widget;
    bool m_pressed = false;
    QPoint m_pressedAt;
};

RptFieldTree::RptFieldTree() = default;

RptFieldTree::~RptFieldTree() = default;

QWidget* RptFieldTree::CreateWidget(QWidget* pParent, const CREATESTRUCT& cs)
{
    QWidget* widget = CTreeCtrl::CreateWidget(pParent, cs);
    if (auto* tree = qobject_cast<QTreeWidget*>(widget))
        new DragStart(*this, tree);
    return widget;
}

BOOL RptFieldTree::SubclassTree(CWnd& parent, int id)
{
    return kw::ui::SubclassDlgItem(*this, UINT(id), parent) ? TRUE : FALSE;
}

void RptFieldTree::InitFields(const std::vector<Group>& groups)
{
    FreeFields();
    for (const Group& group : groups) {
        HTREEITEM node = InsertItem(group.name.GetString());
        SetItemData(node, 0);
        for (const FieldDef& field : group.fields) {
            if (field.hidden)
                continue;
            m_fields.emplace_back(field, FieldSum::ValueItself);
            HTREEITEM item = InsertItem(field.GetName().GetString(), node);
            SetItemData(item, DWORD_PTR(m_fields.size()));
        }
        Expand(node, TVE_EXPAND);
    }
}

void RptFieldTree::FreeFields()
{
    if (GetSafeHwnd() != nullptr)
        DeleteAllItems();
    m_fields.clear();
}

const FieldSum* RptFieldTree::FieldOfItem(HTREEITEM item) const
{
    if (item == nullptr)
        return nullptr;
    const DWORD_PTR data = GetItemData(item);
    return data >= 1 && data <= m_fields.size() ? &m_fields[data - 1] : nullptr;
}

HTREEITEM RptFieldTree::FindField(const CString& group, const CString& name) const
{
    for (HTREEITEM node = GetRootItem(); node != nullptr; node = GetNextSiblingItem(node)) {
        if (GetItemText(node) != group)
            continue;
        for (HTREEITEM item = GetChildItem(node); item != nullptr; item = GetNextSiblingItem(item))
            if (GetItemText(item) == name)
                return item;
    }
    return nullptr;
}

void RptFieldTree::beginDrag(HTREEITEM item)
{
    const FieldSum* field = FieldOfItem(item);
    if (field == nullptr)
        return;
    std::unique_ptr<COleDataSource> source = MakeDragSource({*field});
    source->DoDragDrop(DROPEFFECT_COPY);
}

std::unique_ptr<COleDataSource> RptFieldTree::MakeDragSource(const std::vector<FieldSum>& fields)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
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
    const QByteArray bytes(static_cast<const char*>(GlobalLock(block)), qsizetype(GlobalSize(block)));
    GlobalUnlock(block);
    GlobalFree(block);
    QDataStream in(bytes);
    quint32 count = 0;
    in >> count;
    if (count == 0 || count > kMostDraggedFields)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        qint32 type = 0;
        qint32 function = 0;
        in >> name >> type >> function;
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
