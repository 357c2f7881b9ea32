/*
 * Checks the rules that copying and pasting project objects follow, calling the rule classes
 * directly on hand-built items. One group goes from an object to its archive file name and back
 * from a path to its origin. Another gathers selected objects into entries per project, and a
 * third compares archived custom fields with those of a project. The name-clash tests replace the
 * questions to the user by callbacks that record what was asked and hand out prepared answers.
 * MethodNameChoice keeps an "all" answer between calls, so those tests call StartTarget before the
 * first choice for each target.
 */
#include <QDir>
#include <QFileInfo>
#include <framework/ui/clipboard/PrivateTempFolder.h>
#include <gtest/gtest.h>
#include <project/tables/ArchiveFileName.h>
#include <project/tables/CopySelection.h>
#include <project/tables/CustomFieldMismatch.h>
#include <project/tables/MethodNameChoice.h>
#include <resources/copypaste_ids.h>

namespace {

// The qualifier is decoded from UTF-8 explicitly, so the bytes c3 a9 in a case count as one letter
// and not as two odd characters. The default project P supplies the middle part of expected names
// such as Local$P$Iso.
CopyItemInfo copyItem(int objectKind, IDENT id, const char* name, int subType = 0, const char* qualifier = "",
                      const char* project = "P")
{
    CopyItemInfo item;
    item.objectKind = objectKind;
    item.id = id;
    item.name = name;
    item.subType = subType;
    item.qualifier = CString(QString::fromUtf8(qualifier));
    item.project = project;
    return item;
}

TEST(CopyPasteRulesTest, ArchiveFileNamesFollowTheObjectsKindAndStayInTheirFolder)
{
    // The kind decides which parts make up the name. For kind 12 with id 57, name S1 and qualifier
    // "q-1 é!_x", the hyphen, space and exclamation mark drop out while the letter and underscore
    // stay, giving S1 + q1é_x + _57 + .MSS. Kind 2 uses the id alone, and the backslash in its
    // project turns into a dollar sign. Methods carry no id, and their type decides whether an
    // extension follows.
    const struct
    {
        const char* what;
        CopyItemInfo item;
        const char* expected;
    } cases[] = {
        {"project with a backslash", copyItem(2, 5, "", 0, "", "A\\B"), "Local$A$B$5.MCH"},
        {"method of type 9", copyItem(3, 8, "Iso", 9), "Local$P$Iso"},
        {"method of type 1", copyItem(3, 8, "Iso", 1), "Local$P$Iso.MIN"},
        {"sample set, refused qualifier characters", copyItem(12, 57, "S1", 0, "q-1 \xc3\xa9!_x"),
         "Local$P$S1q1\xc3\xa9_x_57.MSS"},
        {"result set", copyItem(13, 9, "RS", 0, "a b"), "Local$P$RSab_9.MRS"},
        {"method climbing out", copyItem(3, 8, "../x", 1), "Local$P$../x.MIN"},
        {"view filter of an unlisted kind", copyItem(19, 0, "F", 99), "Local$P$F"},
        {"view filter of sample sets", copyItem(19, 0, "F", 12), "Local$P$F.MFS"},
        {"sign-off", copyItem(34, 3, "x"), "Local$P$"},
        {"custom field", copyItem(21, 4, "Lot"), "Local$P$Lot_4.MCF"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // FileName leaves "../" in a method's name as it is, so keeping the file inside the folder
        // is up to the path step below.
        const CString name = ArchiveFileName::FileName("Local", each.item);
        EXPECT_EQ(name.toQString(), QString::fromUtf8(each.expected));
        // Written, every name stays in the private folder.
        CString path;
        ASSERT_TRUE(kw::clipboard::MakePrivateTempFilePath(name, path));
        // Simply joining folder and name would fail here for "../x": the parent directory would
        // then be Local$P$.. below the private folder, not the folder itself.
        EXPECT_EQ(QFileInfo(path.toQString()).dir(), QDir(kw::clipboard::PrivateTempFolder().toQString()));
    }
}

TEST(CopyPasteRulesTest, APasteTakesFilesByTheirNamesExtensionOnly)
{
    // Case does not matter, so .mss passes like .MSS. An extension on a directory further up the
    // path does not count, and a name in the archive pattern is still refused when its extension
    // is not accepted, as with .MLC and .MMW.
    const struct
    {
        const char* path;
        bool pastable;
    } cases[] = {
        {"/tmp/Local$P$S1_57.MSS", true},
        {"/tmp/s.mss", true},
        {"/home/u/x.MSS/notes.txt", false},
        {"/tmp/Local$P$5.MLC", false},
        {"/tmp/Local$P$5.MMW", false},
        {"/tmp/a.txt", false},
        {"/tmp/F.MFO", true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.path);
        EXPECT_EQ(ArchiveFileName::IsPastable(each.path), each.pastable);
    }
}

TEST(CopyPasteRulesTest, AnArchivesOriginTellsWhetherItWouldGoBackIntoItsProject)
{
    // The origin is what stands before the last dollar sign of these file names: Local$P$S1_57.MSS
    // gives Local$P, and Local$x.MSS gives just Local. Without a dollar sign, or with false as the
    // second argument, it is empty.
    EXPECT_EQ(ArchiveFileName::Origin("/tmp/Local$P$S1_57.MSS", true), CString("Local$P"));
    EXPECT_EQ(ArchiveFileName::Origin("/tmp/Local$x.MSS", true), CString("Local"));
    EXPECT_EQ(ArchiveFileName::Origin("/tmp/x.MSS", true), CString());
    EXPECT_EQ(ArchiveFileName::Origin("/tmp/Local$P$S1_57.MSS", false), CString());

    // Node and project are compared without regard to case, and both must match. An origin with no
    // node part, such as P, is compared by project alone, while an empty origin belongs to no
    // project.
    const struct
    {
        const char* origin;
        const char* target;
        bool own;
    } cases[] = {
        {"Local$P", "P", true},  {"local$p", "P", true}, {"Local$P", "Q", false},
        {"Other$P", "P", false}, {"P", "P", true},       {"", "P", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.origin);
        EXPECT_EQ(ArchiveFileName::IsOwnProject(each.origin, each.target, "Local"), each.own);
    }
}

TEST(CopyPasteRulesTest, ASelectionGivesOneEntryPerProjectAndEachObjectOnce)
{
    CopySelection peaks;
    EXPECT_TRUE(peaks.Add("P", DbClassResult, "Local", copyItem(5, 70, "")));
    // Add reports a repeated object by returning false and leaves both the entry's ids and the
    // item list as they were.
    EXPECT_FALSE(peaks.Add("P", DbClassResult, "Local", copyItem(5, 70, "")));
    ASSERT_EQ(peaks.Entries().size(), 1u);
    EXPECT_EQ(peaks.Entries()[0].ids, Ids({70}));
    EXPECT_EQ(peaks.Items().size(), 1u);

    CopySelection three;
    IDENT id = 0;
    // The ids run from 1 to 4, so B receives 1 and 3. Entries keep the order in which their
    // projects first appeared, B, A, C, which is why the first entry is B and not A.
    for (const char* project : {"B", "A", "B", "C"})
        three.Add(project, DbClassSampleSet, "Local", copyItem(12, ++id, "S"));
    ASSERT_EQ(three.Entries().size(), 3u);
    EXPECT_EQ(three.Entries()[0].project, CString("B"));
    EXPECT_EQ(three.Entries()[0].ids.size(), 2u);
    ClipBoardIds first;
    // The image carries the first entry only, so reading it back must give B with its class and
    // node.
    ASSERT_TRUE(CopySelection::ReadEntry(three.FirstEntryImage(), first));
    EXPECT_EQ(first.project, CString("B"));
    EXPECT_EQ(first.kind, DbClassSampleSet);
    EXPECT_EQ(first.serviceNode, CString("Local"));
    // An image cut short has to be refused, not read as a partial entry.
    EXPECT_FALSE(CopySelection::ReadEntry(three.FirstEntryImage().left(6), first));
}

// Every field gets the same CF1 as its last constructor argument and differs by title. The case
// with A against B therefore also shows that fields are paired by title: if CF1 decided, they
// would match and give no rows.
FieldDef customField(const char* name, int type, int width, std::vector<const char*> entries = {})
{
    FieldDef field(-1, type, 0, width, 0, 0.0, 0.0, true, 0, 0, CString(), CString("CF1"));
    field.title = name;
    for (size_t i = 0; i < entries.size(); ++i)
        field.enumDefs.push_back({int(i), CString(entries[i])});
    return field;
}

FieldDefs defs(std::initializer_list<FieldDef> fields)
{
    FieldDefs out;
    for (const FieldDef& field : fields)
        out.Append(field);
    return out;
}

TEST(CopyPasteRulesTest, CustomFieldMismatchRowsNameWhatDiffers)
{
    // A row does not by itself mean that the fields differ. A changed enumeration entry is listed
    // yet leaves Differ false, whereas a smaller width, another type or a missing field makes it
    // true. Width matters in one direction only: 10 into 20 fits, 20 into 10 is too small.
    const struct
    {
        const char* what;
        FieldDefs archived;
        FieldDefs project;
        int mask;
        std::vector<CustomFieldMismatchRow> expected;
        bool differ;
    } cases[] = {
        {"same type, larger in the project",
         defs({customField("Lot", FieldTypeCString, 10)}),
         defs({customField("Lot", FieldTypeCString, 20)}),
         8,
         {},
         false},
        {"smaller in the project",
         defs({customField("Lot", FieldTypeCString, 20)}),
         defs({customField("Lot", FieldTypeCString, 10)}),
         8,
         {{"Lot", "Lot", IDS_COPY_FIELD_TOO_SMALL, true}},
         true},
        {"enumeration in another case",
         defs({customField("Grade", FieldTypeEnum, 4, {"High", "low"})}),
         defs({customField("Grade", FieldTypeEnum, 4, {"HIGH", "Low"})}),
         8,
         {},
         false},
        {"enumeration with another entry",
         defs({customField("Grade", FieldTypeEnum, 4, {"High", "low"})}),
         defs({customField("Grade", FieldTypeEnum, 4, {"High", "mid"})}),
         8,
         {{"Grade", "Grade", IDS_COPY_FIELD_OTHER_ENTRIES, false}},
         false},
        {"another type",
         defs({customField("Lot", FieldTypeCString, 10)}),
         defs({customField("Lot", FieldTypeInt, 4)}),
         8,
         {{"Lot", "Lot", IDS_COPY_FIELD_OTHER_TYPE, true}},
         true},
        {"missing on either side",
         defs({customField("A", FieldTypeInt, 4)}),
         defs({customField("B", FieldTypeInt, 4)}),
         8,
         {{"A", "", IDS_COPY_FIELD_MISSING_IN_PROJECT, true},
          {"", "B", IDS_COPY_FIELD_MISSING_IN_COPY, true}},
         true},
        {"mask 0",
         defs({customField("A", FieldTypeInt, 4)}),
         defs({customField("B", FieldTypeInt, 4)}),
         0,
         {},
         false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // The pair holds pointers into the case, which outlives both calls below. Its kind is 8,
        // so mask 8 takes it in and mask 0 leaves nothing to compare, even though A and B do not
        // match.
        const std::vector<CustomFieldKindPair> kinds = {{8, &each.archived, &each.project}};
        const auto rows = CustomFieldMismatch::Rows(each.mask, kinds);
        // The sizes must agree before the loop, because it indexes the expected rows by the
        // position of the actual ones.
        ASSERT_EQ(rows.size(), each.expected.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].archivedName, each.expected[i].archivedName);
            EXPECT_EQ(rows[i].projectName, each.expected[i].projectName);
            EXPECT_EQ(rows[i].problem, each.expected[i].problem);
        }
        EXPECT_EQ(CustomFieldMismatch::Differ(each.mask, kinds), each.differ);
    }
}

TEST(CopyPasteRulesTest, YesToAllHoldsForTheRestOfATargetAndTheNextTargetAsksAgain)
{
    using Info = ArchiveCollection::methinfo;
    const std::vector<Info> archived = {{"A", 1, 0}, {"B", 3, 0}, {"C", 1, 0}};
    std::vector<CString> asked;
    std::vector<int> answers;
    MethodNameChoice choice;
    // Every archived method clashes with one in the target, so whether a question is asked depends
    // only on the answers given so far.
    choice.exists = [](const Info&) { return true; };
    // Each question uses up one queued answer. A test must queue at least as many answers as it
    // expects questions, since front() on an empty vector is undefined.
    choice.ask = [&](const Info& entry) {
        asked.push_back(entry.name);
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
    choice.lockedInTarget = [](const Info&) { return false; };
    std::vector<int> warnings;
    choice.warn = [&](int id, const Info*) { warnings.push_back(id); };

    std::vector<Info> out;
    choice.StartTarget();
    answers = {MethodNameChoice::CopyAll};
    // The single answer, given for A, also covers B and C, so the queue is empty afterwards and
    // all three methods come out.
    ASSERT_TRUE(choice.Choose(archived, out));
    EXPECT_EQ(asked, (std::vector<CString>{"A"}));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].flag, 1); // a new version of the versioned type
    EXPECT_EQ(out[1].flag, 0);

