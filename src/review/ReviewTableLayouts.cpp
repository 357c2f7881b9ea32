/*
 * Puts a table's columns into their default order and visibility. The layouts are assembled from
 * shared runs of fields when FindDefaultLayout is first called, and are looked up by record name.
 * ApplyDefaultLayout then makes three passes whose order matters: it moves the placed fields to
 * the front, runs the tail rule over the columns behind them, and last moves the toEnd columns to
 * the back. A placed field is exempt from the tail rule, while one whose condition fails is
 * treated like an unlisted column.
 */
#include "ReviewTableLayouts.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <views/DefTable.h>

namespace reviewlayout {

namespace {

using Fields = std::vector<PlacedField>;

// Placed but hidden: the column keeps its fixed position, so it turns up there when it is shown
// later.
PlacedField H(int id)
{
    return {id, true, PlaceWhen::Always};
}

// Without option 12 the field takes no position and falls to the tail rule. In the LC peak table
// 30818 then ends up hidden, being neither a user field nor in kPeakDrops.
PlacedField O12(int id)
{
    return {id, false, PlaceWhen::Option12};
}

// The order of the parts is the order of the columns. An id should occur only once in the joined
// list, because a second mention would move the column again and still count a position, letting
// an unlisted column slip past the tail rule.
Fields join(std::initializer_list<Fields> parts)
{
    Fields out;
    for (const Fields& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Both ends are included, so 30740 to 30747 gives eight ids; a first above last gives none.
std::vector<int> idRun(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

// The peak columns from the area on, shared by the LC, PDA and MS peak tables.
Fields peakFromArea()
{
    return {{30631}, {30637}, {30632}, {30633}, {30640}, {30764}, O12(30818), O12(30819),
            {30639}, {30801}, {30839}, {30840}, {30841}, {30842}, {30843}};
}

// The same columns as peakFromArea without the two that need option 12, and with 30623 and 30624
// already in front, so callers must not add those again.
Fields peakWithoutUsp()
{
    return {{30623}, {30624}, {30631}, {30637}, {30632}, {30633}, {30640}, {30764},
            {30639}, {30801}, {30839}, {30840}, {30841}, {30842}, {30843}};
}

Fields subPeak()
{
    return {{30623}, {30624}, {30631}, {30637}, {30632}, {30633}, {30639}, {30801}};
}

// The hidden moment and slice columns of the GPC peak tables.
Fields gpcHiddenRun()
{
    return {H(30681), H(30683), H(30682), H(30685), H(30810), H(30814),
            H(30811), H(30815), H(30812), H(30816), H(30813), H(30817)};
}

Fields gpcAreaTail()
{
    return {{30631}, {30637}, {30632}, H(30636), {30633}};
}

Fields fullResult()
{
    // Id 99 lies just below kFirstUserField, so the tail rule would hide it as a non-user field if
    // it were not placed here.
    return {{28768},
            {29973},
            {99},
            {28763},
            {30572},
            {30565},
            {29974},
            {29976},
            {29977},
            {30553},
            {30554},
            {30556},
            {30575},
            {30555},
            {30561},
            {30557},
            {30582, false, PlaceWhen::PasswordFields},
            {30583, false, PlaceWhen::PasswordFields}};
}

// The drop lists matter only under ShowUserDropListedHideRest and only for columns that were not
// placed. Dropping differs from hiding: a dropped column is erased from the table, a hidden one
// stays in it.
const std::vector<IdRange> kPeakDrops = {{30671, 30671}, {30820, 30823}, {30856, 30869}};
const std::vector<IdRange> kGpcDrops = {{30729, 30729}, {30737, 30738}, {30807, 30809}, {30820, 30820},
                                        {30834, 30838}, {30856, 30873}, {30882, 30885}};
const std::vector<IdRange> kGpcvDrops = {
    {30798, 30799}, {30820, 30820}, {30835, 30836}, {30856, 30873}, {30882, 30885}};
const std::vector<IdRange> kGpcLsDrops = {{30798, 30799}};

// Sixteen ids: 30737, 30738 and the fourteen from 30856 to 30869. None is placed or dropped by the
// GPC LS layout, so the tail rule has hidden them by the time they move to the end.
std::vector<int> gpcLsToEnd()
{
    std::vector<int> ids = {30737, 30738};
    const std::vector<int> run = idRun(30856, 30869);
    ids.insert(ids.end(), run.begin(), run.end());
    return ids;
}

// Each entry gives record, placed fields, tail rule, drop list and toEnd, in the member order of
// DefaultLayout. The record names are string literals, so the bare pointers kept in the layouts
// stay valid for the whole run.
std::vector<DefaultLayout> makeDefaultLayouts()
{
    using T = TailRule;
    std::vector<DefaultLayout> all;
    all.push_back({"ReviewFullResultTableDefs", fullResult(), T::ShowUserHideOthers, {}, {}});
    all.push_back({"ReviewFullSubResultTableDefs", fullResult(), T::ShowUserHideOthers, {}, {}});
    all.push_back({"ReviewPeakLcTableDefs",
                   join({{{30623}, {30624}}, peakFromArea()}),
                   T::ShowUserDropListedHideRest,
                   kPeakDrops,
                   {}});
    all.push_back(
        {"ReviewPeakPdaTableDefs",
         join({{{30623}, {30624}, {30690}, {30691}, {30702}, {30694}, {30695}, {30701}}, peakFromArea()}),
         T::ShowUserDropListedHideRest,
         kPeakDrops,
         {}});
    all.push_back({"ReviewPeakMsTableDefs",
                   join({{{30623}, {30624}, {30768}, {30773}, {30775}, {30776}}, peakFromArea()}),
                   T::ShowUserDropListedHideRest,
                   kPeakDrops,
                   {}});
    all.push_back({"ReviewPeakCeTableDefs", peakWithoutUsp(), T::ShowUserHideOthers, {}, {}});
    all.push_back({"ReviewPeakLcSubTableDefs", peakWithoutUsp(), T::ShowUserHideOthers, {}, {}});
    all.push_back({"ReviewPeakSubTableDefs", subPeak(), T::ShowUserHideOthers, {}, {}});
    all.push_back({"ReviewPeakLcLsTableDefs", subPeak(), T::ShowUserHideOthers, {}, {}});
    // Places 30671 and 30820 to 30823, which kPeakDrops removes from the plain PDA table, and
    // therefore uses a tail rule without a drop list.
    all.push_back(
        {"ReviewPeakPdaLsTableDefs",
         join({{{30623}, {30624}, {30671}, {30820}, {30690}, {30691}, {30702}, {30694}, {30695}, {30701}},
               peakFromArea(),
               {{30821}, {30822}, {30823}}}),
         T::ShowUserHideOthers,
         {},
         {}});
    // The only GPC peak layout that places 30798 and 30799; the other three remove them through
    // their drop lists.
    all.push_back({"ReviewPeakGpcTableDefs",
                   join({{{30623}, {30624}, H(30688), H(30689), {30801}, {30668}, {30669},
                          {30670}, {30671}, {30672},  {30673},  {30674}, {30675}, {30676},
                          {30677}, {30678}, {30679},  {30680},  {30797}, {30798}, {30799}},
                         gpcHiddenRun(),
                         gpcAreaTail()}),
                   T::ShowUserDropListedHideRest,
                   kGpcDrops,
                   {}});
    // These ten ids are neither placed nor dropped by the GPCV layout, so they end up as hidden
    // columns behind everything else.
    std::vector<int> gpcvToEnd = {30737, 30738};
    const std::vector<int> gpcvRun = idRun(30740, 30747);
    gpcvToEnd.insert(gpcvToEnd.end(), gpcvRun.begin(), gpcvRun.end());
    all.push_back({"ReviewPeakGpcvTableDefs",
                   join({{{30623}, {30624}, H(30688), {30689}, {30801}, {30668}, {30669}, {30670},
                          {30671}, {30672}, {30673},  {30674}, {30675}, {30676}, {30837}, {30677},
                          {30678}, {30679}, {30680},  {30881}, {30729}, {30832}, {30833}, {30809},
                          {30736}, {30834}, {30838},  {30807}, {30808}, {30749}, {30750}, H(30797)},
                         gpcHiddenRun(),
                         {{30821}, {30822}, H(30823), H(30802)},
                         gpcAreaTail()}),
                   T::ShowUserDropListedHideRest, kGpcvDrops, gpcvToEnd});
    all.push_back({"ReviewPeakGpcLsTableDefs",
                   join({{{30623}, {30624}, H(30688), {30689}, {30801}, {30668},  {30669},  {30670}, {30671},
                          {30672}, {30673}, {30674},  {30820}, {30675}, {30676},  {30837},  {30677}, {30678},
                          {30679}, {30680}, {30881},  {30821}, {30822}, H(30823), H(30802), {30835}, {30884},
                          {30885}, {30836}, {30809},  {30882}, {30883}, {30729},  {30736},  {30870}, {30871},
                          {30834}, {30838}, {30807},  {30808}, {30872}, {30873},  {30797}},
                         gpcHiddenRun(),
                         gpcAreaTail()}),
                   T::ShowUserDropListedHideRest, kGpcLsDrops, gpcLsToEnd()});
    all.push_back(
        {"ReviewPeakGpcvLsTableDefs",
         join({{{30623}, {30624}, H(30688), {30689}, {30801},  {30668}, {30669}, {30670}, {30671}, {30672},
                {30673}, {30674}, {30820},  {30675}, {30676},  {30837}, {30677}, {30678}, {30679}, {30680},
                {30881}, {30729}, {30832},  {30833}, {30736},  {30834}, {30838}, {30807}, {30808}, {30749},
                {30750}, {30835}, {30884},  {30885}, {30836},  {30809}, {30882}, {30883}, {30870}, {30871},
                {30872}, {30873}, {30821},  {30822}, H(30823), H(30797)},
               gpcHiddenRun(),
               gpcAreaTail()}),
         T::ShowUserDropListedHideRest,
         kGpcLsDrops,
         {}});
    // HideAll spares no user fields: a project's own column stays in the curve tables but starts
    // hidden.
    all.push_back({"ReviewResultLcCurveTableDefs",
                   {{31512},
                    {31514},
                    {31470},
                    {31471},
                    {31472},
                    {31693},
                    {31694},
                    {31475},
                    {31492},
                    {31515},
                    {31516},
                    {31513}},
                   T::HideAll,
                   {},
                   {}});
    all.push_back({"ReviewResultGpcCurveTableDefs",
                   {{31470},
                    {31471},
                    {31472},
                    {31693},
                    {31694},
                    {31475},
                    {31492},
                    {31632},
                    {31634},
                    {31638},
                    {31639},
                    {31640}},
                   T::HideAll,
                   {},
                   {}});
    // Under ShowUserDropOthers a non-user field left out of the list is removed altogether. The
    // hidden entries are listed for that reason: it keeps their columns in the table.
    all.push_back({"ReviewResultGpcDistTableDefs",
                   {{31772},
                    {31773},
                    H(31774),
                    H(31775),
                    {31776},
                    {31777},
                    H(32352),
                    {31782},
                    {31783},
                    {31778},
                    {31779},
                    {31792},
                    {31781}},
                   T::ShowUserDropOthers,
                   {},
                   {}});
    all.push_back({"ReviewResultGpcvDistTableDefs",
                   {{31772}, {31773}, {31774}, H(31775), H(31776), {31777},  H(32352), {31787},
                    {31788}, {31782}, {31789}, {31796},  {31780},  {31795},  {31791},  {31806},
                    {31785}, {31793}, {31794}, H(31790), {32351},  H(32353), {31783},  {31778},
                    {31779}, {31792}, {31784}, {31781},  H(31786), H(31668), H(31669)},
                   T::ShowUserDropOthers,
                   {},
                   {}});
    all.push_back(
        {"ReviewResultGpcLsDistTableDefs",
         {{31772},  {31773}, {31797}, H(31774), H(31775), {31776}, {31777}, H(32352), {31807},  {31808},
          {31806},  {31805}, {31795}, {31791},  {31790},  {32345}, {32346}, H(31785), H(31793), H(31794),
          {31782},  {31789}, {31783}, {31800},  {31801},  {32347}, {31799}, {31798},  H(32348), H(32349),
          H(32350), {31778}, {31779}, {31792},  {31784},  {31668}, {31669}, {31781},  H(31786)},
         T::ShowUserDropOthers,
         {},
         {}});
    all.push_back(
        {"ReviewResultGpcvLsDistTableDefs",
         {{31772}, {31773},  H(31774), H(31775), {31776},  {31777},  H(32352), {31782}, {31800}, {31785},
          {31793}, {31794},  {31790},  {32345},  {32346},  {31795},  {31791},  {31787}, {31788}, {31806},
          {31805}, {31780},  {31789},  {31796},  {31807},  {31808},  {31797},  {31799}, {31801}, {32347},
          {32351}, H(32353), {31798},  H(32348), H(32349), H(32350), {31778},  {31779}, {31802}, {31803},
          {31783}, {31804},  {31666},  {31667},  {31668},  {31669},  H(31781), {31792}, {31784}, H(31786)},
         T::ShowUserDropOthers,
         {},
         {}});
    // Unlisted user fields stay here too, as in every other distribution table: a project's own
    // column is never lost from a default.
    all.push_back({"ReviewResultLcLsDistTableDefs",
                   {{31772},
                    {31773},
                    {31797},
                    H(31774),
                    H(31775),
                    {31776},
                    {31777},
                    H(32352),
                    {31800},
                    {31799},
                    {31798},
                    H(32348),
                    H(32349),
                    H(32350),
                    {31784}},
                   T::ShowUserDropOthers,
                   {},
                   {}});
    return all;
}

// The switch has no default; a new PlaceWhen value without its own case would be placed
// unconditionally.
bool placedNow(const PlacedField& field, const LayoutConditions& conditions)
{
    switch (field.when) {
    case PlaceWhen::Option12:
        return conditions.option12;
    case PlaceWhen::PasswordFields:
        return conditions.passwordFields;
    case PlaceWhen::Always:
        break;
    }
    return true;
}

bool inDropList(int id, const std::vector<IdRange>& drops)
{
    return std::any_of(drops.begin(), drops.end(), [id](const IdRange& r) { return r.Contains(id); });
}

// The tail rule on one column: false when the column is to go.
bool keepAfterTail(ColDef& col, const DefaultLayout& layout)
{
    const bool user = IsUserField(col.fieldId);
    switch (layout.tail) {
    case TailRule::ShowUserHideOthers:
        col.visible = user;
        return true;
    case TailRule::HideAll:
        col.visible = false;
        return true;
    case TailRule::ShowUserDropListedHideRest:
        // The user test comes first, so a drop range that reached into the user ids would still
        // not remove a project's own field.
        if (!user && inDropList(col.fieldId, layout.dropList))
            return false;
        col.visible = user;
        return true;
    case TailRule::ShowUserDropOthers:
        // The flag is also written to columns about to be erased, where it no longer matters.
        col.visible = true;
        return user;
    }
    return true;
}

} // namespace

// Both limits belong to the range: 100 and 24575 are user fields, 99 and 24576 are not.
bool IsUserField(int fieldId)
{
    return fieldId >= kFirstUserField && fieldId <= kLastUserField;
}

// The list is built on the first call and not changed afterwards, so the returned pointer stays
// good until the program ends. Names are compared exactly, including case, and record must not be
// null. A call from another file's static initialiser could come before the drop lists above are
// constructed.
const DefaultLayout* FindDefaultLayout(const char* record)
{
    static const std::vector<DefaultLayout> layouts = makeDefaultLayouts();
    for (const DefaultLayout& layout : layouts) {
        if (std::strcmp(layout.record, record) == 0)
            return &layout;
    }
    return nullptr;
}

// Example: placed 30623, 30624 and hidden 30688, on a table holding 30688, 200 and 30624. 30623 is
// missing and takes no position, 30624 goes to 0, 30688 goes to 1 and is hidden, and user field
// 200 is left at 2 for the tail rule.
void ApplyDefaultLayout(DefTable& table, const DefaultLayout& layout, const LayoutConditions& conditions)
{
    ColDefs& cols = table.cols;
    int position = 0;
    for (const PlacedField& field : layout.placed) {
        if (!placedNow(field, conditions))
            continue;
        const int at = cols.Find(field.id);
        if (at < 0)
            continue;
        cols.Move(at, position);
        // Only hiding is written here. A placed field that is not marked hidden keeps the
        // visibility its column came with.
        if (field.hidden)
            cols[size_t(position)].visible = false;
        ++position;
    }
    // The index stays put after an erase, because the next column has moved into that slot. The
    // size is read anew on each turn for the same reason.
    for (size_t i = size_t(position); i < cols.size();) {
        if (keepAfterTail(cols[i], layout))
            ++i;
        else
            cols.erase(cols.begin() + std::ptrdiff_t(i));
    }
    // Each column found goes to the very last place, pushing the earlier ones forward, so the
    // group ends up in the order of the list. Ids that the table lacks are passed over.
    for (int id : layout.toEnd) {
        const int at = cols.Find(id);
        if (at >= 0)
            cols.Move(at, int(cols.size()) - 1);
    }
    // The tail rule may have erased the column the table sorts by; 0 stands for no sort field, so
    // the table is not left sorting by a column it no longer has.
    if (table.sortField != 0 && cols.Find(table.sortField) < 0)
        table.sortField = 0;
}

} // namespace reviewlayout
