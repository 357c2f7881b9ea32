#include "ReportAutomation.h"

#include "DocumentMembers.h"

namespace automation {

namespace {

using R = ReportAutomation;
using namespace table;

constexpr auto kReport = Rows(kVisible, Method<&R::EditMethod>("EditMethod", 2, "s", "i"),
                              Method<&R::PreviewReport>("PreviewReport", 3, "iaus", "i"),
                              Method<&R::NewMethod>("NewMethod", 4, "", "i"), kDocumentBase);

} // namespace

const DispatchInterface interfaces::Report{"org.kestrawn.Kestrawn.Report", kReport};

ReportAutomation::ReportAutomation() : DocumentAutomation(interfaces::Report) {}

} // namespace automation
