// One instrument function the sample table may offer for a line (a preparation step such as
// "WashNeedle"): what the instruments' proxies report about it, merged over every proxy that offers it.
#pragma once

#include <framework/core/CString.h>

class CSampleTableFunction
{
public:
    CString name;
    bool flagA = false;
    bool flagB = false; // the function needs the injector module
    int kind = 0;
    float low = 0.0f;
    float high = 0.0f;
    float third = 0.0f;
    CString secondText;
    int count = 0; // positions the function serves

    // Takes what another proxy's report of the same function adds: the injector module's kind and
    // values first, then a narrower range of the same kind, flag A, and the larger count.
    void Merge(const CSampleTableFunction& other);

    friend bool operator==(const CSampleTableFunction&, const CSampleTableFunction&) = default;

private:
    void takeValues(const CSampleTableFunction& other);
};
