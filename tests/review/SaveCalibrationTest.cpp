// Saving the review's calibration on data kestrawn-acqd acquired (two standards and an unknown of the
// mixture on LC1's first UV channel, calibrated and quantitated with method "M"): the standards' results
// are stored under the ids the points name and audited once each, the calibration becomes a new version
// whose audit record carries the typed comment, and the unknown follows it; a point resting on another
// method's result is asked about before anything is written, and Cancel leaves database and marks alone.
#include "AcquiredReviewTest.h"

#include <base/data/AuditorBase.h>
#include <base/data/Password.h>
#include <base/data/SqlCursor.h>
#include <dialogs/MethodNameDlg.h>
#include <dialogs/RvSaveResultDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/InjectionDB.h>
#include <model/data/ProcMethParams.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialAmounts.h>
#include <resources/Resources.h>
#include <resources/calibsaveas_ids.h>
#include <resources/integrate_ids.h>
#include <resources/methoddlg_ids.h>
#include <resources/reviewcal_ids.h>
#include <resources/reviewsave_ids.h>
#include <review/AddProcNameMS.h>
#include <review/ReviewHints.h>
#include <review/RvSaveCalibGLP.h>
#include <review/SaveAsCalibDlg.h>
#include <tests/acquisition/AcquiredSampleSet.h>

namespace reviewtest {
namespace {

constexpr int kStandardType = 2;
// The ACTION value that Audits counts for a stored result.
constexpr int kResultAudit = 131;

// Each modal dialog that a command opens ends up in `answer`, which replies from the members below
// and records what it saw. A test sets the replies before Run and reads the records after it; a
// reply stays in force until the test changes it.
class SaveCalibrationTest : public AcquiredReviewTest
{
protected:
    void SetUp() override
    {
        AcquiredReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Installed before the methods are stored and the data processed, so a dialog opened
        // during the preparation is answered too instead of waiting for a user.
        AfxSetModalHook([this](CWnd& modal) { answer(modal); });
        // The project asks for a comment with every calibration save.
        context->GetProject()->commentMode = 1;
        context->GetProject()->calibrationComment = true;
        // A fatal assertion inside storeMethod only leaves storeMethod; the wrapper ends SetUp as
        // well.
        ASSERT_NO_FATAL_FAILURE(storeMethod("M", true));
        ASSERT_NO_FATAL_FAILURE(storeMethod("N", false));

        std::vector<SampleSetLine> lines;
        // The standards differ in injected volume, 5 and 10. The unknown is added after them, so
        // it is the third injection.
        for (float volume : {5.0f, 10.0f}) {
            SampleSetLine standard = acquired::InjectLine("Mix", 2.5f);
            standard.function = SampleSetLine::kInjectStandards;
            standard.sampleType = kStandardType;
            standard.injVolume = volume;
            lines.push_back(standard);
        }
        lines.push_back(acquired::InjectLine("Mix", 2.5f));
        const quint32 setId = Acquire("LC1", "Calibration", lines);
        Ids injections;
        ASSERT_EQ(SampleSetDB::GetInjIds(setId, injections), 0);
        ASSERT_EQ(injections.size(), 3u);
        // Only the two standards get amounts: A 1.0 and B 2.0 for the first, A 2.0 and B 3.0 for
        // the second. They have to be stored before the calibration below.
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(
                VialAmounts::Store(InjectionDB::GetVialId(injections[i]), {{"A", 1.0 + i}, {"B", 2.0 + i}}),
                0);
        LoadChroms(ChromsOf(setId));
        // Ids are kept rather than entry pointers, so Uv finds the present entry at each call.
        // Entries are taken in list order: 0 and 1 have to be the standards and 2 the unknown,
        // which the check of `kind` below confirms.
        for (int i = 0; i < doc->m_entries.GetSize(); ++i) {
            const ChromDB* chrom = doc->m_entries[i]->m_pChromDB;
            if (chrom != nullptr && chrom->channel == CString(kUv1))
                uv.push_back(chrom->id);
        }
        ASSERT_EQ(uv.size(), 3u);
        doc->OpenProcMethod(false, "M");
        ASSERT_EQ(doc->m_pProcMeth->GetName(), CString("M"));
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            RvData* entry = Uv(i);
            doc->m_pCurrentEntry = entry;
            doc->SelectCalibrationForEntry(false);
            Run(ID_REVIEW_INTEGRATE);
            // Both standards are calibrated before the unknown is quantitated, so the curves
            // already have their points when the unknown is calculated.
            Run(i < 2 ? ID_CALIBRATE : ID_QUANTITATE);
            ASSERT_NE(Uv(i)->m_pResult, nullptr);
            ASSERT_EQ(Uv(i)->m_pResult->kind, i < 2 ? Result::kStandard : Result::kUnknown);
        }
        ASSERT_NE(doc->m_pCalib, nullptr);
        ASSERT_EQ(doc->m_bCalibModified, 1);
        // What the preparation showed and sent is dropped, so the tests count only what their own
        // commands cause.
        messages.clear();
        recorder->seen.clear();
    }

