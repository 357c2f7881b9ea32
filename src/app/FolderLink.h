// One link of the navigation bar: where it is drawn and clicked, its label, its kind and group, and whether
// its highlight picture shows. FolderLinks is the bar's owning list.
#pragma once

#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <framework/core/MObArray.h>
#include <framework/ui/drawing/Geometry.h>

class FolderLink : public CObject
{
    DECLARE_DYNCREATE(FolderLink)
public:
    enum Kind
    {
        Unset = -1,
        Header = 0,
        SubLink = 1,
        Toggle = 2
    };

    FolderLink() = default;
    FolderLink(int linkId, int linkCommand) : id(linkId), command(linkCommand) {}
    FolderLink(const FolderLink&) = default;
    FolderLink& operator=(const FolderLink&) = default;

    virtual FolderLink* Clone() const { return new FolderLink(*this); }
    bool IsEmpty() const { return id == 0; }

    int id = 0;
    int command = 0;
    CRect textRect{-1, -1, -1, -1};
    CRect clickRect{-1, -1, -1, -1};
    CPoint picture{-1, -1};
    CString label;
    int kind = Unset;
    int group = -1;
    bool highlighted = false;
};

class FolderLinks : public MTypedPtrArray<FolderLink*>
{
public:
    FolderLinks() : MTypedPtrArray<FolderLink*>(true) {}
    // The first link with the command, or null; the search stops at the first empty link.
    FolderLink* FindByCommand(int command) const;
};
