#include <model/data/CalPointGPC.h>

const FieldDefs& CalPointGPC::GetFieldDefs()
{
    static const FieldDefs defs = [] {
        FieldDefs d = CalPointLC::GetFieldDefs();
        ModelFields::AppendComputed(d, "CALPOINT", &CalPointGPC::gpc, kFields);
        return d;
    }();
    return defs;
}
