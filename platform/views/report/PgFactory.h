// Builds report methods: the default report for a kind of object, laid out on a letter page.
#pragma once

#include <base/data/Ids.h>
#include <memory>

class RptMethod;

class PgFactory
{
public:
    // A new, unnamed report method that shows objects of `kind`: a header with the method's name and the
    // date, each object's identity, chromatogram and (for results) peak table, and page numbers below.
    // The ids are those to be reported; the default layout does not depend on them yet.
    static std::unique_ptr<RptMethod> BuildMethod(int kind, const Ids& ids);
};
