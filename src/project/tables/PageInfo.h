// One project's paging state in one project table: where the next page starts and how many rows the
// project's statements hold. The view-as history keeps copies of a table's page infos.
#pragma once

#include <framework/core/CObject.h>
#include <framework/core/CString.h>

class PageInfo : public CObject
{
    DECLARE_SERIAL(PageInfo)
public:
    PageInfo() = default;
    explicit PageInfo(const CString& projectName) : name(projectName) {}
    PageInfo(const PageInfo&) = default;
    PageInfo& operator=(const PageInfo&) = default;
    bool operator==(const PageInfo& o) const
    {
        return name == o.name && rowsShown == o.rowsShown && firstRow == o.firstRow &&
               clampedFirst == o.clampedFirst && runningCount == o.runningCount &&
               firstStatement == o.firstStatement && secondStatement == o.secondStatement &&
               firstCount == o.firstCount;
    }

    virtual PageInfo* Clone() const { return new PageInfo(*this); }
    // The class tag, then the eight fields in order; a short archive throws.
    void Serialize(CArchive& ar) override;

    CString name;            // the project, or "CORLINTH" for the family-schema entry
    int rowsShown = 0;       // rows the last fetch returned
    int firstRow = 1;        // 1-based row where the next fetch starts
    int clampedFirst = 1;    // min(first count, first row)
    int runningCount = 0;    // rows of the first and second statement together
    CString firstStatement;  // the last statement fetched first
    CString secondStatement; // the last statement fetched second (sign-off table only)
    int firstCount = 0;      // rows of the first statement
};
