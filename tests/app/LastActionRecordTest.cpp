// Each project keeps its own last action in the framework's archive layout, and repeating an action whose
// method is gone starts nothing.
#include "AppTestSupport.h"

#include <base/data/Password.h>
#include <base/data/Pref.h>
#include <base/data/ProjectBase.h>
#include <base/data/User.h>
#include <run/CDrummelinDoc.h>
#include <tests/base-data/TestDatabase.h>

namespace {

// Two logged-on contexts stand side by side in these tests, and the current one decides where a
// last action is stored and loaded.
class LastActionRecordTest : public apptest::AppTest
{
protected:
    // Logs the same user on to another project of the laboratory.
    std::unique_ptr<ProjectContext> logOnTo(const CString& project)
    {
        // Built on the fixture's location, so both contexts work on the same laboratory and differ
        // only in the project.
        auto other = std::make_unique<ProjectContext>(location);
        const Password password(testdb::kChemistPassword);
        EXPECT_EQ(other->LogOn("testnode", project, "chem", &password), 0);
        return other;
    }
};

TEST_F(LastActionRecordTest, EachProjectKeepsItsOwnActionInTheArchiveLayout)
{
    LogOn();
    ASSERT_EQ(ProjectBase::Create(*context->Shared(), "P2", {}, CString(), "chem"), 0);
    // The project must exist and be granted to the chemist first, or the second logon would not
    // succeed.
    ASSERT_EQ(User::GrantProject(*context->Shared(), "chem", "P2"), 0);
    LastAction action;
    action.Set(LastAction::RunSampleSetMethod, "M1");
    action.Store();
    // Remembered now, because the raw record is fetched by schema at the end.
    const CString firstSchema = context->Schema();

    std::unique_ptr<ProjectContext> second = logOnTo("P2");
    ProjectContext::SetCurrent(second.get());
    LastAction fresh;
    fresh.Load();
    EXPECT_EQ(fresh.GetKind(), LastAction::None) << "a project that never stored one has none";
    // Storing "none" in the second project must leave the first project's record alone; the reload
    // below proves it.
    fresh.Store();

    ProjectContext::SetCurrent(context.get());
    LastAction reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.GetKind(), LastAction::RunSampleSetMethod);
    EXPECT_EQ(reloaded.GetName(), CString("M1"));
    QByteArray record;
    ASSERT_EQ(Pref::Fetch(firstSchema, LastAction::RecordName, record), 0);
    // The layout byte by byte: ffff announces a new class, 0100 is schema 1 and 0a00 the length 10
    // of "LastAction", all low byte first. Then come the kind as four bytes, here 3, and the name
    // with its length in front, 02 for "M1".
    const QByteArray expected = QByteArray::fromHex("ffff01000a00") + "LastAction" +
                                QByteArray::fromHex("03000000") + QByteArray::fromHex("02") + "M1";
    EXPECT_EQ(record.toHex(), expected.toHex());
    // The first context is current again by now, so no destroyed context is left as the current
    // one.
    second.reset();
}

TEST_F(LastActionRecordTest, RepeatingAMethodThatIsGoneStartsNothing)
{
    LogOn();
    CreateShell();
    CDrummelinDoc* run = AddRunSamplesDocument(true);
    std::vector<int> recorded;
    // The recorder is static and refers to a local vector, so it is taken out again before the
    // test ends.
    CDrummelinDoc::SetLastActionRecorder([&](int kind, const CString&) { recorded.push_back(kind); });
    app->m_lastAction.Set(LastAction::RunSampleSetMethod, "No such method");
    app->m_lastAction.Execute();
    EXPECT_TRUE(recorded.empty()) << "no run started";
    EXPECT_EQ(run->wizardMethodSetName, CString());

    // The other way to start nothing: an action of no kind, with no name at all.
    app->m_lastAction.Set(LastAction::None, nullptr);
    app->m_lastAction.Execute();
    EXPECT_TRUE(recorded.empty());
    CDrummelinDoc::SetLastActionRecorder({});
}

} // namespace