    // The flag decides both whether the method gets its components and which member keeps its id,
    // so a second call with the same flag would replace the id kept by the first. "N" gets none:
    // the tests need it only as another method that a result can belong to.
    void storeMethod(const char* name, bool components)
    {
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        method->SetName(name);
        ProcMethParams params;
        params.intParam.peakWidth = 0.1;
        params.intParam.threshold = 1.0;
        for (const auto& [component, time] : {std::pair<const char*, double>{"A", 1.0}, {"B", 1.6}}) {
            Component c;
            c.name = component;
            c.retentionTime = time;
            c.windowAbsolute = 0.1;
            if (components)
                params.components.push_back(c);
        }
        params.calib.fitType = CalibParams::kLinear;
        params.Encode(*method);
        ASSERT_EQ(method->Store("admin"), 0);
        (components ? methodM : methodN) = method->GetId();
    }

    void answer(CWnd& modal)
    {
        if (auto* comment = dynamic_cast<RvSaveResultDlg*>(&modal)) {
            commentTitles.push_back(comment->GetWindowTextValue());
            // The first OK is given with blanks only. The refusal opens a message box, which comes
            // back into this function before OnOK returns; after that the same dialog gets the
            // real comment.
            if (tryEmptyComment) {
                comment->SetDlgItemText(IDC_SAVE_RESULT_COMMENT, "  ");
                comment->OnOK();
            }
            comment->SetDlgItemText(IDC_SAVE_RESULT_COMMENT, typed);
            comment->OnOK();
            return;
        }
        if (auto* confirm = dynamic_cast<SaveAsCalibDlg*>(&modal)) {
            ++saveAsConfirmations;
            confirm->EndDialog(saveAsAnswer);
            return;
        }
        // An empty `pick` stands for Cancel. The offered name is recorded first, so it is known in
        // both cases.
        if (auto* names = dynamic_cast<MethodNameDlg*>(&modal)) {
            CString offered;
            names->GetDlgItemText(IDC_METHOD_NAME, offered);
            nameDialogOffered.push_back(offered);
            if (pick.IsEmpty()) {
                names->EndDialog(IDCANCEL);
                return;
            }
            names->SetDlgItemText(IDC_METHOD_NAME, pick);
            names->OnOK();
            return;
        }
        if (auto* follow = dynamic_cast<AddProcNameMS*>(&modal)) {
            // Copied while the prompt is open, which lets a test tell the lines changed before the
            // question from those changed after OK.
            linesAtPrompt.push_back(doc->m_pMethSet->lines);
            follow->EndDialog(IDOK);
            return;
        }
        if (auto* warning = dynamic_cast<RvSaveCalibGLP*>(&modal)) {
            warnings.push_back(warning->GetTemplateID());
            warning->EndDialog(warningAnswer);
            return;
        }
        // Whatever matched no branch above is taken for a message box without a check, so a new
        // kind of dialog needs its own branch before this line.
        auto& box = static_cast<CMessageBoxWnd&>(modal);
        messages.push_back(box.GetText());
        box.Answer(messageAnswer);
    }

