// Signing off the results of a report in the sign-off window: two signers at two levels, the records,
// counts, audit records and channel locks they leave, the refusals, the lockout after wrong passwords and
// the inactivity that closes the window.
#include "ReportFixture.h"

#include <audit/SignOffDlg.h>
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/Password.h>
#include <base/data/SqlCursor.h>
#include <base/data/SysPolicyBase.h>
#include <base/data/User.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <resources/Resources.h>
#include <resources/baseui_ids.h>
#include <resources/resultsignoff_ids.h>

namespace {

// Answers the window's questions about the report from fields a test sets beforehand, and keeps
// what the window hands over so that the test can check it afterwards.
class StandInReport : public audit::SignOffReport
{
public:
    bool IsValidationReport() const override { return false; }
    // This getter and the setter below share one field, so a test can see the check box arrive in
    // it or set it directly without touching the window.
    bool GetLockChannels() const override { return lock; }
    void SetLockChannels(bool value) override { lock = value; }
    CString SavedMethodName() const override { return "Results"; }
    quint32 SavedMethodId() const override { return methodId; }
    int StoreImage(const std::vector<quint32>& signOffIds) override
    {
        // Replaces the previous list, so after several signings only the ids of the last call are
        // left.
        imageSignOffs = signOffIds;
        return imageAnswer;
    }
    QString ArchiveTarget() const override { return archiveTarget; }
    int PrintArchive(const QString& target, quint32 signOffId) override
    {
        // Appends, unlike the image ids above, so the size of the list tells how many copies were
        // asked for.
        archived.emplace_back(target, signOffId);
        return archiveAnswer;
    }
    bool lock = false;
    // Stands for a stored report method and is expected again in SIGNOFF.REPORTMETH_ID. A test
    // sets 0 to get the refusal for a method that is not stored.
    quint32 methodId = 77;
    std::vector<quint32> imageSignOffs;
    int imageAnswer = 0;
    QString archiveTarget;
    int archiveAnswer = 0;
    std::vector<std::pair<QString, quint32>> archived;
};

class ReportSignOffTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before the context is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Message boxes are answered from this hook while the signing code is still running, so a
        // test finds their texts in boxes, in the order shown, once sign() returns.
        AfxSetModalHook([this](CWnd& modal) {
            auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
            ASSERT_NE(box, nullptr) << "only message boxes ask";
            boxes.push_back(box->GetText());
            // MB_OK is 0 and MB_OKCANCEL is 1, so a box with a lone OK button gets IDOK, while an
            // OK/Cancel box gets the answer the test has chosen.
            box->Answer(box->GetType() & MB_OKCANCEL ? okCancelAnswer : IDOK);
        });
        // The chemist may sign at both levels; only the administrator may lock channels.
        SqlCursor privileges(false, context->Shared());
        // The type's id is looked up by name in the same statement. Execute answers 0 on success,
        // as the calls throughout these tests expect.
        ASSERT_EQ(privileges.Execute("INSERT INTO USERTYPEPRIVS (USERTYPE_ID, PRIV) SELECT ID, :priv FROM "
                                     "USERTYPES WHERE NAME = 'Chemist'",
                                     {{"priv", ResultSignOff::kLevel1Privilege}}),
                  0);
        ASSERT_EQ(privileges.Execute("INSERT INTO USERTYPEPRIVS (USERTYPE_ID, PRIV) SELECT ID, :priv FROM "
                                     "USERTYPES WHERE NAME = 'Chemist'",
                                     {{"priv", ResultSignOff::kLevel2Privilege}}),
                  0);
        // Ends the transaction so that the two grants can also be seen outside this connection.
        ASSERT_EQ(context->Shared()->Commit(), 0);
        // Each result gets a chromatogram of its own, so signing all three with the lock asked for
        // has to lock three channels, not one.
        for (int i = 0; i < 3; ++i)
            ids.push_back(ResultOf(Chromatogram(Injection(Vial("1"))), 2));
    }
    void TearDown() override
    {
        // The window goes while the fixture's connections and context still exist.
        dialog.reset();
        // The clock is one instance for the whole process. Left in manual mode by the inactivity
        // test, it would stand still for the tests that run after it.
        FrameworkClock::instance().setMode(FrameworkClock::Mode::Real);
        ReportFixture::TearDown();
    }

    // Can be called again within a test: the new window then replaces the old one. A failed
    // assertion in here only leaves this function, not the test that called it.
    void open()
    {
        // The window gets pointers to ids and report, not values, so both must outlive it. Tests
        // change the report's fields between signings while the window stays open.
        dialog = std::make_unique<audit::SignOffDlg>(nullptr, "admin", &ids, &report);
        ASSERT_TRUE(dialog->Create());
        dialog->ShowWindow(SW_SHOW);
        // Set by hand, so the state of the controls has to be worked out again from it by the call
        // that follows.
        dialog->m_available = 1;
        dialog->UpdateControls();
    }
    // Types the side's signer and password and presses its button.
    void sign(int side, const char* user, const char* password)
    {
        dialog->SetDlgItemText(side == 0 ? IDC_RESULT_SIGNOFF_USER1 : IDC_RESULT_SIGNOFF_USER2, user);
        dialog->SetDlgItemText(side == 0 ? IDC_RESULT_SIGNOFF_PASSWORD1 : IDC_RESULT_SIGNOFF_PASSWORD2,
                               password);
        dialog->SendMessage(
            WM_COMMAND,
            MAKEWPARAM(side == 0 ? IDC_RESULT_SIGNOFF_SIGN1 : IDC_RESULT_SIGNOFF_SIGN2, BN_CLICKED), 0);
    }
    // Reads the first column of a single row through the project's connection, so it does not see
    // the shared schema's tables. It uses EXPECT because the ASSERT macros cannot be used in a
    // function that returns a value.
    qint64 count(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> binds = {})
    {
        SqlCursor cursor(false, m_connection.get());
        EXPECT_EQ(cursor.Execute(sql, binds), 0) << sql.toStdString();
        EXPECT_EQ(cursor.Fetch(), 0);
        return cursor.Int(0);
    }
    // Counts an action in the project's audit trail whoever caused it; tests that care about the
    // user write their own query.
    qint64 audits(int action)
    {
        return count("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :action", {{"action", action}});
    }

    // Members are destroyed in reverse order, so ids and report, declared before the dialog,
    // outlive the window that points at them.
    Ids ids;
    StandInReport report;
    std::unique_ptr<audit::SignOffDlg> dialog;
    std::vector<CString> boxes;
    // How OK/Cancel boxes are answered.
    int okCancelAnswer = IDCANCEL;
};

