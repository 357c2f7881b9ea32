/*
 * Checks the history of one processing method: restoring an old version, locking the method and
 * clearing another user's edit mark. The fixture stores three versions before anybody logs on,
 * then a test logs on as chemist or administrator, since the rights are taken from the current
 * project context. Each guarded action is tried without its right first or directly with it, and
 * the version list, the fetched content and the audit texts show what it did. The ids collected
 * during set up give access to the single versions later.
 */
#include "ModelTestDatabase.h"

#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <model/data/MethodAudit.h>
#include <model/data/MethodSummary.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMeth.h>

namespace {

const CString kP("P");

// Method P stored three times by anna, each version with its own processing type; the test logs on as
// the administrator (every right) or the chemist (none of the method-access rights).
class MethodVersionsTest : public ModelDbTest
{
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        // A skip or fatal failure in the base set up only returns from that function, so without
        // this check the stores below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        auto method = Method::Make(Method::kProcessingMethod);
        method->SetName(kP);
        // Storing the same object three times makes versions 1 to 3, so m_ids[i] belongs to
        // version i + 1, whose processing type is also i + 1. Tests recognise a version's content
        // by that number.
        for (int type = 1; type <= 3; ++type) {
            static_cast<ProcMeth*>(method.get())->processingType = type;
            method->SetComment(CString(QStringLiteral("v%1").arg(type)));
            ASSERT_EQ(method->Store("anna"), 0);
            m_ids.push_back(method->GetId());
        }
    }
    // The current pointer is cleared before the context it points to is destroyed, and both come
    // before the base class takes its part down.
    void TearDown() override
    {
        ProjectContext::SetCurrent(nullptr);
        m_context.reset();
        ModelDbTest::TearDown();
    }
    // A test may call this more than once to change the user; the rights that count are those of
    // the latest logon.
    void LogOn(bool administrator)
    {
        m_context = std::make_unique<ProjectContext>(m_location);
        const Password password(administrator ? testdb::kAdminPassword : testdb::kChemistPassword);
        ASSERT_EQ(m_context->LogOn("testnode", "DEMO", administrator ? "admin" : "chem", &password), 0);
        ProjectContext::SetCurrent(m_context.get());
    }
    // Gives the versions in the order Summaries returns them. After set up that is 1, 2, -3; once
    // an old version is restored it is 1, 2, 3, -4.
    std::vector<int> versions()
    {
        std::vector<MethodSummary> rows;
        EXPECT_EQ(Method::Summaries(kP, Method::kProcessingMethod, rows), 0);
        std::vector<int> out;
        for (const MethodSummary& row : rows)
            out.push_back(row.version * (row.current ? -1 : 1)); // the current one negative
        return out;
    }
    // The result -1 means that nothing was fetched, and it cannot be mistaken for the stored types
    // 1 to 3.
    int processingType(quint32 id)
    {
        auto method = Method::FetchPoly(id);
        return method ? static_cast<ProcMeth*>(method.get())->processingType : -1;
    }
    std::vector<CString> texts(quint32 id)
    {
        std::vector<CString> out;
        EXPECT_EQ(MethodAudit::Texts(kP, Method::kProcessingMethod, id, out), 0);
        return out;
    }

    std::vector<quint32> m_ids;
    std::unique_ptr<ProjectContext> m_context;
};

TEST_P(MethodVersionsTest, RestoreMakesANewCurrentVersionOnlyWithItsRight)
{
    EXPECT_EQ(versions(), (std::vector<int>{1, 2, -3}));
    EXPECT_EQ(Method::GetMaxVersion(kP, Method::kProcessingMethod), 3);
    EXPECT_EQ(Method::GetMaxVersion("never stored", Method::kProcessingMethod), 0);

    LogOn(false);
    EXPECT_EQ(Method::UnRemove(m_ids[1], "chem"), METHOD_NO_RIGHT);
    EXPECT_EQ(versions(), (std::vector<int>{1, 2, -3}));

    LogOn(true);
    quint32 restored = 0;
    // Restoring copies the content of version 2, its comment included, into a new version 4, but
    // the new version is stored by the user who restored it.
    ASSERT_EQ(Method::UnRemove(m_ids[1], "admin", &restored), 0);
    EXPECT_EQ(versions(), (std::vector<int>{1, 2, 3, -4}));
    EXPECT_EQ(Method::IdFromName(kP, Method::kProcessingMethod), restored);
    EXPECT_EQ(processingType(restored), 2);
    auto current = Method::FetchPoly(restored);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->GetComment(), CString("v2"));
    EXPECT_EQ(current->GetStoredBy(), CString("admin"));
    // The versions before are as they were stored.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(processingType(m_ids[i]), i + 1);
    const std::vector<CString> trail = texts(restored);
    // The new version's trail holds just the restore record, without a separate one for a store.
    ASSERT_EQ(trail.size(), 1u);
    EXPECT_TRUE(trail[0].toQString().endsWith("admin restored: from version 2")) << trail[0];
}

