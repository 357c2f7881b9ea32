/*
 * Drives a run-samples document and a review document. Most calls go by member name, but the
 * immediate ReviewData goes by dispatch id, because its name leads to the deferred member.
 */
#include "IKestrawn.h"

#include "DispatchValues.h"

namespace automation {

namespace {

constexpr std::int32_t kReviewDataNow = 1006;

} // namespace

void IKestrawn::SelectSystem(const CString& node, const CString& system)
{
    // Node first here; IInsEdit sends the system first.
    Call("SelectSystem", {wire::Text(node), wire::Text(system)});
}

void IKestrawn::SetVisible(bool visible)
{
    Call("SetVisible", {visible});
}

bool IKestrawn::GetVisible()
{
    return CallValue("Visible", {}, false).toBool();
}

bool IKestrawn::IsReady()
{
    return CallValue("IsReady", {}, false).toBool();
}

std::int32_t IKestrawn::GetIds(IdList& ids, std::int32_t kind)
{
    const QVariantList values = Call("GetIds", {kind});
    // A full answer is the result followed by the ids; with any other size the caller's list is
    // emptied, so no old ids survive.
    if (values.size() != 2) {
        ids.clear();
        return 0;
    }
    ids = wire::ToIds(values.at(1));
    return values.at(0).toInt();
}

void IKestrawn::ReviewData(std::int16_t kind, const IdList& ids)
{
    // fromValue keeps the 16-bit type; a plain short would become an int QVariant, wire type "i"
    // instead of "n".
    Invoke(kReviewDataNow, {QVariant::fromValue(kind), wire::Ids(ids)});
}

std::int32_t IKestrawn::WantProgress(const ObjectRef& progress)
{
    return CallValue("WantProgress", {wire::Object(progress)}, 0).toInt();
}

void IReview::SetVisible(bool visible)
{
    Call("SetVisible", {visible});
}

void IReview::ReviewData(std::int16_t kind, const IdList& ids)
{
    Invoke(kReviewDataNow, {QVariant::fromValue(kind), wire::Ids(ids)});
}

void IReview::ReviewDataDeferred(std::int16_t kind, const IdList& ids)
{
    // By name, this reaches dispid 2.
    Call("ReviewData", {QVariant::fromValue(kind), wire::Ids(ids)});
}

std::int32_t IReview::SetNotification(const ObjectRef& sink)
{
    return CallValue("SetNotification", {wire::Object(sink)}, 0).toInt();
}

std::int32_t IReview::ClearNotification()
{
    return CallValue("ClearNotification", {}, 0).toInt();
}

} // namespace automation