// One window serves four signings in turn: chem at level 1, chem refused at level 2, admin at
// level 2 with the lock, and chem refused at level 1. Each step builds on the records the previous
// one left.
TEST_P(ReportSignOffTest, TwoSignersSignAtBothLevelsAndLevel2LocksTheChannels)
{
    ASSERT_EQ(SysPolicyBase::Set(*context->Shared(), "EnforceLockChannelsOnSignoff", 1), 0);
    open();
    sign(0, "chem", testdb::kChemistPassword);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? std::string() : boxes.front().toQString().toStdString());
    // The test sets no reason, so this is the text the window itself starts with at level 1, in
    // the form ReasonText gives it. The signer is stored twice, as display text in OBJNAME and as
    // plain name in USR.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SIGNOFF WHERE CATEGORY = 1 AND OBJNAME = 'Chemist (chem)' AND "
                    "REASON = :reason AND USR = 'chem'",
                    {{"reason", audit::SignOffDlg::ReasonText(0, "Reviewed and approved").toQString()}}),
              3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM RESULT WHERE SIGNOFFCOUNT = 1"), 3);
    EXPECT_EQ(audits(AuditorBase::ResultSignedLevel1), 3);

    // The level-1 signer cannot approve the same results; the refused ones are listed and audited.
    sign(1, "chem", testdb::kChemistPassword);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(
        boxes[0].toQString().startsWith(Resources::string(IDS_RESULT_SIGNOFF_NEEDS_LEVEL1).toQString()));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SIGNOFF WHERE CATEGORY = 2"), 0);
    // The refusal is recorded once for the request, although it concerned three results.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :action AND USR = 'chem'",
                    {{"action", int(AuditorBase::SignOffRefused)}}),
              1);

    boxes.clear();
    // Setting the check mark sends no notification, so the click is sent separately to make the
    // window pass the new state on to the report.
    dialog->CheckDlgButton(IDC_RESULT_SIGNOFF_LOCK, BST_CHECKED);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RESULT_SIGNOFF_LOCK, BN_CLICKED), 0);
    EXPECT_TRUE(report.lock);
    sign(1, "admin", testdb::kAdminPassword);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? std::string() : boxes.front().toQString().toStdString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SIGNOFF WHERE CATEGORY = 2 AND OBJNAME = 'Administrator (admin)'"),
              3);
    // The count goes up by one with each level: 1 after chem, 2 after admin.
    EXPECT_EQ(count("SELECT COUNT(*) FROM RESULT WHERE SIGNOFFCOUNT = 2"), 3);
    EXPECT_EQ(audits(AuditorBase::ResultSignedLevel2), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CHROMATOGRAM WHERE LOCKED = 1"), 3);

    // Signing again at level 1 signs nothing and says why.
    sign(0, "chem", testdb::kChemistPassword);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].toQString().startsWith(Resources::string(IDS_RESULT_SIGNOFF_ALREADY).toQString()));
    // Three signatures at each level make 6, so the repeated level-1 request has added none.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SIGNOFF"), 6);
}