    asked.clear();
    // Starting the next target forgets the earlier copy-all, so A is asked about again.
    choice.StartTarget();
    answers = {MethodNameChoice::SkipThis, MethodNameChoice::SkipThis, MethodNameChoice::Stop};
    // Stopping makes Choose return false and empties the list, which still held the three methods
    // of the first target.
    EXPECT_FALSE(choice.Choose(archived, out));
    EXPECT_EQ(asked, (std::vector<CString>{"A", "B", "C"}));
    EXPECT_TRUE(out.empty());
    // The warnings are not cleared between the targets, so this expects one in total, although two
    // methods were skipped.
    EXPECT_EQ(warnings, (std::vector<int>{IDS_COPY_METHOD_KEPT}));
}

// View filters whose names the target has are asked about like methods; a sign-off filter too. The "all"
// answers of methods and view filters are one and hold for the rest of the target.
TEST(CopyPasteRulesTest, ExistingViewFilterNamesAreAskedAboutAndTheAnswersForAllHoldForTheTarget)
{
    using Info = ArchiveCollection::viewinfo;
    const std::vector<Info> archived = {{"A", 12, ""}, {"New", 5, ""}, {"B", 34, ""}, {"C", 2, ""}};
    const auto names = [](const std::vector<Info>& list) {
        std::vector<CString> out;
        for (const Info& each : list)
            out.push_back(each.name);
        return out;
    };
    // New is absent from the target, so it is never asked about and gets through even after
    // skip-all. Stopping at B drops A as well, although A had already been answered with copy.
    const struct
    {
        const char* what;
        std::vector<int> answers;
        bool chosen;
        std::vector<CString> asked;
        std::vector<CString> allowed;
    } cases[] = {
        {"copy, skip, copy",
         {MethodNameChoice::CopyThis, MethodNameChoice::SkipThis, MethodNameChoice::CopyThis},
         true,
         {"A", "B", "C"},
         {"A", "New", "C"}},
        {"copy all after the first", {MethodNameChoice::CopyAll}, true, {"A"}, {"A", "New", "B", "C"}},
        {"skip all", {MethodNameChoice::SkipAll}, true, {"A"}, {"New"}},
        {"stop at the sign-off filter",
         {MethodNameChoice::CopyThis, MethodNameChoice::Stop},
         false,
         {"A", "B"},
         {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // The callback removes answers as it goes, so it works on a copy of the constant case.
        std::vector<int> answers = each.answers;
        std::vector<CString> asked;
        MethodNameChoice choice;
        choice.viewFilterExists = [](const Info& entry) { return entry.name != CString("New"); };
        choice.askViewFilter = [&](const Info& entry) {
            asked.push_back(entry.name);
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        };
        choice.StartTarget();
        std::vector<Info> out;
        EXPECT_EQ(choice.ChooseViewFilters(archived, out), each.chosen);
        EXPECT_EQ(asked, each.asked);
        EXPECT_EQ(names(out), each.allowed);
    }

    // Copy-all given for a method holds for the view filters of the same target, not for the next one.
    MethodNameChoice choice;
    choice.exists = [](const ArchiveCollection::methinfo&) { return true; };
    choice.ask = [](const ArchiveCollection::methinfo&) { return int(MethodNameChoice::CopyAll); };
    choice.lockedInTarget = [](const ArchiveCollection::methinfo&) { return false; };
    int asked = 0;
    choice.viewFilterExists = [](const Info&) { return true; };
    // This callback would skip every filter. If all of them come through without a question, that
    // can only be due to the copy-all given for the method.
    choice.askViewFilter = [&](const Info&) {
        ++asked;
        return int(MethodNameChoice::SkipThis);
    };
    std::vector<ArchiveCollection::methinfo> methods;
    std::vector<Info> filters;
    choice.StartTarget();
    ASSERT_TRUE(choice.Choose({{"M", 3, 0}}, methods));
    ASSERT_TRUE(choice.ChooseViewFilters(archived, filters));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(filters.size(), archived.size());
    // With the standing answer gone, all four filters are asked about and skipped, and the list
    // filled for the previous target ends up empty.
    choice.StartTarget();
    ASSERT_TRUE(choice.ChooseViewFilters(archived, filters));
    EXPECT_EQ(asked, 4) << "every filter of the next target is asked about";
    EXPECT_TRUE(filters.empty());
}

} // namespace
