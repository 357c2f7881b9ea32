// The four method pages of the result audit viewer, one for each method a result is made with.
#pragma once

#include "AuditViewBaseMethodTab.h"

class AuditViewProcMethodTab : public AuditViewBaseMethodTab
{
public:
    AuditViewProcMethodTab(ReviewDoc* document, ResultTrailsTabCtrl* tabs);

protected:
    quint32 resultMethodId(const Result& result) const override;
};

class AuditViewSampleSetMethodTab : public AuditViewBaseMethodTab
{
public:
    AuditViewSampleSetMethodTab(ReviewDoc* document, ResultTrailsTabCtrl* tabs);

protected:
    quint32 resultMethodId(const Result& result) const override;
};

class AuditViewInstMethodTab : public AuditViewBaseMethodTab
{
public:
    AuditViewInstMethodTab(ReviewDoc* document, ResultTrailsTabCtrl* tabs);

protected:
    quint32 resultMethodId(const Result& result) const override;
};

class AuditViewMethSetTab : public AuditViewBaseMethodTab
{
public:
    AuditViewMethSetTab(ReviewDoc* document, ResultTrailsTabCtrl* tabs);

protected:
    quint32 resultMethodId(const Result& result) const override;
    // The method set's current version of that name: a result set names its method set by name.
    std::unique_ptr<Method> fetchStart(quint32 id) const override;
};