    // The entry of the i-th injection's first UV channel.
    RvData* Uv(int i) const
    {
        int index = -1;
        // Null when no loaded entry shows the chromatogram.
        return doc->m_entries.FindByChromDBId(uv[i], &index) ? doc->m_entries[index] : nullptr;
    }

    static int Count(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> binds)
    {
        SqlCursor cursor;
        // -1 equals no count a test expects, so a failed statement shows up as a failed comparison
        // rather than as 0 rows.
        if (cursor.Execute(sql, binds) != 0 || cursor.Fetch() != 0)
            return -1;
        return int(cursor.Int(0));
    }
    static int Audits(int action, quint32 resultId)
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :a AND KEY = :k"),
                     {{"a", action}, {"k", QString(AuditorBase::MakeResultRecordKey(resultId).GetString())}});
    }
    // Counts superseded versions too: two saves under one method give 2.
    static int Calibrations() { return Count(QStringLiteral("SELECT COUNT(*) FROM CALIB"), {}); }

    std::vector<quint32> uv;
    quint32 methodM = GetNULL_IDENT();
    quint32 methodN = GetNULL_IDENT();
    CString typed = "Weekly calibration";
    std::vector<CString> commentTitles;
    std::vector<UINT> warnings;
    int warningAnswer = IDOK;
    int saveAsAnswer = IDOK;
    int saveAsConfirmations = 0;
    std::vector<CString> nameDialogOffered;
    std::vector<std::vector<MethSetLine>> linesAtPrompt;
    int messageAnswer = IDOK;
    bool tryEmptyComment = false;
};

TEST_P(SaveCalibrationTest, StoresTheStandardsUnderTheirIdsAndANewVersionTheUnknownFollows)
{
    // Taken before the save and compared after it: the points refer to the results by these ids,
    // so storing must not give out new ones.
    const quint32 standards[] = {Uv(0)->m_pResult->id, Uv(1)->m_pResult->id};
    for (quint32 id : standards) {
        ASSERT_FALSE(ModelDb::IsNull(id)) << "a standard's result is named by its points before it is stored";
        EXPECT_FALSE(Result::FoundInDatabase(id));
    }
    ASSERT_TRUE(Enabled(ID_SAVE_CALIBRATION));
    Run(ID_SAVE_CALIBRATION);

    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.empty()) << messages.front().GetString();
    ASSERT_EQ(commentTitles.size(), 1u) << "one comment for the calibration and its standards";
    EXPECT_TRUE(warnings.empty());
    const Calib& calib = *doc->m_pCalib;
    ASSERT_FALSE(ModelDb::IsNull(calib.id));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Uv(i)->m_pResult->id, standards[i]);
        EXPECT_TRUE(Result::FoundInDatabase(standards[i], methodM));
        EXPECT_EQ(Audits(kResultAudit, standards[i]), 1);
        EXPECT_FALSE(Uv(i)->HasChanges());
    }
    for (const CalCurve& curve : calib.curves)
        for (const CalPoint& point : curve.points)
            EXPECT_FALSE(point.detached) << "every point rests on a result of the method";
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :a AND KEY = :k AND "
                                   "COMMENTS = :c"),
                    {{"a", Calib::kAuditStored},
                     {"k", QStringLiteral("CALIB:%1").arg(calib.id)},
                     {"c", QString(typed.GetString())}}),
              1);
    // The unknown was quantitated before the calibration had been stored, so the save has to write
    // the new ids into the loaded result, for the calibration and for each curve.
    const Result& unknown = *Uv(2)->m_pResult;
    EXPECT_EQ(unknown.calibId, calib.id);
    for (const Peak& peak : unknown.peaks) {
        // A peak may have no curve of its name; such peaks are passed over.
        const CalCurve* curve = doc->m_pCalib->Find(peak.name);
        if (curve != nullptr)
            EXPECT_EQ(peak.curveId, curve->id) << peak.name.GetString();
    }
    EXPECT_EQ(doc->m_bCalibModified, 0);
    EXPECT_EQ(doc->m_pCurve, nullptr);
    // The order counts as well: the curve hint has to come before the calibration hint.
    EXPECT_EQ(recorder->HintsAmong({reviewhint::kCurve.code, reviewhint::kCalibration.code}),
              (std::vector<uint32_t>{reviewhint::kCurve.code, reviewhint::kCalibration.code}));
    EXPECT_FALSE(Enabled(ID_SAVE_CALIBRATION)) << "nothing left to save";

    // A change that no processed entry shows (a point left out, no entry processed with the calibration)
    // is still stored, as a new version.
    const quint32 first = calib.id;
    // Copied now, like the id above, because the next lines change the calibration that `calib`
    // refers to.
    const std::size_t points = calib.curves[0].points.size();
    doc->m_pCalib->curves[0].points.pop_back();
    for (int i = 0; i < doc->m_entries.GetSize(); ++i)
        doc->m_entries[i]->m_nProcessed = 0;
    doc->m_bCalibModified = 1;
    Run(ID_SAVE_CALIBRATION);
    EXPECT_NE(doc->m_pCalib->id, first);
    EXPECT_EQ(doc->m_bCalibModified, 0);
    std::unique_ptr<Calib> version = Calib::FetchPoly(doc->m_pCalib->id);
    ASSERT_TRUE(version);
    EXPECT_EQ(version->curves[0].points.size(), points - 1);
    EXPECT_EQ(Calibrations(), 2);
    // The first version stays in the table and is only marked, which is why the count above is 2
    // and not 1.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CALIB WHERE ID = :id AND SUPERSEDED = 1"),
                    {{"id", ModelDb::Id(first)}}),
              1);
    EXPECT_EQ(Audits(kResultAudit, standards[0]), 1) << "a stored standard is not written or audited again";
}