// Goes through the cases in one window on the level-2 side. A signer who is not known and one who
// lacks the privilege get different boxes; a missing reason does not get as far as signing.
TEST_P(ReportSignOffTest, RefusalsSignNothingAndAreAuditedUnderTheSigner)
{
    open();
    struct Case
    {
        const char* user;
        const char* reason;
        // With 0, an enabled button is expected to lead to the refusal for the missing level-2
        // privilege.
        unsigned message;
    } const cases[] = {
        {"nobody", "Reviewed", IDS_RESULT_SIGNOFF_UNKNOWN_USER},
        {"chem", "", 0}, // the button is disabled without a reason
        {"chem", "Reviewed", 0},
    };
    // Without the level-2 privilege.
    SqlCursor revoke(false, context->Shared());
    // Takes the privilege from all user types, including the grant made in SetUp. The window is
    // already open, so the refusal shows that the privilege is looked up at the time of signing.
    ASSERT_EQ(revoke.Execute("DELETE FROM USERTYPEPRIVS WHERE PRIV = :priv",
                             {{"priv", ResultSignOff::kLevel2Privilege}}),
              0);
    ASSERT_EQ(context->Shared()->Commit(), 0);
    for (const Case& c : cases) {
        boxes.clear();
        // Written straight into the window's member, so the controls are refreshed afterwards to
        // let the button follow it.
        dialog->m_reason[1] = c.reason;
        dialog->UpdateControls();
        const bool enabled = dialog->GetDlgItem(IDC_RESULT_SIGNOFF_SIGN2)->IsWindowEnabled();
        EXPECT_EQ(enabled, c.reason[0] != '\0') << c.user << " " << c.reason;
        // Nothing is signed in this case: the disabled button is the whole expectation, and there
        // would be no box to compare.
        if (!enabled)
            continue;
        sign(1, c.user, testdb::kChemistPassword);
        ASSERT_EQ(boxes.size(), 1u) << c.user;
        if (c.message != 0)
            EXPECT_EQ(boxes[0], Resources::format(kw::res::StringId(c.message), c.user));
        else
            EXPECT_EQ(boxes[0], Resources::format(IDS_RESULT_SIGNOFF_NO_LEVEL2, c.user));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM SIGNOFF"), 0);
    // The name typed is recorded as the user even though no such user exists.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :action AND USR = 'nobody'",
                    {{"action", int(AuditorBase::SignOffRefused)}}),
              1);
}

