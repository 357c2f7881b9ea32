/*
 * Checks how methods of five kinds are stored, fetched, marked for editing and removed, on each
 * back end. The tests build a filled method, name it, store it under a user and read it back by
 * name or by id, comparing the content as text. A name leads to the current version, while an id
 * keeps leading to the version it was given for. Method calls take no connection as an argument
 * but work on the current one, so the test with two sessions switches it. Refused calls are
 * checked both by their status and by what they leave untouched.
 */
#include "ModelTestDatabase.h"

#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/MethodAudit.h>
#include <model/data/ModelDb.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMeth.h>
#include <model/data/SampleSetMethod.h>

#include <base/data/SqlCursor.h>

#include <functional>

namespace {

const CString kAnna("anna");
const CString kBert("bert");

// Makes an unnamed method whose content depends on the class that Make returns, so callers set the
// name before an ordinary store. A class that matches none of the casts gets only the comment. The
// values differ from field to field so that a mix-up shows when content() compares two methods.
std::unique_ptr<Method> filledMethod(int kind)
{
    std::unique_ptr<Method> method = Method::Make(kind);
    method->SetComment("first comment");
    if (auto* inst = dynamic_cast<InstMeth*>(method.get())) {
        InstSetup pump(13);
        pump.SetName("Pump");
        pump.flows[0] = 1.25;
        InstSetup detector(29);
        detector.SetName("UV");
        detector.channels = {CString("UV 254"), CString("UV 280")};
        detector.parameters = "<uv lambda=\"254\"/>";
        inst->setups.push_back(pump);
        inst->setups.push_back(detector);
        inst->flags = 1;
    } else if (auto* proc = dynamic_cast<ProcMeth*>(method.get())) {
        proc->processingType = 4;
        proc->parameterFormat = 7;
        // The length is given explicitly because the data starts with a zero byte, at which a C
        // string would end: three escaped bytes and the six letters make 9. The zero and 0xFF
        // bytes show whether the data survives as binary and not as text.
        proc->parameters = QByteArray("\x00\x01\xFFparams", 9);
    } else if (auto* set = dynamic_cast<MethSet*>(method.get())) {
        set->instMethName = "Gradient A";
        set->lines = {{CString("UV 254"), CString("Assay")}, {CString("UV 280"), CString("Impurities")}};
    } else if (auto* ssm = dynamic_cast<SampleSetMethod*>(method.get())) {
        SampleSetLine standard(SampleSetLine::kInjectStandards);
        standard.platePosition = "1:A,1";
        standard.injections = 3;
        standard.methSetName = "Assay set";
        standard.injVolume = 10.5f;
        SampleSetLine sample(SampleSetLine::kInjectSamples);
        sample.injections = 2;
        sample.sampleName = "Lot 17";
        ssm->lines = {standard, sample};
        ssm->plateLayouts = {CString("ANSI-48Vial2mLHolder")};
        ssm->dualTower = true;
    }
    return method;
}

// The content a kind keeps, as text, to compare a fetched method with the stored one.
std::string content(const Method& method)
{
    std::string out = std::string(method.GetComment()) + "|";
    if (auto* inst = dynamic_cast<const InstMeth*>(&method)) {
        // For an instrument setup only the first flow and the number of channels enter the text,
        // so a new check on channel names or other flows has to be added here.
        for (const InstSetup& s : inst->setups)
            out += std::to_string(s.GetType()) + std::string(s.GetName()) + std::to_string(s.flows[0]) +
                   std::string(s.parameters) + std::to_string(s.channels.size());
    } else if (auto* proc = dynamic_cast<const ProcMeth*>(&method)) {
        // Hex keeps the zero byte and the other unprintable bytes visible in the comparison and in
        // a failure message.
        out += std::to_string(proc->processingType) + std::to_string(proc->parameterFormat) +
               proc->parameters.toHex().toStdString();
    } else if (auto* set = dynamic_cast<const MethSet*>(&method)) {
        out += std::string(set->instMethName);
        for (const MethSetLine& l : set->lines)
            out += std::string(l.channel) + "=" + std::string(l.procMethName) + ";";
    } else if (auto* ssm = dynamic_cast<const SampleSetMethod*>(&method)) {
        // The fixed indexes need at least one plate layout and two lines, the standard first and
        // the sample second, as filledMethod builds them.
        out += std::to_string(ssm->NumStandardInjections()) + "/" +
               std::to_string(ssm->NumSampleInjections()) + std::to_string(ssm->dualTower) +
               std::string(ssm->plateLayouts.at(0)) + std::string(ssm->lines.at(1).sampleName) +
               std::to_string(ssm->lines.at(0).injVolume);
    }
    return out;
}

class MethodTest : public ModelDbTest
{
};

TEST_P(MethodTest, EveryKindStoresAndFetchesByNameAndId)
{
    const int kinds[] = {Method::kInstrumentMethod, Method::kProcessingMethod, Method::kMethodSet,
                         Method::kSampleSetMethod, Method::kWizardTemplate};
    // All five kinds are stored under the same name, Assay, in one database. Each lookup by name
    // must therefore use the kind as well, and Names must return exactly one entry however many
    // kinds were stored before.
    for (const int kind : kinds) {
        SCOPED_TRACE(kind);
        std::unique_ptr<Method> method = filledMethod(kind);
        method->SetName("Assay");
        ASSERT_EQ(method->Store(kAnna, "new"), 0);
        EXPECT_EQ(method->GetVersion(), 1);

        // The start value -1 shows in the failure message if the fetch returns nothing and sets no
        // status either.
        int status = -1;
        std::unique_ptr<Method> byName = Method::FetchPoly(CString("Assay"), kind, &status);
        ASSERT_TRUE(byName) << status;
        EXPECT_EQ(byName->Kind(), kind);
        // Besides the kind number, the class of the fetched object has to match, since FetchPoly
        // picks the class itself and returns it through the base type.
        EXPECT_EQ(byName->GetRuntimeClass(), method->GetRuntimeClass());
        EXPECT_EQ(byName->GetId(), method->GetId());
        EXPECT_EQ(byName->GetStoredBy(), kAnna);
        EXPECT_EQ(content(*byName), content(*method));

        std::unique_ptr<Method> byId = Method::FetchPoly(method->GetId());
        ASSERT_TRUE(byId);
        EXPECT_EQ(content(*byId), content(*method));
        EXPECT_EQ(Method::TypeFromID(method->GetId()), kind);
        EXPECT_EQ(Method::NameFromID(method->GetId()), CString("Assay"));

        std::vector<CString> names;
        ASSERT_EQ(Method::Names(kind, names), 0);
        EXPECT_EQ(names, std::vector<CString>{CString("Assay")});
    }
    // One name per kind: the kinds do not see each other's methods.
    EXPECT_EQ(Count("METHOD"), 5);
}

TEST_P(MethodTest, StoringTwiceKeepsBothVersionsReadable)
{
    auto first = filledMethod(Method::kMethodSet);
    first->SetName("Gradient");
    ASSERT_EQ(first->Store(kAnna), 0);
    // The id is saved now because the next store gives the same object the id of its new version.
    const quint32 firstId = first->GetId();

    auto* set = static_cast<MethSet*>(first.get());
    set->instMethName = "Gradient B";
    set->SetComment("second comment");
    // The object still holds version 1, the current one, so storing it again is accepted and makes
    // version 2 instead of a name conflict.
    ASSERT_EQ(set->Store(kAnna, "changed the instrument method"), 0);
    EXPECT_NE(set->GetId(), firstId);
    EXPECT_EQ(set->GetVersion(), 2);

    EXPECT_EQ(Method::IdFromName("Gradient", Method::kMethodSet), set->GetId());
    auto old = Method::FetchPoly(firstId);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->GetVersion(), 1);
    EXPECT_EQ(static_cast<MethSet*>(old.get())->instMethName, CString("Gradient A"));
    EXPECT_EQ(old->GetComment(), CString("first comment"));
    auto current = Method::FetchPoly(CString("Gradient"), Method::kMethodSet);
    ASSERT_TRUE(current);
    EXPECT_EQ(static_cast<MethSet*>(current.get())->instMethName, CString("Gradient B"));

