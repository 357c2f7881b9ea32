// A field as a summary shows it: the field with the function applied over the rows it covers (a
// report's totals, an export's summary columns). With ValueItself a summary field is the field as it
// stands, which is how a legend names a curve by the sample it came from.
#pragma once

#include <base/data/FieldDef.h>

class FieldSum : public FieldDef
{
public:
    enum Function : int
    {
        ValueItself = 0,
        Sum = 1,
        Average = 2,
        Minimum = 3,
        Maximum = 4,
        Count = 5,
        StandardDeviation = 6,
        RelativeStandardDeviation = 7,
    };

    // `function` outside the known ones is taken as ValueItself.
    FieldSum(const FieldDef& field, int function);

    int function = ValueItself;
};