// The rules refuse a request as a whole when the signer may not open the project, the project is locked
// or out of use, the signer may not lock the channels asked to be locked, the report method is not stored as
// shown or the stored reason would be cut: nothing is signed, and the refusal is audited under the signer.
TEST_P(ReportSignOffTest, RequestsRefusedAsAWholeSignNothing)
{
    ASSERT_EQ(SysPolicyBase::Set(*context->Shared(), "EnforceLockChannelsOnSignoff", 1), 0);
    // 250 characters alone are below the limit of 255 named in the message. It is the text as
    // ReasonText builds it for level 1 that is too long, so the limit applies to the reason as
    // stored, not as typed.
    const CString longReason(QString(250, u'x'));
    struct Case
    {
        const char* why;
        const char* setUp; // on the shared schema, undone after the case
        // Null where nothing was changed, and in the last case, whose deleted grants are not put
        // back.
        const char* undo;
        int side;
        // In the case that sets it, chem holds the level-2 privilege and the results have no
        // level-1 signature. The box still speaks of the lock, so this check on the whole request
        // comes before the one on each result.
        bool lock;
        quint32 methodId;
        CString reason;
        CString message;
    } const cases[] = {
        {"project locked", "UPDATE PROJECTINFO SET LOCKED = 1", "UPDATE PROJECTINFO SET LOCKED = 0", 0, false,
         77, "Reviewed",
         Resources::format(IDS_RESULT_SIGNOFF_PROJECT_LOCKED, Environment::ComputerName(), "chem")},
        {"project out of use", "UPDATE PROJECTINFO SET UNAVAILABLE = 1",
         "UPDATE PROJECTINFO SET UNAVAILABLE = 0", 0, false, 77, "Reviewed",
         Resources::format(IDS_RESULT_SIGNOFF_PROJECT_UNAVAILABLE, Environment::ComputerName(), "chem")},
        {"signer may not lock", nullptr, nullptr, 1, true, 77, "Approved",
         Resources::format(IDS_RESULT_SIGNOFF_NO_LOCK, "chem")},
        {"method not stored", nullptr, nullptr, 0, false, 0, "Reviewed",
         Resources::format(IDS_RESULT_SIGNOFF_METHOD_NOT_SAVED, "chem")},
        {"reason cut when stored", nullptr, nullptr, 0, false, 77, longReason,
         Resources::format(IDS_RESULT_SIGNOFF_REASON_TOO_LONG, "255",
                           audit::SignOffDlg::ReasonText(0, longReason))},
        // Last: the signer stays without the project.
        {"no project access", "DELETE FROM USERPROJECTS", nullptr, 0, false, 77, "Reviewed",
         Resources::format(IDS_RESULT_SIGNOFF_NO_PROJECT_ACCESS, Environment::ComputerName())},
    };
    // One window serves all the cases although the project's state changes underneath it, so the
    // rules must be read afresh at each signing.
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.setUp != nullptr) {
            SqlCursor setUp(false, context->Shared());
            ASSERT_EQ(setUp.Execute(c.setUp), 0);
            ASSERT_EQ(context->Shared()->Commit(), 0);
        }
        report.lock = c.lock;
        report.methodId = c.methodId;
        dialog->m_reason[c.side] = c.reason;
        // Copies the members to the controls, so that the reason shown in the window is the case's
        // own.
        dialog->UpdateData(FALSE);
        boxes.clear();
        sign(c.side, "chem", testdb::kChemistPassword);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], c.message);
        // Without this the next case would still meet the previous obstacle and could be refused
        // for the wrong reason.
        if (c.undo != nullptr) {
            SqlCursor undo(false, context->Shared());
            ASSERT_EQ(undo.Execute(c.undo), 0);
            ASSERT_EQ(context->Shared()->Commit(), 0);
        }
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM SIGNOFF"), 0);
    // One refusal record per case, 6 in all, including the one for a signer who may not open the
    // project.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :action AND USR = 'chem'",
                    {{"action", int(AuditorBase::SignOffRefused)}}),
              qint64(std::size(cases)));
}

