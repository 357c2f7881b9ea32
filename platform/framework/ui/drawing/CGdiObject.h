// The common base of pens, brushes, fonts, bitmaps and regions. A device context copies an object's
// description when the object is selected, so deleting or changing an object never disturbs a context
// that still has it selected; the pointer only comes back from the next SelectObject.
#pragma once

#include <framework/core/CObject.h>
#include <framework/ui/drawing/GdiTypes.h>

using HGDIOBJ = void*;
using BOOL = int;

class CGdiObject : public CObject
{
public:
    enum class Kind
    {
        Pen,
        Brush,
        Font,
        Bitmap,
        Region
    };

    Kind GetObjectKind() const { return m_kind; }
    // Non-null once the object was created, like a GDI handle.
    HGDIOBJ GetSafeHandle() const { return m_created ? const_cast<CGdiObject*>(this) : nullptr; }
    operator HGDIOBJ() const { return GetSafeHandle(); }
    // Stock objects and bitmaps selected into a context cannot be deleted, as in Win32.
    BOOL DeleteObject();
    bool IsStockObject() const { return m_stock; }

    // The library's stock objects (WHITE_BRUSH … DEFAULT_GUI_FONT); null for an unknown index.
    static CGdiObject* GetStockObject(int index);

protected:
    explicit CGdiObject(Kind kind) : m_kind(kind) {}
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    // Releases what the derived object holds beyond its plain description.
    virtual void ReleaseData() {}
    // False while the object is in use where a copy cannot stand in (a bitmap selected into a context).
    virtual bool CanDelete() const { return true; }
    // Marks the object created; false when it already was (GDI refuses to create over a live handle).
    bool BeginCreate();
    bool IsCreated() const { return m_created; }

private:
    friend struct GdiStock;
    Kind m_kind;
    bool m_created = false;
    bool m_stock = false;
};
