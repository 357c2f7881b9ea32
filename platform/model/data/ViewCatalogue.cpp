/*
 * Builds a map from view type number to the table behind it, with its key, joins and readable
 * fields, and hands out entries from it. The entries are put together on the first call of For,
 * out of the shared join constants and the field lists of the model classes. Within an entry each
 * join comes after the one that reaches its starting table; JoinsReaching depends on that order
 * when it cuts the list down to what a statement needs. The order in which joined fields are
 * appended matters too, since the first field under a heading is the one that stays.
 */
#include <algorithm>
#include <map>
#include <model/data/ChromDB.h>
#include <model/data/FractionDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/Method.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SignOff.h>
#include <model/data/VialDB.h>
#include <model/data/ViewCatalogue.h>

const FieldDef* ViewCatalogueEntry::Field(int fieldId) const
{
    // Id 0 means no field and is answered without a lookup.
    return fieldId == 0 ? nullptr : fields.GetDef(fieldId);
}

const ViewJoin* ViewCatalogueEntry::JoinTo(const CString& table) const
{
    // An entry lists each joined table once, so the first match is the only one. A second path to
    // the same table could not be told apart here.
    for (const ViewJoin& join : joins)
        if (join.table == table)
            return &join;
    return nullptr;
}

namespace ViewCatalogue {

// Takes `tables` by value because the set grows during the walk. For view type 2 and {SAMPLESET},
// the last join matches and adds INJECTION, then the first join matches on INJECTION, so both come
// back; for {INJECTION} only the first does. Names that no join reaches, such as the base table,
// are simply ignored.
std::vector<ViewJoin> JoinsReaching(const std::vector<ViewJoin>& joins, std::set<CString> tables)
{
    std::vector<bool> needed(joins.size());
    // Runs backwards so that a needed join adds its starting table before the join reaching that
    // table is looked at. Testing before the decrement ends the unsigned count at 0 and lets an
    // empty list through.
    for (size_t i = joins.size(); i-- > 0;)
        if (tables.count(joins[i].table)) {
            needed[i] = true;
            tables.insert(joins[i].toTable);
        }
    std::vector<ViewJoin> out;
    // The second pass goes forwards, so the joins come out in an order in which each starting
    // table is already there.
    for (size_t i = 0; i < joins.size(); ++i)
        if (needed[i])
            out.push_back(joins[i]);
    return out;
}

namespace {

ViewJoin join(const char* table, const char* column, const char* toTable, const char* toColumn,
              const char* whenColumn = "", int whenValue = 0)
{
    ViewJoin out;
    out.table = table;
    out.column = column;
    out.toTable = toTable;
    out.toColumn = toColumn;
    out.whenColumn = whenColumn;
    out.whenValue = whenValue;
    return out;
}

// Injections reach the set that acquired them and the vial they were drawn from; channels reach their
// injection and, through it, the set.
const ViewJoin kInjectionToSet = join("SAMPLESET", "ID", "INJECTION", "SAMPLESET_ID");
const ViewJoin kInjectionToVial = join("VIAL", "ID", "INJECTION", "VIAL_ID");
const ViewJoin kChannelToInjection = join("INJECTION", "ID", "CHROMATOGRAM", "INJ_ID");
// Result sets reach the set they were made from; results reach what they were computed from directly.
const ViewJoin kResultSetToSet = join("SAMPLESET", "ID", "RESULTSET", "SAMPLESET_ID");
const ViewJoin kResultToChannel = join("CHROMATOGRAM", "ID", "RESULT", "CHROM_ID");
const ViewJoin kResultToInjection = join("INJECTION", "ID", "RESULT", "INJ_ID");
// Starts at RESULT itself, so a result reaches its set with this one join, where a channel has to
// pass through INJECTION.
const ViewJoin kResultToSet = join("SAMPLESET", "ID", "RESULT", "SAMPLESET_ID");
const ViewJoin kResultToResultSet = join("RESULTSET", "ID", "RESULT", "RESULTSET_ID");
// Peaks reach their result and, through it, what the result reaches; curves reach their calibration.
const ViewJoin kPeakToResult = join("RESULT", "ID", "PEAK", "RES_ID");
const ViewJoin kCurveToCalibration = join("CALIB", "ID", "CALCURVE", "CALIB_ID");
// Fractions reach the injection they were collected from and, through it, its set.
const ViewJoin kFractionToInjection = join("INJECTION", "ID", "FRACTION", "INJ_ID");
// A validation result reaches the study whose test it is the outcome of.
const ViewJoin kValidationResultToStudy = join("VALIDATIONSTUDY", "ID", "VALTESTRESULT", "STUDY_ID");
// A sign-off names a result or a validation result by the same column: each is reached only by the
// sign-offs of its kind, so a result's columns are empty on a validation result's sign-off and the other
// way round.
const ViewJoin kSignOffToResult = join("RESULT", "ID", "SIGNOFF", "OBJID", "OBJTYPE", SignOff::kResultObject);
// Ids of the two tables may coincide: without the condition on OBJTYPE, a sign-off of validation
// result 5 would also pick up result 5 if there is one.
const ViewJoin kSignOffToValidationResult =
    join("VALTESTRESULT", "ID", "SIGNOFF", "OBJID", "OBJTYPE", SignOff::kValidationResultObject);

FieldDef catalogueField(int id, int type, int width, int decimals, const char* table, const char* column,
                        const char* title)
{
    // The arguments not passed in are the same for all fields made here. A field that needs
    // another value builds its FieldDef directly, as viewFilterFields does.
    FieldDef field(id, type, 0, width, decimals, 0.0, 0.0, true, 0, 0, table, column);
    field.title = title;
    return field;
}

FieldDefs catalogueFields(std::initializer_list<FieldDef> list)
{
    FieldDefs fields;
    for (const FieldDef& field : list)
        fields.Append(field);
    return fields;
}

// A table shows each heading once. A joined table's field under a heading the view already has (the
// injection's system and its set's, a result's channel and its chromatogram's) reads the same thing one
// join further away, so the nearer table's field stands for both.
void appendJoined(FieldDefs& fields, const FieldDefs& joined)
{
    for (const FieldDef& field : joined) {
        const CString heading = field.GetName();
        // The check covers fields appended earlier in this same loop, so a heading repeated within
        // `joined` is also taken once. It compares headings, not ids: a field dropped here cannot
        // be found by its own id in this view, unless the one kept shares it.
        if (std::none_of(fields.begin(), fields.end(),
                         [&heading](const FieldDef& shown) { return shown.GetName() == heading; }))
            fields.Append(field);
    }
}

// The stored view filters, in the family schema as in each project.
FieldDefs viewFilterFields()
{
    FieldDefs fields;
    // NAME and TYPE, which together identify a filter, pass false where catalogueField passes
    // true, hence the direct construction.
    FieldDef name(30312, FieldTypeCString, 0, 30, 0, 0.0, 0.0, false, 0, 0, "VIEWFILTER", "NAME");
    name.title = "View Filter Name";
    FieldDef type(30313, FieldTypeInt, 0, 0, 0, 0.0, 0.0, false, 0, 0, "VIEWFILTER", "TYPE");
    type.title = "View Type";
    FieldDef owner(30314, FieldTypeCString, 0, 30, 0, 0.0, 0.0, true, 0, 0, "VIEWFILTER", "OWNER");
    owner.title = "Owner";
    for (const FieldDef& field : {name, type, owner})
        fields.Append(field);
    return fields;
}

// The entries are filled by position, so a new member of ViewCatalogueEntry belongs at the end or
// the initializers shift. The number is written twice, in the entry and as the map key, and the
// two must agree. emplace copies the entry and keeps the first one for a number, so joined fields
// and hidden marks have to be set before it.
std::map<int, ViewCatalogueEntry> build()
{
    std::map<int, ViewCatalogueEntry> entries;

    // REMOVED is given as the removal column and not as a hidden mark, which would hide the rows
    // from view-as steps as well. Methods do the same.
    ViewCatalogueEntry sets{12, "SAMPLESET", "ID", "REMOVED", {}, SampleSetDB::GetFieldDefs()};
    entries.emplace(12, sets);

    ViewCatalogueEntry injections{
        11, "INJECTION", "ID", "", {kInjectionToSet, kInjectionToVial}, InjectionDB::GetFieldDefs()};
    injections.hiddenMarkTable = "INJECTION";
    injections.hiddenMarkColumn = "REMOVED";
    // Sample set fields go in before vial fields, so a heading both have is read from the set.
    appendJoined(injections.fields, SampleSetDB::GetFieldDefs());
    // The sample's name and amounts, as the sample table gave them to the vial.
    appendJoined(injections.fields, VialDB::GetFieldDefs());
    entries.emplace(11, injections);

    // The order of the joins is binding: kInjectionToSet starts at INJECTION, which only the first
    // join brings in. VIAL is not joined, so vial fields are not offered; they would need
    // kInjectionToVial after the first join.
    ViewCatalogueEntry channels{
        2, "CHROMATOGRAM", "ID", "", {kChannelToInjection, kInjectionToSet}, ChromDB::GetFieldDefs()};
    // Injection fields come before those of the set because the injection is one join nearer.
    appendJoined(channels.fields, InjectionDB::GetFieldDefs());
    channels.hiddenMarkTable = "CHROMATOGRAM";
    channels.hiddenMarkColumn = "REMOVED";
    appendJoined(channels.fields, SampleSetDB::GetFieldDefs());
    entries.emplace(2, channels);

    ViewCatalogueEntry methods{3, "METHOD", "ID", "REMOVED", {}, Method::GetFieldDefs()};
    entries.emplace(3, methods);

    ViewCatalogueEntry resultSets{13, "RESULTSET", "ID", "", {kResultSetToSet}, ResultSet::GetFieldDefs()};
    appendJoined(resultSets.fields, SampleSetDB::GetFieldDefs());
    resultSets.hiddenMarkTable = "RESULTSET";
    resultSets.hiddenMarkColumn = "REMOVED";
    entries.emplace(13, resultSets);

    // All four joins start at RESULT, so none depends on another and each is used only when its
    // own table is read.
    ViewCatalogueEntry results{5,
                               "RESULT",
                               "ID",
                               "",
                               {kResultToChannel, kResultToInjection, kResultToSet, kResultToResultSet},
                               Result::GetFieldDefs()};
    // The sequence settles shared headings: one that both the sample set and the result set have
    // is read from the sample set.
    for (const FieldDefs* more : {&ChromDB::GetFieldDefs(), &InjectionDB::GetFieldDefs(),
                                  &SampleSetDB::GetFieldDefs(), &ResultSet::GetFieldDefs()})
        appendJoined(results.fields, *more);
    results.hiddenMarkTable = "RESULT";
    results.hiddenMarkColumn = "REMOVED";
    entries.emplace(5, results);

    // A peak is its result's peak number so-and-so.
    ViewCatalogueEntry peaks{
        20,
        "PEAK",
        "RES_ID",
        "",
        {kPeakToResult, kResultToChannel, kResultToInjection, kResultToSet, kResultToResultSet},
        catalogueFields({
            catalogueField(30623, FieldTypeCString, 30, 0, "PEAK", "NAME", "Peak Name"),
            catalogueField(30624, FieldTypeDouble, 10, 3, "PEAK", "RT", "Retention Time"),
            catalogueField(30631, FieldTypeDouble, 15, 2, "PEAK", "AREA", "Area"),
            catalogueField(30632, FieldTypeDouble, 15, 2, "PEAK", "HEIGHT", "Height"),
            catalogueField(30633, FieldTypeDouble, 15, 4, "PEAK", "AMOUNT", "Amount"),
            catalogueField(30764, FieldTypeInt, 0, 0, "PEAK", "PEAK_NO", "Peak Number"),
        }),
        "PEAK_NO",
        // A removed result takes its peaks out of the lists with it.
        "RESULT",
        "REMOVED"};
    // The result's own fields come first, being nearest to the peak. A peak statement that reads
    // only INJECTION gets two joins, RESULT and then INJECTION, and leaves out CHROMATOGRAM,
    // SAMPLESET and RESULTSET.
    for (const FieldDefs* more :
         {&Result::GetFieldDefs(), &ChromDB::GetFieldDefs(), &InjectionDB::GetFieldDefs(),
          &SampleSetDB::GetFieldDefs(), &ResultSet::GetFieldDefs()})
        appendJoined(peaks.fields, *more);
    // The hidden mark lies in RESULT, not in PEAK, so a statement that applies it must ask for
    // RESULT even when it shows no result field.
    entries.emplace(20, peaks);

    // The set is two joins away, through INJECTION, so that join has to stand first.
    ViewCatalogueEntry fractions{
        75, "FRACTION", "ID", "", {kFractionToInjection, kInjectionToSet}, FractionDB::GetFieldDefs()};
    appendJoined(fractions.fields, InjectionDB::GetFieldDefs());
    appendJoined(fractions.fields, SampleSetDB::GetFieldDefs());
    entries.emplace(75, fractions);

    ViewCatalogueEntry customFields{
        21,
        "CUSTOMFIELD",
        "ID",
        "",
        {},
        catalogueFields({
            catalogueField(28796, FieldTypeId, 0, 0, "CUSTOMFIELD", "ID", "Custom Field Id"),
            catalogueField(28782, FieldTypeCString, 30, 0, "CUSTOMFIELD", "NAME", "Custom Field Name"),
            catalogueField(28795, FieldTypeInt, 0, 0, "CUSTOMFIELD", "KIND", "Object Kind"),
        })};
    entries.emplace(21, customFields);

    // Fields are appended in the order written here, which need not follow their ids: 24924 comes
    // after 24928.
    ViewCatalogueEntry auditTrail{
        22,
        "AUDITTRAIL",
        "ID",
        "",
        {},
        catalogueFields({
            catalogueField(24920, FieldTypeDate, 0, 0, "AUDITTRAIL", "DATED", "Date"),
            catalogueField(24921, FieldTypeCString, 30, 0, "AUDITTRAIL", "USR", "User"),
            catalogueField(24922, FieldTypeCString, 100, 0, "AUDITTRAIL", "STATION", "Computer"),
            catalogueField(24923, FieldTypeInt, 0, 0, "AUDITTRAIL", "ACTION", "Action"),
            catalogueField(24926, FieldTypeCString, 4000, 0, "AUDITTRAIL", "TEXT1", "Object"),
            catalogueField(24927, FieldTypeCString, 4000, 0, "AUDITTRAIL", "TEXT2", "Old Value"),
            catalogueField(24928, FieldTypeCString, 4000, 0, "AUDITTRAIL", "TEXT3", "New Value"),
            catalogueField(24924, FieldTypeCString, 4000, 0, "AUDITTRAIL", "COMMENTS", "Comments"),
            catalogueField(24925, FieldTypeCString, 4000, 0, "AUDITTRAIL", "KEY", "Key"),
        })};
    entries.emplace(22, auditTrail);

    // Two chains leave the same base table: the result joins hang on kSignOffToResult, the study
    // join on kSignOffToValidationResult. On a validation result's sign-off RESULT stays empty,
    // and with it the channel, injection and set that are reached through it.
    ViewCatalogueEntry signOffs{
        34,
        "SIGNOFF",
        "ID",
        "",
        {kSignOffToResult, kResultToChannel, kResultToInjection, kResultToSet, kSignOffToValidationResult,
         kValidationResultToStudy},
        catalogueFields({
            catalogueField(24906, FieldTypeId, 0, 0, "SIGNOFF", "ID", "Sign-off Id"),
            catalogueField(24907, FieldTypeDate, 0, 0, "SIGNOFF", "DATED", "Signed"),
            catalogueField(24908, FieldTypeCString, 30, 0, "SIGNOFF", "USR", "Signed By"),
            catalogueField(24909, FieldTypeCString, 255, 0, "SIGNOFF", "OBJNAME", "Object"),
            catalogueField(24910, FieldTypeInt, 0, 0, "SIGNOFF", "CATEGORY", "Meaning"),
            catalogueField(24911, FieldTypeCString, 255, 0, "SIGNOFF", "REASON", "Reason"),
            catalogueField(24913, FieldTypeCString, 4000, 0, "SIGNOFF", "COMMENTS", "Comments"),
            catalogueField(24912, FieldTypeId, 0, 0, "SIGNOFF", "OBJID", "Object Id"),
            catalogueField(24914, FieldTypeInt, 0, 0, "SIGNOFF", "OBJTYPE", "Object Type"),
        })};
    // ResultSet's fields are left out because this entry has no join to RESULTSET; a field may be
    // listed only if its table is the base table or a joined one.
    for (const FieldDefs* more : {&Result::GetFieldDefs(), &ChromDB::GetFieldDefs(),
                                  &InjectionDB::GetFieldDefs(), &SampleSetDB::GetFieldDefs()})
        appendJoined(signOffs.fields, *more);
    // These bypass the heading check of appendJoined, so a heading added here must be one the view
    // does not have yet.
    signOffs.fields.Append(catalogueFields({
        catalogueField(25994, FieldTypeCString, 30, 0, "VALTESTRESULT", "NAME", "Validation Result Name"),
        catalogueField(25996, FieldTypeInt, 0, 0, "VALTESTRESULT", "TYPE", "Test Type"),
        catalogueField(26647, FieldTypeCString, 30, 0, "VALIDATIONSTUDY", "NAME", "Study Name"),
    }));
    entries.emplace(34, signOffs);

    // The calibration's names and its method id are read from CALIB and need the join; CALIB_ID
    // stands in CALCURVE itself and does not.
    ViewCatalogueEntry curves{
        7,
        "CALCURVE",
        "ID",
        "",
        {kCurveToCalibration},
        catalogueFields({
            catalogueField(31470, FieldTypeCString, 30, 0, "CALCURVE", "NAME", "Component"),
            catalogueField(31512, FieldTypeDouble, 10, 3, "CALCURVE", "RT", "Retention Time"),
            catalogueField(31471, FieldTypeInt, 0, 0, "CALCURVE", "FIT_TYPE", "Fit Type"),
            catalogueField(31440, FieldTypeCString, 30, 0, "CALIB", "PROCMETH_NAME", "Processing Method"),
            catalogueField(31441, FieldTypeCString, 30, 0, "CALIB", "SYSTEM_NAME", "System"),
            catalogueField(31442, FieldTypeCString, 30, 0, "CALIB", "CHANNEL", "Channel"),
            catalogueField(31493, FieldTypeId, 0, 0, "CALCURVE", "ID", "Curve Id"),
            catalogueField(31449, FieldTypeId, 0, 0, "CALCURVE", "CALIB_ID", "Calibration Id"),
            catalogueField(31448, FieldTypeId, 0, 0, "CALIB", "PROCMETH_ID", "Processing Method Id"),
        })};
    entries.emplace(7, curves);

    // Results and methods appear only as ids here: with no joins, nothing from their own tables
    // can be read.
    ViewCatalogueEntry mwdCurves{
        9,
        "PEAKGPC",
        "ID",
        "",
        {},
        catalogueFields({
            catalogueField(30797, FieldTypeId, 0, 0, "PEAKGPC", "ID", "Curve Id"),
            catalogueField(30798, FieldTypeId, 0, 0, "PEAKGPC", "RES_ID", "Result Id"),
            catalogueField(30799, FieldTypeId, 0, 0, "PEAKGPC", "INSTMETH_ID", "Instrument Method Id"),
            catalogueField(30800, FieldTypeId, 0, 0, "PEAKGPC", "PROCMETH_ID", "Processing Method Id"),
        })};
    entries.emplace(9, mwdCurves);

    // ID alone does not tell these rows apart, so RES_ID is the second key: calibration 4 with
    // result 10 and calibration 4 with result 11 are two rows.
    ViewCatalogueEntry lsCalibrations{
        33,
        "LSCALIB",
        "ID",
        "",
        {},
        catalogueFields({
            catalogueField(25097, FieldTypeId, 0, 0, "LSCALIB", "ID", "Calibration Id"),
            catalogueField(25098, FieldTypeId, 0, 0, "LSCALIB", "RES_ID", "Result Id"),
        }),
        "RES_ID"};
    entries.emplace(33, lsCalibrations);

    // Validation studies and the outcomes of their tests; an outcome reaches the study that ran it.
    ViewCatalogueEntry studies{
        38,
        "VALIDATIONSTUDY",
        "ID",
        "",
        {},
        catalogueFields({
            catalogueField(26646, FieldTypeId, 0, 0, "VALIDATIONSTUDY", "ID", "Study Id"),
            catalogueField(26647, FieldTypeCString, 30, 0, "VALIDATIONSTUDY", "NAME", "Study Name"),
            catalogueField(26648, FieldTypeCString, 30, 0, "VALIDATIONSTUDY", "EDIT_USER", "Edited By"),
        })};
    entries.emplace(38, studies);

    // Only the study's name needs the join, as STUDY_ID is a column of VALTESTRESULT. The name
    // keeps the id 26647 it has in the study and sign-off views.
    ViewCatalogueEntry validationResults{
        37,
        "VALTESTRESULT",
        "ID",
        "",
        {kValidationResultToStudy},
        catalogueFields({
            catalogueField(25993, FieldTypeId, 0, 0, "VALTESTRESULT", "ID", "Validation Result Id"),
            catalogueField(25994, FieldTypeCString, 30, 0, "VALTESTRESULT", "NAME", "Validation Result Name"),
            catalogueField(25996, FieldTypeInt, 0, 0, "VALTESTRESULT", "TYPE", "Test Type"),
            catalogueField(26001, FieldTypeId, 0, 0, "VALTESTRESULT", "STUDY_ID", "Study Id"),
            catalogueField(26647, FieldTypeCString, 30, 0, "VALIDATIONSTUDY", "NAME", "Study Name"),
        })};
    entries.emplace(37, validationResults);

    // A filter is named within its view type.
    ViewCatalogueEntry viewFilters{19, "VIEWFILTER", "NAME", "", {}, viewFilterFields(), "TYPE"};
    entries.emplace(19, viewFilters);
    return entries;
}

} // namespace

// Answers nullptr for a number without an entry, such as 4, so callers must check. The map is
// built once and not changed afterwards, so the pointers stay valid until the program ends. build
// copies the join constants above, which are set up at start-up; a static initializer in another
// source file must therefore not call this.
const ViewCatalogueEntry* For(int viewType)
{
    static const std::map<int, ViewCatalogueEntry> entries = build();
    const auto found = entries.find(viewType);
    return found == entries.end() ? nullptr : &found->second;
}

} // namespace ViewCatalogue
