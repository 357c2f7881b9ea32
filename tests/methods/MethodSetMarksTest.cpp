// The method editor marks the methods of the set it shows for its user; a second user sees them held and
// cannot store them, and the marks move with the set and the methods the editor shows.
#include <base/data/SqlCursor.h>
#include <methods/MethodSetMarks.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMeth.h>
#include <tests/model-data/ModelTestDatabase.h>

namespace {

const CString kAnna("anna");
const CString kBert("bert");
const CString kUntitled("Untitled");

class MethodSetMarksTest : public ModelDbTest
{
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        store(Method::kInstrumentMethod, "IM");
        store(Method::kProcessingMethod, "P1");
        store(Method::kProcessingMethod, "P2");
    }

    static void store(int kind, const char* name)
    {
        std::unique_ptr<Method> method = Method::Make(kind);
        method->SetName(name);
        ASSERT_EQ(method->Store(kAnna), 0) << name;
    }

    static MethSet set(const char* name, std::vector<MethSetLine> lines)
    {
        MethSet set;
        set.SetName(name);
        set.instMethName = "IM";
        set.lines = std::move(lines);
        return set;
    }

    // The marks in the database, as "name/kind=user" texts, sorted.
    static std::vector<std::string> marks()
    {
        SqlCursor cursor;
        EXPECT_EQ(
            cursor.Execute(QStringLiteral("SELECT NAME, TYPE, USR FROM METHODLOCK ORDER BY NAME, TYPE")), 0);
        std::vector<std::string> out;
        while (cursor.Fetch() == 0) {
            out.push_back(cursor.Value(0).toString().toStdString() + "/" +
                          cursor.Value(1).toString().toStdString() + "=" +
                          cursor.Value(2).toString().toStdString());
        }
        return out;
    }
};

TEST_P(MethodSetMarksTest, AnotherUserSeesTheSetsMethodsHeldAndCannotStoreThem)
{
    const MethSet ms = set("MS", {{CString("ch1"), CString("P1")}, {CString("ch2"), CString("P1")}});
    MethodSetMarks annas(kUntitled);
    EXPECT_EQ(annas.Lock(ms, kAnna), CString());
    EXPECT_EQ(marks(), (std::vector<std::string>{"IM/1=anna", "MS/4=anna", "P1/2=anna"}));

    MethodSetMarks berts(kUntitled);
    EXPECT_EQ(berts.Lock(ms, kBert), CString("IM (anna)\nP1 (anna)\nMS (anna)"));
    EXPECT_EQ(berts.HolderOf("P1", Method::kProcessingMethod), kAnna);
    EXPECT_EQ(annas.HolderOf("P1", Method::kProcessingMethod), CString()) << "anna may store it";
    std::unique_ptr<Method> p1 = Method::FetchPoly(CString("P1"), Method::kProcessingMethod);
    ASSERT_TRUE(p1);
    EXPECT_EQ(p1->Store(kBert), METHOD_LOCKED);

    // Bert leaving the set releases nothing of anna's; anna leaving it releases all three.
    berts.Unlock(ms, kBert);
    EXPECT_EQ(marks().size(), 3u);
    EXPECT_EQ(berts.HolderOf("P1", Method::kProcessingMethod), CString());
    annas.Unlock(ms, kAnna);
    EXPECT_TRUE(marks().empty());
    EXPECT_EQ(berts.Lock(ms, kBert), CString());
}

TEST_P(MethodSetMarksTest, UntitledMethodsAreNeverMarked)
{
    MethSet unnamed = set("", {{CString("ch1"), kUntitled}, {CString("ch2"), CString("P2")}});
    unnamed.defaultProcMethName = kUntitled;
    MethodSetMarks annas(kUntitled);
    EXPECT_EQ(annas.Lock(unnamed, kAnna), CString());
    EXPECT_EQ(marks(), (std::vector<std::string>{"IM/1=anna", "P2/2=anna"}));
}

TEST_P(MethodSetMarksTest, MarksMoveToTheNextMethodOnlyOnceItsMarkIsAsked)
{
    MethodSetMarks annas(kUntitled);
    ASSERT_EQ(annas.Replace(CString(), "P1", Method::kProcessingMethod, kAnna), Method::kMarked);
    EXPECT_EQ(marks(), (std::vector<std::string>{"P1/2=anna"}));

    // P2 is bert's: anna's editor shows it read-only and lets P1 go.
    ASSERT_EQ(Method::MarkForEdit("P2", Method::kProcessingMethod, kBert), Method::kMarked);
    EXPECT_EQ(annas.Replace("P1", "P2", Method::kProcessingMethod, kAnna), Method::kHeldByOther);
    EXPECT_EQ(annas.HolderOf("P2", Method::kProcessingMethod), kBert);
    EXPECT_EQ(marks(), (std::vector<std::string>{"P2/2=bert"}));

    // Showing the same method again keeps its mark; leaving for an untitled one releases it.
    ASSERT_EQ(annas.Replace("P2", "P1", Method::kProcessingMethod, kAnna), Method::kMarked);
    EXPECT_EQ(annas.Replace("P1", "P1", Method::kProcessingMethod, kAnna), Method::kMarked);
    EXPECT_EQ(marks(), (std::vector<std::string>{"P1/2=anna", "P2/2=bert"}));
    EXPECT_EQ(annas.Replace("P1", kUntitled, Method::kProcessingMethod, kAnna), Method::kMarked);
    EXPECT_EQ(marks(), (std::vector<std::string>{"P2/2=bert"}));

    // Without a user nothing can be marked, and the method shown keeps its mark.
    ASSERT_EQ(annas.Replace(CString(), "P1", Method::kProcessingMethod, kAnna), Method::kMarked);
    EXPECT_EQ(annas.Replace("P1", "P9", Method::kProcessingMethod, CString()), Method::kMarkRefused);
    EXPECT_EQ(marks(), (std::vector<std::string>{"P1/2=anna", "P2/2=bert"}));
}

TEST_P(MethodSetMarksTest, ASetReplacingAnotherKeepsTheMethodsBothName)
{
    const MethSet first = set("MS", {{CString("ch1"), CString("P1")}, {CString("ch2"), CString("P2")}});
    const MethSet second = set("MS2", {{CString("ch1"), CString("P1")}});
    MethodSetMarks annas(kUntitled);
    ASSERT_EQ(annas.Relock(nullptr, first, kAnna), CString());
    ASSERT_EQ(annas.Relock(&first, second, kAnna), CString());
    EXPECT_EQ(marks(), (std::vector<std::string>{"IM/1=anna", "MS2/4=anna", "P1/2=anna"}));
}

KW_MODEL_BACKENDS(MethodSetMarksTest);

} // namespace
