/*
 * Copies the field and keeps the function within 0 to 7.
 */
#include <base/data/FieldSum.h>

FieldSum::FieldSum(const FieldDef& field, int function)
    : FieldDef(field),
      function(function >= ValueItself && function <= RelativeStandardDeviation ? function : ValueItself)
{
}
