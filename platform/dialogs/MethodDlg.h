// Opening and saving the stored methods of one kind for a document, as every method window does it: a
// name chosen from the stored ones, a method saved under its name or a new one, and the question whether
// to keep a method's changes before it is left. What a save means is the caller's: SaveModified runs the
// caller's own save routine, so a window that saves more than one object, or checks first, keeps that.
#pragma once

#include <framework/core/CString.h>
#include <functional>
#include <memory>
#include <model/data/Method.h>
#include <resources/ResourceIds.h>

class CWnd;

class MethodDlg
{
public:
    // The caller's save: true when the method was stored.
    using SaveAction = std::function<bool()>;

    // `titleId` is the name dialog's caption (none: the template's).
    explicit MethodDlg(kw::res::StringId titleId = {}, CWnd* parent = nullptr);

    static bool IsNameValid(const CString& name) { return Method::IsNameValid(name); }

    // The user picks one of the stored methods of `kind`; false when he cancels or none is stored (said).
    bool Choose(int kind, CString& name) const;
    // The current version of the method named `name` of `kind`, chosen first when `name` is empty; null
    // when the user cancels or it cannot be read (said).
    std::unique_ptr<Method> Open(int kind, const CString& name = CString()) const;
    // The stored version of the method: its own version when it was stored, else the current version of
    // its name, else a new empty method of its kind under its name. Null when the stored one cannot be
    // read (said).
    std::unique_ptr<Method> Reset(const Method& method) const;
    // Stores the method under its name for the current user; a method without a name a user may store
    // under is saved as. False when it was not stored (said).
    bool Save(Method& method) const;
    // Asks for a name (the method's own offered); a name in use is replaced only when the user agrees.
    // On failure the method keeps its former name.
    bool SaveAs(Method& method) const;
    // For a modified method asks whether to keep the changes: Yes runs `save`, No leaves them. False
    // when the user cancels or the save fails: the caller stops what it was doing.
    bool SaveModified(const CString& name, bool modified, const SaveAction& save) const;
    // What Save and SaveAs write with the new version, in its transaction (Method::Store).
    void SetStoredAlongside(Method::Alongside alongside) { m_alongside = std::move(alongside); }

private:
    bool store(Method& method) const;
    CString title() const;

    kw::res::StringId m_titleId;
    CWnd* m_parent;
    Method::Alongside m_alongside;
};
