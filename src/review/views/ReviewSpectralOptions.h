// Whether the project reviews 3D data (its PDA or MS option): the review window then takes its spectral
// layout, with the contour and spectral-index tabs and the spectrum column.
#pragma once

#include <base/data/ProjectContext.h>

namespace reviewpanes {

inline bool HasSpectralOptions()
{
    constexpr int kPdaOption = 1;
    constexpr int kMsOption = 5;
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && (context->HasOption(kPdaOption) || context->HasOption(kMsOption));
}

} // namespace reviewpanes
