// Storing the current entry's derived channel (command 22621) under a project that asks for sign-offs: a
// signed store writes a derived chromatogram row with its values, audit record 99 and the signature naming
// it; a cancelled sign-off writes nothing; an insert the database refuses is reported, and neither an
// audit record nor a signature claims it.
#include "ReviewTestSupport.h"

#include <base/data/AuditorBase.h>
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <base/data/SysObjSignOff.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Chrom2DDerived.h>
#include <resources/review_ids.h>
#include <tests/support/SignatureChecks.h>

namespace reviewtest {
namespace {

constexpr quint32 kSourceId = 424242; // the 3D data the channel was taken from
constexpr int kDerivedAudit = 99;

// The entry under test borrows its chromatogram and channel definition from the fixture, so a test
// can see directly what the store did to them. Sign-offs and message boxes are answered by two
// hooks set in SetUp().
class StoreDerivedChannelTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        context = std::make_unique<ProjectContext>(m_location);
        const Password password(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
        ProjectContext::SetCurrent(context.get());
        // Without this setting there would be no sign-off to cancel or to count, and the cases
        // below would prove nothing.
        ASSERT_TRUE(context->GetProject()->signOffPassword) << "the project asks for sign-offs";
        // The user signs with the right password, or answers as set.
        SysObjSignOff::SetPrompt([this](SysObjSignOff& signOff, const SysObjSignOff::PromptRequest& request) {
            // The request is noted before it is answered, so a cancelled sign-off is counted as
            // well. For Proceed the real signing is carried out with the right password, and that
            // is what leaves a signature to look for.
            prompts.push_back({request.objectType, request.category});
            if (signOffAnswer != SysObjSignOff::Proceed)
                return signOffAnswer;
            Password typed(testdb::kAdminPassword);
            int failed = 0;
            return signOff.PromptForSignoffIfNeeded(request.objectType, typed, "derived", failed, CString());
        });
        AfxSetModalHook([this](CWnd& modal) {
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            messages.push_back(box.GetText());
            box.Answer(IDOK);
        });

        // The channel starts under the id of its source. A successful store replaces it with the
        // id of the new row, so this field also shows whether the store took place.
        derived.id = kSourceId;
        derived.channel = "PDA 254";
        derived.sampleSetId = m_setId;
        derived.sampleInterval = 0.01;
        derived.values = {1.0, 2.0, 4.0, 2.0, 1.0};
        definition.name = "PDA 254";
        definition.firstChannel = "PDA";
        definition.value = 254.0;
        auto* entry = new RvData;
        entry->m_pChromDB = &derived;
        entry->m_pDerivedChan = &definition;
        doc->m_entries.Add(entry);
        doc->m_pCurrentEntry = entry;
    }
    void TearDown() override
    {
        // Both hooks point into this fixture and are removed first. The project context goes last:
        // the base class clears up while it still exists, and it stops being the current one
        // before it is destroyed.
        SysObjSignOff::SetPrompt(nullptr);
        AfxSetModalHook({});
        ReviewTest::TearDown();
        ProjectContext::SetCurrent(nullptr);
        context.reset();
    }

    // Gives -1 when the statement fails, so that an error is not read as an empty table.
    static int Count(const QString& sql)
    {
        SqlCursor cursor;
        if (cursor.Execute(sql) != 0 || cursor.Fetch() != 0)
            return -1;
        return int(cursor.Int(0));
    }

    std::unique_ptr<ProjectContext> context;
    std::vector<std::pair<int, int>> prompts;
    std::vector<CString> messages;
    int signOffAnswer = SysObjSignOff::Proceed;
    Chrom2DDerived derived; // outlives the document, whose entry borrows it
    Chan2DDerived definition;
};

TEST_P(StoreDerivedChannelTest, StoresOnlyWhatWasSignedAndAuditsOnlyWhatWasWritten)
{
    struct Case
    {
        const char* name;
        int signOff;
        bool refuseInsert;
        bool stored;
    };
    // The order matters: the counts below run over whole tables and the fixture is shared by the
    // cases, so the two that must write nothing come before the one that leaves a row, an audit
    // record and a signature.
    const Case cases[] = {
        {"cancelled", SysObjSignOff::Cancelled, false, false},
        {"refused by the database", SysObjSignOff::Proceed, true, false},
        {"signed", SysObjSignOff::Proceed, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signOffAnswer = c.signOff;
        prompts.clear();
        messages.clear();
        SqlCursor cursor(true);
        // With the table renamed, the sign-off still succeeds and only the insert fails. The name
        // is put back right after the command, before anything is checked.
        if (c.refuseInsert)
            ASSERT_EQ(cursor.Execute(QStringLiteral("ALTER TABLE CHROMDATA RENAME TO CHROMDATA_AWAY")), 0);
        ASSERT_TRUE(Enabled(ID_STORE_DERIVED_CHANNEL));
        Run(ID_STORE_DERIVED_CHANNEL);
        if (c.refuseInsert)
            ASSERT_EQ(cursor.Execute(QStringLiteral("ALTER TABLE CHROMDATA_AWAY RENAME TO CHROMDATA")), 0);

        // Each case asks exactly once, the cancelled one too.
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0], std::make_pair(2, 33));
        // A cancelled sign-off is the user's own choice and shows no message; only the refused
        // insert has something to report.
        EXPECT_EQ(messages.size(), c.refuseInsert ? 1u : 0u);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CHROMATOGRAM WHERE DERIVED = 1")),
                  c.stored ? 1 : 0);
        EXPECT_EQ(
            Count(QStringLiteral("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = %1").arg(kDerivedAudit)),
            c.stored ? 1 : 0);
        // The signature names the chromatogram it was given for, and goes with it.
        EXPECT_EQ(signaturetest::SignaturesNaming(0, -1), c.stored ? 1 : 0);
        if (!c.stored)
            EXPECT_EQ(derived.id, kSourceId) << "the channel still goes by its source";
    }
    // The signed case ran last, so derived.id is now the id of the new row, and the signature must
    // name that row and not the source.
    EXPECT_EQ(signaturetest::SignaturesNaming(derived.id), 1);
    ASSERT_NE(derived.id, kSourceId);
    std::unique_ptr<ChromDB> stored = ChromDB::FetchPoly(derived.id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(static_cast<Chrom2D*>(stored.get())->values, derived.values);
    // Counted by key this time, which ties the record to this chromatogram; the loop counted by
    // action only.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM AUDITTRAIL WHERE KEY = '%1'")
                        .arg(QString(AuditorBase::MakeChannelRecordKey(derived.id).GetString()))),
              1);
}

} // namespace

KW_MODEL_BACKENDS(StoreDerivedChannelTest);

} // namespace reviewtest