    std::vector<CString> names;
    ASSERT_EQ(Method::Names(Method::kMethodSet, names), 0);
    // Two versions are stored, yet the name is listed once.
    EXPECT_EQ(names.size(), 1u);

    // Each store left its audit record, under the method's key.
    SqlCursor cursor;
    ASSERT_EQ(cursor.Execute(QStringLiteral("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :a AND KEY = :k"),
                             {{"a", int(MethodAudit::kStored)},
                              {"k", MethodAudit::RecordKey("Gradient", Method::kMethodSet).toQString()}}),
              0);
    ASSERT_EQ(cursor.Fetch(), 0);
    EXPECT_EQ(cursor.Int(0), 2);
}

// One refused store: the preparation runs only when its turn comes, so the rows it stores itself
// are there before the counts are taken.
struct RefusedStore
{
    const char* what;
    int expected;
    // Prepares the situation and returns the method whose store must be refused.
    std::function<std::unique_ptr<Method>()> prepare;
};

TEST_P(MethodTest, RefusedStoresChangeNothing)
{
    const auto named = [](const char* name) {
        auto m = filledMethod(Method::kProcessingMethod);
        m->SetName(name);
        return m;
    };
    // The long name is 26 letters and 5 digits, 31 characters. Names starting with an exclamation
    // mark give two different results: METHOD_NAME_RESERVED for the run and purge names,
    // METHOD_NAME_INVALID for another such name.
    const std::vector<RefusedStore> cases = {
        {"empty name", METHOD_NAME_INVALID, [&] { return named(""); }},
        {"leading blank", METHOD_NAME_INVALID, [&] { return named(" Assay"); }},
        {"trailing blank", METHOD_NAME_INVALID, [&] { return named("Assay "); }},
        {"31 characters", METHOD_NAME_INVALID, [&] { return named("abcdefghijklmnopqrstuvwxyz01234"); }},
        {"control character", METHOD_NAME_INVALID, [&] { return named("As\tsay"); }},
        {"reserved prefix", METHOD_NAME_INVALID, [&] { return named("!Mine"); }},
        {"reserved run name", METHOD_NAME_RESERVED, [&] { return named("!Drummelin"); }},
        {"reserved purge name", METHOD_NAME_RESERVED, [&] { return named("!ZelPurgeWiz"); }},
        {"no user", METHOD_NO_USER,
         [&] {
             // The method itself is acceptable; the refusal comes from the empty user that the
             // loop passes for this case.
             auto m = named("Assay");
             return m;
         }},
        {"new method over a name in use", METHOD_EXISTS,
         [&] {
             EXPECT_EQ(named("Taken")->Store(kAnna), 0);
             // This is a new object that was never fetched or stored, so its store counts as a
             // second method of that name and not as the next version of the first.
             return named("Taken");
         }},
        {"stale version", METHOD_STALE_VERSION,
         [&] {
             EXPECT_EQ(named("Shared")->Store(kAnna), 0);
             // Both copies are read at version 1. Storing one makes version 2, which leaves the
             // returned copy based on a version that is no longer current.
             auto mine = Method::FetchPoly(CString("Shared"), Method::kProcessingMethod);
             auto theirs = Method::FetchPoly(CString("Shared"), Method::kProcessingMethod);
             EXPECT_EQ(theirs->Store(kAnna), 0);
             return mine;
         }},
        {"edit mark held by another user", METHOD_LOCKED,
         [&] {
             auto held = named("Held");
             EXPECT_EQ(held->Store(kAnna), 0);
             // The marked object is destroyed when the lambda returns, so the mark has to outlast
             // it for the store to be refused.
             EXPECT_EQ(held->MarkForEdit(kAnna), Method::kMarked);
             return Method::FetchPoly(CString("Held"), Method::kProcessingMethod);
         }},
    };
    for (const RefusedStore& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Method> method = c.prepare();
        ASSERT_TRUE(method);
        // Counted after the preparation, because some cases store methods and write audit records
        // of their own there.
        const qint64 methods = Count("METHOD"), audits = Count("AUDITTRAIL");
        const quint32 id = method->GetId();
        // Bert does the storing, so in the last case the mark held by Anna belongs to another
        // user.
        const CString user = c.expected == METHOD_NO_USER ? CString() : kBert;
        EXPECT_EQ(method->Store(user), c.expected);
        EXPECT_EQ(Count("METHOD"), methods);
        EXPECT_EQ(Count("AUDITTRAIL"), audits);
        EXPECT_EQ(method->GetId(), id);
        // A transaction left open by a refusal would take in the work of the following cases.
        EXPECT_FALSE(m_connection->InTransaction());
    }
}

