// Report-method templates: report methods kept in the shared schema that every project may start a new
// report method from. Names that need a project option the current project lacks are not offered. All
// access goes through the log-on's own session on the shared schema; stores are versioned and audited
// as a project's methods are.
#pragma once

#include <framework/core/CString.h>
#include <memory>
#include <vector>

class ProjectContext;
class RptMethod;

namespace RptTemplates {

// The right a template store needs: the right to change report methods.
inline constexpr int kStoreRight = 41;

// Whether a template name is offered in a project that has the given options.
bool IsOffered(const CString& name, const ProjectContext& context);
// The offered template names, sorted. 0 or the database's status.
int Names(const ProjectContext& context, std::vector<CString>& out);
// A new, unstored report method made from the template `name` (it keeps that name); null with `status`
// MODEL_NOT_FOUND when there is no such template.
std::unique_ptr<RptMethod> Fetch(const ProjectContext& context, const CString& name, int* status = nullptr);
// Stores `method`'s content as the next version of the template `name` (a new template when there is
// none), as the context's user. METHOD_NO_RIGHT without kStoreRight; the method itself is not changed.
int Store(const ProjectContext& context, const RptMethod& method, const CString& name);

} // namespace RptTemplates