TEST_P(SaveCalibrationTest, AskedAboutAnotherMethodsResultBeforeWritingAndCancelChangesNothing)
{
    // The first standard's result was stored meanwhile under method "N".
    Result other = *Uv(0)->m_pResult;
    // The copy keeps the id of the loaded result. After Store the database has that id under N,
    // while the open entry still has it under M.
    other.procMethId = methodN;
    other.procMethName = "N";
    ASSERT_EQ(other.Store(), 0);
    const quint32 second = Uv(1)->m_pResult->id;
    // A copy by value, to compare the marks with after Cancel; a reference would show the changed
    // calibration itself.
    const std::vector<CalCurve> curves = doc->m_pCalib->curves;
    warningAnswer = IDCANCEL;

    Run(ID_SAVE_CALIBRATION);

    ASSERT_EQ(warnings.size(), 1u);
    // This question is a dialog of its own and not a message box, so it is told by its template
    // id.
    EXPECT_EQ(warnings[0], UINT(IDD_SAVE_CALIB_OTHER_METHODS));
    EXPECT_EQ(Calibrations(), 0);
    EXPECT_FALSE(Result::FoundInDatabase(second)) << "nothing is written before the question";
    EXPECT_EQ(Audits(kResultAudit, second), 0);
    EXPECT_EQ(doc->m_bCalibModified, 1);
    EXPECT_TRUE(Uv(1)->HasChanges());
    ASSERT_EQ(doc->m_pCalib->curves.size(), curves.size());
    for (std::size_t c = 0; c < curves.size(); ++c)
        for (std::size_t p = 0; p < curves[c].points.size(); ++p)
            EXPECT_EQ(doc->m_pCalib->curves[c].points[p].detached, curves[c].points[p].detached);

    // OK stores the calibration with that point detached.
    warningAnswer = IDOK;
    // Cleared so that the size below counts the second attempt alone.
    warnings.clear();
    Run(ID_SAVE_CALIBRATION);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(Calibrations(), 1);
    EXPECT_TRUE(Result::FoundInDatabase(second, methodM));
    // The curves of A and B each have one point from the first standard, so one result stored
    // under N accounts for 2 detached points. The second standard's points stay attached.
    int detached = 0;
    for (const CalCurve& curve : doc->m_pCalib->curves)
        for (const CalPoint& point : curve.points)
            detached += point.detached ? 1 : 0;
    EXPECT_EQ(detached, 2) << "the point of each curve that rests on N's result";
}