// A user type that opens every project needs no grant of this one, for signing as for logging on.
TEST_P(ReportSignOffTest, ASignerWhoseTypeOpensEveryProjectNeedsNoGrant)
{
    SqlCursor grants(false, context->Shared());
    // The same deletion gets the request refused in the test above. Here the privilege inserted
    // next, PRIV 0, makes up for the missing grant.
    ASSERT_EQ(grants.Execute("DELETE FROM USERPROJECTS"), 0);
    ASSERT_EQ(grants.Execute(
                  "INSERT INTO USERTYPEPRIVS (USERTYPE_ID, PRIV) SELECT ID, 0 FROM USERTYPES WHERE NAME = "
                  "'Chemist'"),
              0);
    ASSERT_EQ(context->Shared()->Commit(), 0);
    open();
    sign(0, "chem", testdb::kChemistPassword);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? std::string() : boxes.front().toQString().toStdString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SIGNOFF WHERE USR = 'chem'"), 3);
}

// Each signature names the stored report method; under SaveRptAfterSignoff the report as signed is kept
// under the signatures, and the archive copy goes where the workstation says, named by the first one.
TEST_P(ReportSignOffTest, SignaturesNameTheMethodKeepTheReportAndPrintItsArchiveCopy)
{
    report.archiveTarget = "/archive";
    open();
    sign(0, "chem", testdb::kChemistPassword);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? std::string() : boxes.front().toQString().toStdString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SIGNOFF WHERE REPORTMETH_ID = 77"), 3);
    EXPECT_TRUE(report.imageSignOffs.empty()) << "the policy is off";
    // The lowest id is the first signature of the request, the one the archive copy is to be named
    // by.
    const qint64 first = count("SELECT MIN(ID) FROM SIGNOFF");
    // Three signatures in one request print one copy, not three.
    ASSERT_EQ(report.archived.size(), 1u);
    EXPECT_EQ(report.archived[0], std::make_pair(QString("/archive"), quint32(first)));

    // Switched on while the window is open; the next signing already follows it.
    ASSERT_EQ(SysPolicyBase::Set(*context->Shared(), "SaveRptAfterSignoff", 1), 0);
    // Both answers are failures this time. The level-2 signatures are stored all the same, and
    // each failure only brings a box.
    report.imageAnswer = audit::SignOffReport::kImageNotMade;
    report.archiveAnswer = audit::SignOffReport::kArchiveNoPrinter;
    sign(1, "admin", testdb::kAdminPassword);
    const qint64 level2 = count("SELECT MIN(ID) FROM SIGNOFF WHERE CATEGORY = 2");
    ASSERT_EQ(report.imageSignOffs.size(), 3u);
    EXPECT_EQ(report.imageSignOffs.front(), quint32(level2));
    // The image is reported before the archive copy, and both boxes give the id of the first
    // level-2 signature.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], Resources::format(IDS_RESULT_SIGNOFF_IMAGE_NOT_MADE, int(level2)));
    EXPECT_EQ(boxes[1], Resources::format(IDS_RESULT_SIGNOFF_ARCHIVE_NO_PRINTER, int(level2), "/archive"));
}

