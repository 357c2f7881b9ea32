// The question the method editor asks before it closes, by what was changed since it was stored and
// what of that the user may store.
#pragma once

#include <resources/ResourceIds.h>

struct EditorChanges
{
    bool instrument = false; // the instrument method
    bool processing = false; // a processing method of a line
    bool set = false;        // the method set
};

// The question to ask; IDS_CLOSE_CHANGES_NOT_STORABLE (a notice with OK only) when nothing that changed
// may be stored.
kw::res::StringId CloseQuestion(const EditorChanges& changed, const EditorChanges& mayStore);