TEST_P(MethodVersionsTest, RestoringARemovedMethodListsItAgain)
{
    ASSERT_EQ(Method::Remove(m_ids[2], Method::kProcessingMethod, "anna"), 0);
    std::vector<CString> names;
    ASSERT_EQ(Method::Names(Method::kProcessingMethod, names), 0);
    EXPECT_TRUE(names.empty());

    LogOn(true);
    quint32 restored = 0;
    ASSERT_EQ(Method::UnRemove(m_ids[0], "admin", &restored), 0);
    ASSERT_EQ(Method::Names(Method::kProcessingMethod, names), 0);
    EXPECT_EQ(names, std::vector<CString>{kP});
    // Version 1 was the one restored, so the current content has type 1 although version 3 was the
    // last before the removal.
    EXPECT_EQ(processingType(Method::IdFromName(kP, Method::kProcessingMethod)), 1);
    // The removed versions stay removed; only the new one is listed as current.
    EXPECT_EQ(versions(), (std::vector<int>{1, 2, 3, -4}));
    EXPECT_TRUE(Method::IsRemoved(m_ids[2]));
    EXPECT_FALSE(Method::IsRemoved(restored));
}

TEST_P(MethodVersionsTest, ALockNeedsItsRightAndStopsStoresAndRestores)
{
    auto method = Method::FetchPoly(kP, Method::kProcessingMethod);
    ASSERT_TRUE(method);

    LogOn(false);
    // The method was fetched before the logon, so the right is checked when Lock is called. The
    // refusal must leave both this object and the stored versions unlocked.
    EXPECT_EQ(method->Lock("chem"), METHOD_NO_RIGHT);
    EXPECT_FALSE(method->IsLocked());
    EXPECT_FALSE(Method::FetchPoly(m_ids[0])->IsLocked());

    LogOn(true);
    ASSERT_EQ(method->Lock("admin"), 0);
    EXPECT_TRUE(method->IsLocked());
    EXPECT_EQ(method->GetLockText(), CString("admin"));
    // Every version knows its method is locked.
    auto old = Method::FetchPoly(m_ids[0]);
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->IsLocked());
    EXPECT_EQ(old->GetLockText(), CString("admin"));

    // The lock binds the administrator who set it too: a second lock, a store and a restore are
    // all refused.
    EXPECT_EQ(method->Lock("admin"), METHOD_FROZEN);
    EXPECT_EQ(method->Store("admin"), METHOD_FROZEN);
    EXPECT_EQ(Method::UnRemove(m_ids[0], "admin"), METHOD_FROZEN);
    EXPECT_EQ(versions(), (std::vector<int>{1, 2, -3}));
    // A negative section index counts from the end, so this takes the last two words of the newest
    // record.
    EXPECT_EQ(texts(m_ids[2]).back().toQString().section(' ', -2), QStringLiteral("admin locked"));
}

TEST_P(MethodVersionsTest, LockingIsRefusedWhileAnotherUserEdits)
{
    auto annas = Method::FetchPoly(kP, Method::kProcessingMethod);
    ASSERT_EQ(annas->MarkForEdit("anna"), Method::kMarked);
    LogOn(true);
    auto method = Method::FetchPoly(kP, Method::kProcessingMethod);
    // METHOD_LOCKED stands for another user's edit mark and METHOD_FROZEN for a locked method. The
    // administrator has the right to lock, so the mark is what stops him here.
    EXPECT_EQ(method->Lock("admin"), METHOD_LOCKED);
    EXPECT_FALSE(Method::FetchPoly(m_ids[2])->IsLocked());
}

TEST_P(MethodVersionsTest, ClearingAnotherUsersEditMarkNeedsItsRightAndIsAudited)
{
    auto annas = Method::FetchPoly(kP, Method::kProcessingMethod);
    ASSERT_EQ(annas->MarkForEdit("anna"), Method::kMarked);

    LogOn(false);
    EXPECT_EQ(Method::ClearEditMark(kP, Method::kProcessingMethod, "chem"), METHOD_NO_RIGHT);
    CString holder;
    ASSERT_EQ(Method::EditHolder(kP, Method::kProcessingMethod, holder), 0);
    EXPECT_EQ(holder, CString("anna"));

    LogOn(true);
    ASSERT_EQ(Method::ClearEditMark(kP, Method::kProcessingMethod, "admin"), 0);
    // The variable still holds anna from the earlier call, so EditHolder has to empty it when
    // there is no mark.
    ASSERT_EQ(Method::EditHolder(kP, Method::kProcessingMethod, holder), 0);
    EXPECT_TRUE(holder.IsEmpty());
    EXPECT_TRUE(texts(m_ids[2]).back().toQString().endsWith("admin cleared the edit mark: anna"));
    // Nothing to clear: no record.
    const size_t records = texts(m_ids[2]).size();
    ASSERT_EQ(Method::ClearEditMark(kP, Method::kProcessingMethod, "admin"), 0);
    EXPECT_EQ(texts(m_ids[2]).size(), records);
}

KW_MODEL_BACKENDS(MethodVersionsTest);

} // namespace