TEST_P(SaveCalibrationTest, AskedAboutAPointWhoseResultIsNowhereAndACommentIsRequired)
{
    // A point whose result was neither stored nor is loaded any more.
    constexpr quint32 kLostResult = 987654;
    CalPoint& lost = doc->m_pCalib->curves[0].points[0];
    // Kept because the point loses this id in the next line, and the checks below still ask
    // whether the standard was stored.
    const quint32 standard = lost.resultId;
    lost.resultId = kLostResult;
    // Without the chromatogram id the point does not lead to a loaded entry by that way either.
    lost.chromId = GetNULL_IDENT();
    tryEmptyComment = true;
    // This answers both boxes. For the refused comment it only closes the message; for the
    // question about the point it ends the save.
    messageAnswer = IDCANCEL;

    Run(ID_SAVE_CALIBRATION);
    // The order shows the course of the save: the comment is settled first, then the point is
    // asked about.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], Resources::string(IDS_SAVE_COMMENT_REQUIRED)) << "blanks are no comment";
    EXPECT_EQ(messages[1], Resources::format(IDS_SAVE_ORPHAN_POINT, int(kLostResult)) +
                               Resources::string(IDS_SAVE_ORPHAN_POINT_QUESTION));
    EXPECT_EQ(Calibrations(), 0);
    EXPECT_FALSE(Result::FoundInDatabase(standard)) << "Cancel comes before any write";
    EXPECT_FALSE(doc->m_pCalib->curves[0].points[0].detached);

    messages.clear();
    tryEmptyComment = false;
    messageAnswer = IDOK;
    Run(ID_SAVE_CALIBRATION);
    // Only the question about the point is left, as the comment is now accepted at once. After OK
    // the warning about unstored results follows as a dialog.
    ASSERT_EQ(messages.size(), 1u);
    ASSERT_EQ(warnings.size(), 1u) << "the point rests on no stored result";
    EXPECT_EQ(warnings[0], UINT(IDD_SAVE_CALIB_UNSTORED_RESULTS));
    EXPECT_EQ(Calibrations(), 1);
    EXPECT_TRUE(doc->m_pCalib->curves[0].points[0].detached);
    // Only the point in curves[0] was altered. The same standard's point in the other curve keeps
    // its id, so its result still has to be stored.
    EXPECT_TRUE(Result::FoundInDatabase(standard)) << "the standard's other points still name it";
}

