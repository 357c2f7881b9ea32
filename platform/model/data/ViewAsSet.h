// The ids a view-as step carries into another table: the target objects' ids, the source rows they came
// from, texts that stand for ids where a table filters on a text key, and the project they belong to.
#pragma once

#include <base/data/Ids.h>
#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <framework/core/MObArray.h>
#include <vector>

struct ViewAsSet : public CObject
{
    DECLARE_SERIAL(ViewAsSet)
public:
    Ids ids;
    Ids sourceIds;
    std::vector<CString> texts;
    CString project;

    ViewAsSet* Clone() const { return new ViewAsSet(*this); }
    bool operator==(const ViewAsSet& other) const
    {
        return ids == other.ids && sourceIds == other.sourceIds && texts == other.texts &&
               project == other.project;
    }
    void Serialize(CArchive& ar) override;
};

// The id sets of one view-as step, one per project; owns them, so copies are deep.
class ViewAsSets : public MTypedPtrArray<ViewAsSet*>
{
    DECLARE_SERIAL(ViewAsSets)
public:
    ViewAsSets() : MTypedPtrArray<ViewAsSet*>(true) {}
    ViewAsSets(const ViewAsSets& other) : MTypedPtrArray<ViewAsSet*>(true) { Assign(other); }
    ViewAsSets& operator=(const ViewAsSets& other)
    {
        Assign(other);
        return *this;
    }

    ViewAsSets* Clone() const { return new ViewAsSets(*this); }
    // Replaces the contents with copies of other's sets; assigning to itself changes nothing.
    void Assign(const ViewAsSets& other);
    bool operator==(const ViewAsSets& other) const;
};
