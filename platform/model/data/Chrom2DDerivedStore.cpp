#include <model/data/Chrom2DDerived.h>

int Chrom2DDerived::StoreToDisk()
{
    // The channel goes by its source's id until it is stored; the stored row gets an id of its own.
    const quint32 sourceId = id;
    const quint32 sourceBefore = origChanId;
    id = GetNULL_IDENT();
    origChanId = sourceId;
    const int rc = Store();
    if (rc != 0) {
        id = sourceId;
        origChanId = sourceBefore;
    }
    return rc;
}