TEST_P(SaveCalibrationTest, SavedAsANewMethodTheFormerKeepsItsCalibrationAndTheResultsTheirs)
{
    Run(ID_SAVE_CALIBRATION);
    const quint32 stored = doc->m_pCalib->id;
    ASSERT_FALSE(ModelDb::IsNull(stored));
    const Result& unknown = *Uv(2)->m_pResult;
    ASSERT_EQ(unknown.calibId, stored);
    commentTitles.clear();
    // Marked as changed by hand, since the save above cleared the flag. It must survive both
    // cancelled attempts below.
    doc->m_bCalibModified = 1;
    ASSERT_TRUE(Enabled(ID_SAVE_CALIBRATION_AS));

    // Cancel in the confirmation, then in the method's name dialog: nothing changes.
    saveAsAnswer = IDCANCEL;
    Run(ID_SAVE_CALIBRATION_AS);
    // The confirmation comes first: Cancel there has to end the command before a name or a comment
    // is asked for.
    EXPECT_EQ(saveAsConfirmations, 1);
    EXPECT_TRUE(nameDialogOffered.empty());
    EXPECT_TRUE(commentTitles.empty());
    saveAsAnswer = IDOK;
    pick.Empty();
    Run(ID_SAVE_CALIBRATION_AS);
    ASSERT_EQ(nameDialogOffered.size(), 1u);
    EXPECT_EQ(nameDialogOffered[0], CString()) << "a new name is asked for";
    EXPECT_EQ(doc->m_pProcMeth->GetName(), CString("M"));
    EXPECT_EQ(doc->m_pProcMeth->GetId(), methodM);
    EXPECT_EQ(Calibrations(), 1);
    EXPECT_EQ(doc->m_pCalib->id, stored);
    EXPECT_EQ(doc->m_bCalibModified, 1);

    // Cleared so that the checks below see only the attempt that goes through.
    commentTitles.clear();
    recorder->seen.clear();
    pick = "M new";
    Run(ID_SAVE_CALIBRATION_AS);
    ASSERT_EQ(commentTitles.size(), 1u);
    const quint32 newMethod = Method::IdFromName("M new", Method::kProcessingMethod);
    ASSERT_FALSE(ModelDb::IsNull(newMethod));
    EXPECT_EQ(Method::IdFromName("M", Method::kProcessingMethod), methodM) << "the former method stays";
    EXPECT_EQ(doc->m_pProcMeth->GetId(), newMethod);
    const Calib& calib = *doc->m_pCalib;
    EXPECT_NE(calib.id, stored);
    EXPECT_EQ(calib.procMethId, newMethod);
    EXPECT_EQ(Calibrations(), 2);
    // Unlike a second save under the same method, which marks the earlier version superseded,
    // saving under a new method leaves the stored row at 0.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CALIB WHERE ID = :id AND SUPERSEDED = 0 AND "
                                   "PROCMETH_ID = :m"),
                    {{"id", ModelDb::Id(stored)}, {"m", ModelDb::Id(methodM)}}),
              1)
        << "the former method keeps its stored calibration";
    for (const CalCurve& curve : calib.curves)
        for (const CalPoint& point : curve.points)
            EXPECT_TRUE(point.detached) << "every point's result is stored for the former method";
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :a AND KEY = :k AND "
                                   "COMMENTS = :c"),
                    {{"a", Calib::kAuditStored},
                     {"k", QStringLiteral("CALIB:%1").arg(calib.id)},
                     {"c", QString(typed.GetString())}}),
              1)
        << "the comment reaches the audit record";
    // `unknown` refers to the loaded result itself, so this would show a save that moved it to the
    // new calibration, as the plain save does.
    EXPECT_EQ(unknown.calibId, stored) << "the loaded results keep their calibration";
    EXPECT_EQ(doc->m_bCalibModified, 0);
    EXPECT_EQ(doc->m_pCurve, nullptr);
    // The method hint comes first here, ahead of the two that the plain save sends.
    EXPECT_EQ(recorder->HintsAmong({reviewhint::kProcessingMethod.code, reviewhint::kCurve.code,
                                    reviewhint::kCalibration.code}),
              (std::vector<uint32_t>{reviewhint::kProcessingMethod.code, reviewhint::kCurve.code,
                                     reviewhint::kCalibration.code}));
    std::unique_ptr<Method> former = Method::FetchPoly(CString("M"), Method::kProcessingMethod);
    ASSERT_TRUE(former);
    EXPECT_FALSE(former->IsMarkedForEditBy("admin")) << "the user goes on with the new method";
    EXPECT_TRUE(warnings.empty());
}

TEST_P(SaveCalibrationTest, WithoutTheRightToStoreMethodsTheCalibrationIsNotSavedAs)
{
    // The chemist may store calibrations and results but not processing methods.
    {
        SqlCursor cursor(false, context->Shared());
        for (int privilege : {34, 103})
            ASSERT_EQ(
                cursor.Execute(QStringLiteral("INSERT INTO USERTYPEPRIVS (USERTYPE_ID, PRIV) SELECT ID, :p "
                                              "FROM USERTYPES WHERE NAME = 'Chemist'"),
                               {{"p", privilege}}),
                0);
        // Committed before the log-on, so that the rights are in the database when the chemist's
        // session begins. The block also ends the cursor before the user changes.
        ASSERT_EQ(context->Shared()->Commit(), 0);
    }
    const Password password(testdb::kChemistPassword);
    ASSERT_EQ(context->LogOn("", "DEMO", "chem", &password), 0);
    // The test means something only while this right is missing, so it is checked first.
    ASSERT_FALSE(context->UserHasPrivilege(40));
    // A name is at hand, so a command that got through would store a method under it and the
    // lookup below would find it.
    pick = "M chem";
    EXPECT_FALSE(Enabled(ID_SAVE_CALIBRATION_AS));
    // Run although the item is disabled: the command itself has to refuse, before even the
    // confirmation opens.
    Run(ID_SAVE_CALIBRATION_AS);
    EXPECT_EQ(saveAsConfirmations, 0);
    EXPECT_TRUE(ModelDb::IsNull(Method::IdFromName("M chem", Method::kProcessingMethod)));
    EXPECT_EQ(Calibrations(), 0);
    EXPECT_EQ(doc->m_bCalibModified, 1);
}

