/*
 * Drawing walks the vector forwards and hit testing walks it backwards, so the object painted last
 * is the first one a click finds. The selection is no separate list but the m_bSelected flag
 * inside the objects, which GetSelected, HasSelected and DeleteSelected read afresh at each call.
 * Raw pointers handed out are good only while the list still holds the object. Store and Load form
 * a pair, a count followed by that many objects, and Load appends to what the list already has.
 */
#include "AnnotateObjs.h"

#include <algorithm>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>

AnnotateObjs::AnnotateObjs() = default;
AnnotateObjs::~AnnotateObjs() = default;
AnnotateObjs::AnnotateObjs(AnnotateObjs&&) noexcept = default;
AnnotateObjs& AnnotateObjs::operator=(AnnotateObjs&&) noexcept = default;

void AnnotateObjs::Add(std::unique_ptr<AnnotateObj> object)
{
    // Null is dropped here and refused in Load, so the loops over m_objects dereference without a
    // check.
    if (object)
        m_objects.push_back(std::move(object));
}

std::unique_ptr<AnnotateObj> AnnotateObjs::Remove(const AnnotateObj* object)
{
    const auto it = std::find_if(m_objects.begin(), m_objects.end(),
                                 [object](const std::unique_ptr<AnnotateObj>& o) { return o.get() == object; });
    if (it == m_objects.end())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the object along with its slot.
    std::unique_ptr<AnnotateObj> taken = std::move(*it);
    m_objects.erase(it);
    return taken;
}

void AnnotateObjs::Draw(MDC& mdc) const
{
    for (const auto& object : m_objects)
        object->Draw(mdc);
}

AnnotateObj* AnnotateObjs::CanSelect(const FPoint& p, double tolerance, AnnotateSelType* kind) const
{
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        const AnnotateSelType hit = (*it)->HitTest(p, tolerance);
        if (hit != AST_NONE) {
            if (kind)
                *kind = hit;
            return it->get();
        }
    }
    if (kind)
        *kind = AST_NONE;
    return nullptr;
}

std::vector<AnnotateObj*> AnnotateObjs::GetSelected() const
{
    std::vector<AnnotateObj*> selected;
    for (const auto& object : m_objects)
        if (object->m_bSelected)
            selected.push_back(object.get());
    return selected;
}

bool AnnotateObjs::HasSelected() const
{
    return std::any_of(m_objects.begin(), m_objects.end(), [](const auto& o) { return o->m_bSelected; });
}

int AnnotateObjs::DeleteSelected()
{
    const auto before = m_objects.size();
    std::erase_if(m_objects, [](const std::unique_ptr<AnnotateObj>& o) { return o->m_bSelected; });
    return int(before - m_objects.size());
}

void AnnotateObjs::Store(CArchive& ar, const std::vector<AnnotateObj*>& objects)
{
    ar.WriteCount(objects.size());
    for (const AnnotateObj* object : objects)
        ar.WriteObject(object);
}

void AnnotateObjs::Load(CArchive& ar)
{
    const size_t count = ar.ReadCount(4);
    // Checked before the reserve, so a huge count in the data cannot ask for a huge allocation.
    if (count > kMaxObjects)
        throw CArchiveException(CArchiveException::badIndex);
    // Objects gather here first: an exception halfway frees them and leaves m_objects as it was.
    std::vector<std::unique_ptr<AnnotateObj>> loaded;
    loaded.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        std::unique_ptr<AnnotateObj> object(static_cast<AnnotateObj*>(ar.ReadNewObject(RUNTIME_CLASS(AnnotateObj))));
        if (!object)
            throw CArchiveException(CArchiveException::badClass);
        loaded.push_back(std::move(object));
    }
    for (auto& object : loaded)
        m_objects.push_back(std::move(object));
}