// A signature whose result's count cannot be raised is not stored: its record, count and audit record go
// together. Cancel at the failure stops there and leaves the rest unsigned; OK goes on with the next.
TEST_P(ReportSignOffTest, ASignatureWhoseCountCannotBeRaisedLeavesNoRecord)
{
    // The trigger makes the database refuse the update of SIGNOFFCOUNT for the first of the three
    // results only, so the other two show what happens after a failure.
    SqlCursor refuse(true, m_connection.get());
    const QString id = QString::number(ids[0]);
    if (GetParam() == testdb::Backend::SQLite) {
        ASSERT_EQ(
            refuse.Execute(QStringLiteral("CREATE TRIGGER KW_REFUSE_COUNT BEFORE UPDATE OF SIGNOFFCOUNT ON "
                                          "RESULT WHEN NEW.ID = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .arg(id)),
            0);
    } else {
        // PostgreSQL needs a function for the trigger to call, where SQLite takes the body in
        // place. The body is itself a quoted string, hence the doubled quotes. It needs no RETURN,
        // as it ends by raising.
        ASSERT_EQ(refuse.Execute("CREATE FUNCTION KW_REFUSE_COUNT() RETURNS trigger LANGUAGE plpgsql AS "
                                 "'BEGIN RAISE EXCEPTION ''refused''; END'"),
                  0);
        ASSERT_EQ(
            refuse.Execute(QStringLiteral("CREATE TRIGGER KW_REFUSE_COUNT BEFORE UPDATE OF SIGNOFFCOUNT ON "
                                          "RESULT FOR EACH ROW WHEN (NEW.ID = %1) EXECUTE FUNCTION "
                                          "KW_REFUSE_COUNT()")
                               .arg(id)),
            0);
    }
    const CString failed = Resources::format(
        IDS_RESULT_SIGNOFF_STORE_FAILED, Resources::string(IDS_RESULT_SIGNOFF_RESULT), CString(id), "chem");
    open();
    sign(0, "chem", testdb::kChemistPassword);
    // The failing result comes first and Cancel is the default answer, so the signing ends there
    // and the other two are not tried.
    EXPECT_EQ(boxes, std::vector<CString>{failed}) << "nothing else is listed after Cancel";
    EXPECT_EQ(count("SELECT COUNT(*) FROM SIGNOFF"), 0);
    EXPECT_EQ(audits(AuditorBase::ResultSignedLevel1), 0);

    boxes.clear();
    // The trigger is still in place, so the same result fails again, but now the signing goes on:
    // 3 results less 1 leaves 2 signatures, 2 raised counts and 2 audit records.
    okCancelAnswer = IDOK;
    sign(0, "chem", testdb::kChemistPassword);
    EXPECT_EQ(boxes, std::vector<CString>{failed});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SIGNOFF"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SIGNOFF WHERE OBJID = :id", {{"id", qint64(ids[0])}}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM RESULT WHERE SIGNOFFCOUNT = 1"), 2);
    EXPECT_EQ(audits(AuditorBase::ResultSignedLevel1), 2);
}

TEST_P(ReportSignOffTest, TheFourthWrongPasswordDisablesTheSignerWhateverWindowOrSpelling)
{
    ASSERT_EQ(SysPolicyBase::Set(*context->Shared(), "LimitLogonAttempts", 4), 0);
    // Two attempts fall to each spelling and two to each window: chem and Chem in the first, Chem
    // and chem in the second. A count kept per window or per spelling would reach only 2, so the
    // limit of 4 is met only if all are counted together.
    const char* spellings[] = {"chem", "Chem", "Chem", "chem"};
    for (int attempt = 0; attempt < 4; ++attempt) {
        // The window is made again halfway, as when the report window is opened again.
        if (attempt == 0 || attempt == 2)
            open();
        boxes.clear();
        sign(0, spellings[attempt], "NotThePassword");
        ASSERT_GE(boxes.size(), 1u);
        // Compares two truth values, so the lockout box must appear at the fourth attempt and must
        // not appear at the first three.
        EXPECT_EQ(boxes.back() == Resources::format(IDS_RESULT_SIGNOFF_LOCKED_OUT, spellings[attempt]),
                  attempt == 3)
            << attempt;
    }
    User chem;
    ASSERT_EQ(User::Fetch(*context->Shared(), "chem", chem), 0);
    EXPECT_TRUE(chem.disabled);
    // Disabling the account is recorded in the shared schema's trail, which count() does not read;
    // the refusals asked for afterwards are in the project's.
    SqlCursor shared(false, context->Shared());
    ASSERT_EQ(shared.Execute("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :action",
                             {{"action", int(AuditorBase::AccountDisabled)}}),
              0);
    ASSERT_EQ(shared.Fetch(), 0);
    EXPECT_EQ(shared.Int(0), 1);
    // The attempt that disables the account leaves a refusal as well, so there are 4 and not 3.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :action",
                    {{"action", int(AuditorBase::SignOffRefused)}}),
              4);
    // Even the right password signs nothing now.
    boxes.clear();
    sign(0, "chem", testdb::kChemistPassword);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SIGNOFF"), 0);
}

