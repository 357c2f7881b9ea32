/*
 * Picks one closing question by comparing what changed with what the user may store.
 */
#include "CloseQuestion.h"

#include <resources/methodsets_ids.h>

kw::res::StringId CloseQuestion(const EditorChanges& changed, const EditorChanges& mayStore)
{
    const bool instrument = changed.instrument && mayStore.instrument;
    const bool processing = changed.processing && mayStore.processing;
    const bool set = changed.set && mayStore.set;
    // The single questions need the other parts unchanged, not merely unstorable: a storable
    // instrument method beside an unstorable processing change gives IDS_CLOSE_SAVE_ALL.
    if (instrument && !changed.processing && !changed.set)
        return IDS_CLOSE_SAVE_INSTRUMENT_METHOD;
    if (!changed.instrument && !changed.processing && set)
        return IDS_CLOSE_SAVE_METHOD_SET;
    if (!changed.instrument && !changed.set && processing)
        return IDS_CLOSE_SAVE_PROC_METHODS;
    if (!instrument && !processing && !set)
        return IDS_CLOSE_CHANGES_NOT_STORABLE;
    return IDS_CLOSE_SAVE_ALL;
}
