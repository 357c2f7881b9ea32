/*
 * Declares the report document's member table and binds the class to it.
 */
#include "ReportAutomation.h"

#include "DocumentMembers.h"

namespace automation {

namespace {

using Rp = ReportAutomation;
using namespace table;

// "iaus" reads as i, au, s, so PreviewReport must take a 32-bit integer, an id list and text in
// that order.
constexpr auto kReport = Rows(kVisible, Method<&Rp::EditMethod>("EditMethod", 2, "s", "i"),
                              Method<&Rp::PreviewReport>("PreviewReport", 3, "iaus", "i"),
                              Method<&Rp::NewMethod>("NewMethod", 4, "", "i"), kDocumentBase);

} // namespace

const DispatchInterface interfaces::Report{"org.kestrawn.Kestrawn.Report", kReport};

ReportAutomation::ReportAutomation() : DocumentAutomation(interfaces::Report) {}

} // namespace automation