TEST_P(ReportSignOffTest, InactivityClosesTheWindowAndForgetsTheSigners)
{
    ASSERT_EQ(SysPolicyBase::Set(*context->Shared(), "EnforceSignOffInactivity", 1), 0);
    // Set before the window opens, so that time passes only where the test advances it.
    FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
    open();
    dialog->SetDlgItemText(IDC_RESULT_SIGNOFF_USER1, "chem");
    dialog->SetDlgItemText(IDC_RESULT_SIGNOFF_PASSWORD1, "secret");
    dialog->SetDlgItemText(IDC_RESULT_SIGNOFF_PASSWORD2, "secret");
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RESULT_SIGNOFF_PASSWORD1, EN_CHANGE), 0);
    // The limit is a minute: at 59000 ms the window is still there, and the further 1000 ms make
    // 60000 and close it.
    FrameworkClock::instance().advance(59000);
    EXPECT_TRUE(dialog->IsWindowVisible());
    FrameworkClock::instance().advance(1000);
    EXPECT_FALSE(dialog->IsWindowVisible());
    CString text;
    // The window is only hidden and its controls still exist, so their texts can be read to see
    // that they were emptied.
    for (const UINT edit :
         {IDC_RESULT_SIGNOFF_PASSWORD1, IDC_RESULT_SIGNOFF_PASSWORD2, IDC_RESULT_SIGNOFF_USER1}) {
        dialog->GetDlgItemText(edit, text);
        EXPECT_TRUE(text.IsEmpty()) << edit;
    }
}

// A signer whose password is right but must be changed first (expired under the policy, set by an
// administrator, or the user's own name) chooses a new one in the window and signs with it; declining
// signs nothing and closes the account.
TEST_P(ReportSignOffTest, ASignerWhosePasswordMustChangeChoosesANewOneOrIsClosed)
{
    ASSERT_EQ(SysPolicyBase::Set(*context->Shared(), "PasswordsExpire", 30), 0);
    // The declined case comes last because it disables the account, and nothing in the loop
    // enables it again.
    struct Case
    {
        const char* why;
        const char* setUp;    // on the shared schema
        const char* password; // chem's password as typed
        bool choose;
    } const cases[] = {
        {"expired", "UPDATE USERS SET PWCHANGED = '2020-01-01 00:00:00' WHERE NAME = 'chem'",
         testdb::kChemistPassword, true},
        {"forced", "UPDATE USERS SET FORCENEWPW = 1 WHERE NAME = 'chem'", testdb::kChemistPassword, true},
        {"the name", nullptr, "CHEM", true},
        {"declined", "UPDATE USERS SET FORCENEWPW = 1 WHERE NAME = 'chem'", testdb::kChemistPassword, false},
    };
    // Signatures pile up over the cases, 3, 6, 9 and again 9, so each case is judged by the
    // difference from the one before.
    int signedBefore = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts from a known password, which the previous one may have changed.
        ASSERT_EQ(User::SetPassword(*context->Shared(), "chem", Password(c.password)), 0);
        if (c.setUp != nullptr) {
            SqlCursor setUp(false, context->Shared());
            ASSERT_EQ(setUp.Execute(c.setUp), 0);
            ASSERT_EQ(context->Shared()->Commit(), 0);
        }
        int asked = 0;
        // Takes the place of the hook from SetUp and is set anew for each case, since it refers to
        // that case's counter and choice. A modal window that is not a message box is taken to be
        // the one asking for a new password.
        AfxSetModalHook([&](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                boxes.push_back(box->GetText());
                box->Answer(IDOK);
                return;
            }
            ++asked;
            modal.SetDlgItemText(IDC_LOGON_NEW_PASSWORD, "Chosen2!");
            modal.SetDlgItemText(IDC_LOGON_CONFIRM_PASSWORD, "Chosen2!");
            modal.SendMessage(WM_COMMAND, c.choose ? IDOK : IDCANCEL, 0);
        });
        boxes.clear();
        open();
        sign(0, "chem", c.password);
        EXPECT_EQ(asked, 1);
        User chem;
        ASSERT_EQ(User::Fetch(*context->Shared(), "chem", chem), 0);
        EXPECT_EQ(chem.disabled, !c.choose);
        // 0 means the password fits. After declining, the password set at the start of the case
        // still holds, so the new one must not fit.
        EXPECT_EQ(User::VerifyPassword(*context->Shared(), "chem", Password("Chosen2!")) == 0, c.choose);
        const int signedNow = int(count("SELECT COUNT(*) FROM SIGNOFF"));
        EXPECT_EQ(signedNow - signedBefore, c.choose ? 3 : 0);
        signedBefore = signedNow;
        if (!c.choose) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], Resources::format(IDS_RESULT_SIGNOFF_NO_NEW_PASSWORD, "chem"));
        }
        // The next case signs results of its own.
        ids.clear();
        for (int i = 0; i < 3; ++i)
            ids.push_back(ResultOf(Chromatogram(Injection(Vial("1"))), 2));
    }
    SqlCursor shared(false, context->Shared());
    ASSERT_EQ(shared.Execute("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :action",
                             {{"action", int(AuditorBase::AccountDisabled)}}),
              0);
    ASSERT_EQ(shared.Fetch(), 0);
    // Only the declined case disables the account; the three that chose a password leave no such
    // record.
    EXPECT_EQ(shared.Int(0), 1);
}