TEST_P(SaveCalibrationTest, MethodSavedAsWithItsCalibrationsCopiedTheEntryAndTheSetFollow)
{
    Run(ID_SAVE_CALIBRATION);
    const quint32 stored = doc->m_pCalib->id;
    ASSERT_FALSE(ModelDb::IsNull(stored));
    ASSERT_NE(doc->m_pMethSet, nullptr);
    // Both channels start with M, but only the first is the channel of the entry made current
    // below. That lets the test tell the line changed at once from the one that waits for the
    // prompt.
    doc->m_pMethSet->lines = {{kUv1, "M"}, {kUv2, "M"}};
    doc->m_bMethSetModified = 0;
    MakeCurrent(Uv(2));
    ASSERT_EQ(doc->m_pProcMeth->GetName(), CString("M"));
    doc->m_pModFlags->SetModified(1); // an integration event changed
    messages.clear();
    messageAnswer = IDYES; // copy the calibrations
    pick = "M1b";
    Run(ID_SAVE_PROC_METHOD_AS);

    const quint32 newId = Method::IdFromName("M1b", Method::kProcessingMethod);
    ASSERT_FALSE(ModelDb::IsNull(newId));
    EXPECT_NE(newId, methodM);
    EXPECT_EQ(messages.size(), 1u) << "the copy question only";
    // Each method ends with one calibration in force: the copy under the new id and the original
    // under methodM.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CALIB WHERE PROCMETH_ID = :m AND SUPERSEDED = 0"),
                    {{"m", ModelDb::Id(newId)}}),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CALIB WHERE ID = :id AND PROCMETH_ID = :m AND "
                                   "SUPERSEDED = 0"),
                    {{"id", ModelDb::Id(stored)}, {"m", ModelDb::Id(methodM)}}),
              1)
        << "the original stays the former method's";
    ASSERT_NE(doc->m_pCalib, nullptr);
    EXPECT_NE(doc->m_pCalib->id, stored);
    EXPECT_EQ(doc->m_pCalib->procMethId, newId);

    // Saving the method this way takes the current entry along: name, method id and calibration id
    // all move, in contrast to saving the calibration as a new method.
    const Result& unknown = *Uv(2)->m_pResult;
    EXPECT_EQ(unknown.procMethName, CString("M1b"));
    EXPECT_EQ(unknown.procMethId, newId);
    EXPECT_EQ(unknown.calibId, doc->m_pCalib->id);

    ASSERT_EQ(linesAtPrompt.size(), 1u);
    // While the prompt is open only the current entry's channel has the new name, M1b beside M.
    // After OK the other line follows and both read M1b.
    EXPECT_EQ(linesAtPrompt[0], (std::vector<MethSetLine>{{kUv1, "M1b"}, {kUv2, "M"}}));
    EXPECT_EQ(doc->m_pMethSet->lines, (std::vector<MethSetLine>{{kUv1, "M1b"}, {kUv2, "M1b"}}));
    EXPECT_EQ(doc->m_bMethSetModified, 1);
    std::unique_ptr<Method> former = Method::FetchPoly(CString("M"), Method::kProcessingMethod);
    ASSERT_TRUE(former);
    EXPECT_FALSE(former->IsMarkedForEditBy("admin"));
    EXPECT_TRUE(doc->m_pProcMeth->IsMarkedForEditBy("admin"));

    // The dialog for the method set's name is answered from the same `pick`.
    pick = "Set 1";
    recorder->seen.clear();
    Run(ID_SAVE_METHOD_SET);
    EXPECT_FALSE(ModelDb::IsNull(Method::IdFromName("Set 1", Method::kMethodSet)));
    EXPECT_EQ(doc->m_bMethSetModified, 0);
    EXPECT_EQ(recorder->HintsAmong({reviewhint::kMethodSetSaved.code}),
              std::vector<uint32_t>{reviewhint::kMethodSetSaved.code});
}

