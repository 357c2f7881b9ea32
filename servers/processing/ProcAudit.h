// The audit actions the processing server writes, each with the user the request acted for and the
// request's comment.
#pragma once

namespace ProcAudit {

enum Action
{
    Processed = 97, // text1 the objects' kind, text2 the method, text3 what was made
    Exported = 98,  // text1 the objects' kind, text2 the export method
};

} // namespace ProcAudit