TEST_P(MethodTest, EditMarkOfOneUserBlocksAnotherUntilReleased)
{
    auto method = filledMethod(Method::kInstrumentMethod);
    method->SetName("Gradient");
    ASSERT_EQ(method->Store(kAnna), 0);

    // Two separate objects stand for the copies that two users have open, both at version 1.
    auto annas = Method::FetchPoly(CString("Gradient"), Method::kInstrumentMethod);
    auto berts = Method::FetchPoly(CString("Gradient"), Method::kInstrumentMethod);
    ASSERT_EQ(annas->MarkForEdit(kAnna), Method::kMarked);
    EXPECT_EQ(annas->GetEditState(), Method::kMarkedByMe);
    EXPECT_EQ(annas->MarkForEdit(kAnna), Method::kMarked); // taking it again is harmless
    // Bert's copy was fetched before the mark was taken, so the answer cannot come from what was
    // read at that time.
    EXPECT_TRUE(berts->IsMarkedForEditBy(kAnna));

    EXPECT_EQ(berts->MarkForEdit(kBert), Method::kHeldByOther);
    EXPECT_EQ(berts->GetEditHolder(), kAnna);
    // His copy is still the current version here, so the mark alone is the reason for the refusal.
    // It stops removal as well as storing.
    EXPECT_EQ(berts->Store(kBert), METHOD_LOCKED);
    EXPECT_EQ(Method::Remove(berts->GetId(), Method::kInstrumentMethod, kBert), METHOD_LOCKED);

    // The holder stores under her mark; it stays hers until she releases it.
    ASSERT_EQ(annas->Store(kAnna), 0);
    ASSERT_EQ(annas->UnMarkForEdit(1), 0);
    EXPECT_FALSE(annas->IsMarkedForEditBy(kAnna));

    // Fetched again because Anna's store made version 2 and Bert's first copy is still at version
    // 1. His store then makes version 3.
    auto fresh = Method::FetchPoly(CString("Gradient"), Method::kInstrumentMethod);
    ASSERT_EQ(fresh->MarkForEdit(kBert), Method::kMarked);
    EXPECT_EQ(fresh->Store(kBert), 0);
    EXPECT_EQ(fresh->GetVersion(), 3);
}

