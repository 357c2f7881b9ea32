// One step of the view-as history: the table as it was at that step (its filter, pages and page size),
// the ids the step carried, where it came from and how the following step left it.
#pragma once

#include "tables/PageInfo.h"

#include <framework/core/MObArray.h>
#include <model/data/ViewAsSet.h>
#include <model/data/ViewFilter.h>

class ViewAsActionInfo : public CObject
{
    DECLARE_SERIAL(ViewAsActionInfo)
public:
    ViewAsActionInfo() = default;
    ViewAsActionInfo(const ViewAsActionInfo& other) { Assign(other); }
    ViewAsActionInfo& operator=(const ViewAsActionInfo& other)
    {
        Assign(other);
        return *this;
    }

    virtual ViewAsActionInfo* Clone() const { return new ViewAsActionInfo(*this); }
    // Copies every member, the pages deep.
    virtual void Assign(const ViewAsActionInfo& other);
    void Serialize(CArchive& ar) override;

    ViewFilter filter;    // the filter the table showed at this step
    int originType = 0;   // the view type the step came from
    int nextViewType = 0; // where the following step went
    CString nextKey;      // the key the following step was made with
    CString ownKey;       // the view-as key in force while this step is shown
    ViewAsSets idSets;    // the ids carried by the step
    MTypedPtrArray<PageInfo*> pages{true};
    int rowsPerPage = 1000;
};
