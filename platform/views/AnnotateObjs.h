// The annotations of one page, drawn in their order (the last on top) and owned by the list. On the
// clipboard as "Annotation Obj List": the archive may come from any program, so loading creates only
// annotation classes and refuses anything else.
#pragma once

#include <memory>
#include <vector>
#include <views/AnnotateObj.h>

class AnnotateObjs
{
public:
    static constexpr const char* kClipboardFormat = "Annotation Obj List";
    // More objects than any page is drawn with: an archive claiming more is refused.
    static constexpr size_t kMaxObjects = 10000;

    AnnotateObjs();
    ~AnnotateObjs();
    AnnotateObjs(AnnotateObjs&&) noexcept;
    AnnotateObjs& operator=(AnnotateObjs&&) noexcept;

    size_t size() const { return m_objects.size(); }
    bool empty() const { return m_objects.empty(); }
    AnnotateObj* at(size_t index) const { return m_objects[index].get(); }
    void Add(std::unique_ptr<AnnotateObj> object);
    // Takes the object out of the list; null when it is not in it.
    std::unique_ptr<AnnotateObj> Remove(const AnnotateObj* object);
    void clear() { m_objects.clear(); }

    void Draw(MDC& mdc) const;
    // The topmost object within `tolerance` of `p`, and which part of it is there; null and AST_NONE
    // when none is.
    AnnotateObj* CanSelect(const FPoint& p, double tolerance, AnnotateSelType* kind) const;
    // The selected objects, in the list's order; borrowed.
    std::vector<AnnotateObj*> GetSelected() const;
    bool HasSelected() const;
    // Removes the selected objects; answers how many.
    int DeleteSelected();

    // Writes `objects` as a list (copies are made when reading back).
    static void Store(CArchive& ar, const std::vector<AnnotateObj*>& objects);
    // Reads a list written by Store; throws CArchiveException for anything but annotation objects.
    void Load(CArchive& ar);

private:
    std::vector<std::unique_ptr<AnnotateObj>> m_objects;
};