TEST_P(MethodTest, ReservedNamesTakeANewVersionOnEveryRun)
{
    auto first = filledMethod(Method::kSampleSetMethod);
    // StoreReserved takes the name as an argument, so the name set here plays no part; the purge
    // method at the end, never named, comes out with the reserved name.
    first->SetName("Anything");
    ASSERT_EQ(first->StoreReserved(Method::kRunName, kAnna), 0);
    // A new object, not one fetched from the first run, still becomes version 2, where an ordinary
    // store over a name in use gives METHOD_EXISTS.
    auto second = filledMethod(Method::kSampleSetMethod);
    ASSERT_EQ(second->StoreReserved(Method::kRunName, kBert), 0);
    EXPECT_EQ(second->GetVersion(), 2);
    EXPECT_EQ(Method::GetCurrentId(Method::kRunName, Method::kSampleSetMethod), second->GetId());
    // The first run's method is still there for the sample set that refers to it.
    EXPECT_TRUE(Method::FetchPoly(first->GetId()));
    EXPECT_EQ(second->StoreReserved("NotReserved", kBert), METHOD_NAME_INVALID);
    auto purge = filledMethod(Method::kSampleSetMethod);
    EXPECT_EQ(purge->StoreReserved(Method::kPurgeName, kBert), 0);
    EXPECT_EQ(purge->GetName(), CString("!ZelPurgeWiz"));
}