// Checks functions that only build text, so it runs once, without a database or a window.
TEST(ReportSignOffTexts, IdListsShowTenIdsALineAndAtMostAHundred)
{
    const auto ids = [](int n) {
        Ids out;
        for (int i = 1; i <= n; ++i)
            out.push_back(quint32(i));
        return out;
    };
    EXPECT_EQ(audit::SignOffDlg::FormatIds(ids(0)), "");
    EXPECT_EQ(audit::SignOffDlg::FormatIds(ids(1)), "\n1");
    // The separator is written before the line break, so the tenth id is followed by a comma and a
    // space at the end of its line.
    EXPECT_EQ(audit::SignOffDlg::FormatIds(ids(11)), "\n1, 2, 3, 4, 5, 6, 7, 8, 9, 10, \n11");
    const QString hundred = audit::SignOffDlg::FormatIds(ids(100)).toQString();
    // Each line begins with a break, the first one included, so 100 ids at ten a line give 10
    // breaks.
    EXPECT_EQ(hundred.count(u'\n'), 10);
    EXPECT_TRUE(hundred.endsWith(QStringLiteral("99, 100")));
    const QString more = audit::SignOffDlg::FormatIds(ids(105)).toQString();
    // Of 105 ids the first 100 are listed as before, and a last line gives the remaining 5 as a
    // number.
    EXPECT_EQ(more, hundred + u'\n' + Resources::format(IDS_RESULT_SIGNOFF_MORE, 5).toQString());
    EXPECT_EQ(ResultSignOff::SignerText("chem", "Chemist"), "Chemist (chem)");
    EXPECT_EQ(ResultSignOff::SignerText("chem", ""), "chem");
    EXPECT_EQ(ResultSignOff::Station("LAB7", ""), "LAB7");
    // The second part follows the station's name between asterisks.
    EXPECT_EQ(ResultSignOff::Station("LAB7", "10.0.0.2"), "LAB7*10.0.0.2*");
}

// Tests written with TEST_P run only once they are instantiated; here the parameter is the
// database backend that GetParam() returns.
KW_MODEL_BACKENDS(ReportSignOffTest);

} // namespace