TEST_P(SaveCalibrationTest, ACalibrationTheDatabaseRefusesIsReportedAndNothingOfTheSaveIsKept)
{
    const quint32 standard = Uv(0)->m_pResult->id;
    {
        SqlCursor cursor(true);
        // Without its point table the calibration cannot be written completely, so the save fails
        // within the database work and not at a question beforehand.
        ASSERT_EQ(cursor.Execute(QStringLiteral("ALTER TABLE CALPOINT RENAME TO CALPOINT_AWAY")), 0);
        Run(ID_SAVE_CALIBRATION);
        // Renamed back before the checks, because the second save below needs the table.
        ASSERT_EQ(cursor.Execute(QStringLiteral("ALTER TABLE CALPOINT_AWAY RENAME TO CALPOINT")), 0);
    }
    ASSERT_EQ(messages.size(), 1u);
    // A result of 0 means that the message begins with this text. Only the first 30 characters are
    // compared, as the real message has a reason filled in where the expected one has an empty
    // string.
    EXPECT_EQ(messages[0].Find(Resources::format(IDS_CALIBRATION_NOT_STORED, CString()).Left(30)), 0)
        << messages[0].GetString();
    EXPECT_EQ(Calibrations(), 0);
    EXPECT_FALSE(Result::FoundInDatabase(standard)) << "the standards' results go with the calibration";
    EXPECT_EQ(Audits(kResultAudit, standard), 0);
    EXPECT_EQ(doc->m_bCalibModified, 1);
    EXPECT_TRUE(Uv(0)->HasChanges());
    // The id has to stay null after the failure; an id left behind would name a calibration that
    // is not in the table.
    EXPECT_TRUE(ModelDb::IsNull(doc->m_pCalib->id));

    // Nothing stands in the way of the next save.
    messages.clear();
    Run(ID_SAVE_CALIBRATION);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Calibrations(), 1);
    EXPECT_TRUE(Result::FoundInDatabase(standard, methodM));
}

TEST_P(SaveCalibrationTest, AChangedMethodIsStoredFirstAndTheCalibrationAndStandardsAreItsNewVersions)
{
    doc->m_pModFlags->SetModified(1); // an integration event changed
    Run(ID_SAVE_CALIBRATION);

    EXPECT_TRUE(messages.empty()) << messages.front().GetString();
    // The name now leads to the new version, while methodM still holds the id stored in SetUp.
    const quint32 version = Method::IdFromName("M", Method::kProcessingMethod);
    ASSERT_NE(version, methodM) << "the method is stored first, as a new version of its name";
    EXPECT_FALSE(doc->m_pModFlags->Modified());
    // The calibration and the results carry the method's id, which is why the method has to be
    // stored before them. All three checks expect the new id, although the standards were
    // processed under methodM.
    EXPECT_EQ(doc->m_pCalib->procMethId, version);
    EXPECT_EQ(Calibrations(), 1);
    EXPECT_TRUE(Result::FoundInDatabase(Uv(0)->m_pResult->id, version));
    EXPECT_TRUE(Result::FoundInDatabase(Uv(1)->m_pResult->id, version));
    EXPECT_EQ(doc->m_bCalibModified, 0);
}

} // namespace

// The TEST_P bodies above run only through an instantiation, which this gives for the model's back
// ends.
KW_MODEL_BACKENDS(SaveCalibrationTest);

} // namespace reviewtest