TEST_P(MethodTest, RemovedMethodsLeaveTheListButStayReadable)
{
    auto method = filledMethod(Method::kProcessingMethod);
    method->SetName("Old");
    ASSERT_EQ(method->Store(kAnna), 0);
    // The second store brings the count to version 2, which is why the name's reuse below must
    // yield 3.
    ASSERT_EQ(method->Store(kAnna), 0);
    // The id is right but the kind is not, and the call must leave the method in place for the
    // next line to remove.
    EXPECT_EQ(Method::Remove(method->GetId(), Method::kMethodSet, kAnna), MODEL_WRONG_KIND);
    ASSERT_EQ(Method::Remove(method->GetId(), Method::kProcessingMethod, kAnna), 0);

    std::vector<CString> names;
    ASSERT_EQ(Method::Names(Method::kProcessingMethod, names), 0);
    EXPECT_TRUE(names.empty());
    // After removal the name finds nothing, while the id still fetches the method, so records that
    // refer to it by id keep working.
    EXPECT_TRUE(Method::IsRemoved(method->GetId()));
    EXPECT_EQ(Method::IdFromName("Old", Method::kProcessingMethod), GetNULL_IDENT());
    EXPECT_TRUE(Method::FetchPoly(method->GetId()));
    int status = 0;
    EXPECT_FALSE(Method::FetchPoly(CString("Old"), Method::kProcessingMethod, &status));
    EXPECT_EQ(status, MODEL_NOT_FOUND);
    EXPECT_EQ(Method::Remove(0x7FFFFFF0u, Method::kProcessingMethod, kAnna), MODEL_NOT_FOUND);

    // The name can be used again; its versions go on counting.
    auto again = filledMethod(Method::kProcessingMethod);
    again->SetName("Old");
    ASSERT_EQ(again->Store(kAnna), 0);
    EXPECT_EQ(again->GetVersion(), 3);
}

TEST_P(MethodTest, AStoreOnAnotherSessionSeesTheNewVersion)
{
    auto method = filledMethod(Method::kMethodSet);
    method->SetName("Shared");
    ASSERT_EQ(method->Store(kAnna), 0);
    auto fetched = Method::FetchPoly(CString("Shared"), Method::kMethodSet);

    // A second workstation stores a newer version.
    std::unique_ptr<SqlConnection> other = OpenAnother();
    // FetchPoly and Store now run on the second connection. The first must be made current again
    // before the second is destroyed, or later calls would use a connection that is gone.
    SqlConnection::SetCurrent(other.get());
    auto theirs = Method::FetchPoly(CString("Shared"), Method::kMethodSet);
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->Store(kBert), 0);
    SqlConnection::SetCurrent(m_connection.get());
    other.reset();

    // The copy was read at version 1 on this session, and the other session has since stored
    // version 2.
    EXPECT_EQ(fetched->Store(kAnna), METHOD_STALE_VERSION);
}

KW_MODEL_BACKENDS(MethodTest);

} // namespace
