/*
 * Runs the resource compiler on small .res files in a scratch folder and checks the C++ it writes
 * and the faults it reports. The fixture keeps one Options object for the whole test: put writes
 * an input and registers it, and each compileResources call works on the inputs registered so far.
 * Repeated calls in one test therefore see the outputs of the earlier ones, which is what the
 * rewrite test needs.
 */
#include "../support/TestEnvironment.h"

#include <ResourceCompiler.h>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using kw::resgen::compileResources;
using kw::resgen::Options;

namespace {

class ResourceCompilerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A folder named after the running test keeps the outputs of one test from being taken for
        // those of another.
        m_dir = fs::path(kwtest::newScratchFolder(QString::fromUtf8(info->name())).toStdString());
        m_options.headerDir = m_dir / "generated" / "resources";
        m_options.sourceDir = m_dir / "tables";
    }

    // Writes or replaces an input file. The path is registered only the first time, so putting the
    // same name again models an edit and not a second input.
    void put(const std::string& name, const std::string& content)
    {
        std::ofstream(m_dir / name, std::ios::trunc) << content;
        const fs::path path = m_dir / name;
        if (std::find(m_options.inputs.begin(), m_options.inputs.end(), path) == m_options.inputs.end()) {
            m_options.inputs.push_back(path);
        }
    }

    std::vector<std::string> writtenNames(const kw::resgen::Result& result)
    {
        std::vector<std::string> names;
        for (const fs::path& p : result.written) {
            names.push_back(p.filename().string());
        }
        // Sorted, so the comparisons do not depend on the order in which the compiler writes its
        // files.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The first error of compiling one file holding text.
    std::string errorFor(const std::string& text)
    {
        // Forgets the inputs of the previous case; bad.res itself is overwritten by put.
        m_options.inputs.clear();
        put("bad.res", text);
        const auto result = compileResources(m_options);
        // The placeholder text lets a case expect success by the same comparison as the failing
        // ones.
        return result.errors.empty() ? std::string("(no error)") : result.errors.front();
    }

    fs::path m_dir;
    Options m_options;
};

} // namespace

TEST_F(ResourceCompilerTest, RewritesOnlyTheFilesWhoseContentChanged)
{
    put("alpha.res", "string 10 IDS_ALPHA \"one\"\n");
    put("beta.res", "string 20 IDS_BETA \"two\"\ncommand 30 ID_BETA_GO \"Go\"\n");
    auto result = compileResources(m_options);
    ASSERT_TRUE(result.ok()) << result.errors.front();
    EXPECT_EQ(writtenNames(result), (std::vector<std::string>{"alpha_ids.h", "alpha_tables.cpp", "beta_ids.h",
                                                              "beta_tables.cpp", "resource_index.cpp"}));
    // Mark the outputs as old: a rewrite would give them a new time.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // The walk also reaches the inputs and folders. Only alpha.res gets a new time from the next
    // put.
    for (const auto& entry : fs::recursive_directory_iterator(m_dir)) {
        fs::last_write_time(entry.path(), old);
    }

    // A changed text changes only its table.
    put("alpha.res", "string 10 IDS_ALPHA \"one, changed\"\n");
    result = compileResources(m_options);
    ASSERT_TRUE(result.ok());
    // The header holds names and numbers but no texts, so code that includes it need not be
    // rebuilt for a changed wording.
    EXPECT_EQ(writtenNames(result), (std::vector<std::string>{"alpha_tables.cpp"}));

    // A new string changes its subsystem's header, and no other.
    put("alpha.res", "string 10 IDS_ALPHA \"one, changed\"\nstring 11 IDS_ALPHA_TOO \"more\"\n");
    result = compileResources(m_options);
    ASSERT_TRUE(result.ok());
    // resource_index.cpp is missing from the list because the set of subsystems is the same as
    // before.
    EXPECT_EQ(writtenNames(result), (std::vector<std::string>{"alpha_ids.h", "alpha_tables.cpp"}));
    EXPECT_EQ(fs::last_write_time(m_options.headerDir / "beta_ids.h"), old);

    // Nothing changed: nothing written.
    EXPECT_TRUE(compileResources(m_options).written.empty());

    // A removed file takes its outputs with it, so code cannot keep using its ids.
    m_options.inputs.pop_back();
    // The input taken off is beta.res: it was registered last, and the later puts of alpha.res
    // added no entry.
    result = compileResources(m_options);
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(fs::exists(m_options.headerDir / "beta_ids.h"));
    EXPECT_FALSE(fs::exists(m_options.sourceDir / "beta_tables.cpp"));
}

TEST_F(ResourceCompilerTest, HeaderTypesEachNameByItsKinds)
{
    // IDR_GAMMA is defined twice with the same number, as a string and as a menu, and its one
    // symbol must carry both kinds. The menu item gives text, number and name together, which
    // defines the command ID_APP_EXIT on the spot.
    put("gamma.res",
        "string 128 IDR_GAMMA \"Gamma\"\n"
        "menu 128 IDR_GAMMA\n  popup \"&File\"\n    item \"E&xit\" 57665 ID_APP_EXIT\n  end\nend\n");
    ASSERT_TRUE(compileResources(m_options).ok());
    std::ifstream in(m_options.headerDir / "gamma_ids.h");
    const std::string header((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(header.find("kw::res::Id<kw::res::kinds::String | kw::res::kinds::Menu> IDR_GAMMA{128u};"),
              std::string::npos)
        << header;
    EXPECT_NE(header.find("kw::res::Id<kw::res::kinds::Command> ID_APP_EXIT{57665u};"), std::string::npos)
        << header;
}

TEST_F(ResourceCompilerTest, FaultsAreReportedWithFileAndLine)
{
    const std::pair<std::string, std::string> cases[] = {
        {"string 1 IDS_A \"a\"\nstring 1 IDS_B \"b\"\n",
         "bad.res:2: string 1 is already defined at bad.res:1"},
        {"string 1 IDS_A \"a\"\nmenu 1 IDS_A\nend\n", "(no error)"}, // one number, two kinds
        {"string 1 IDS_A \"a\"\nstring 2 IDS_A \"b\"\n", "bad.res:2: IDS_A is 2 here but 1 at bad.res:1"},
        {"format 1 IDS_A \"%d%\"\n", "bad.res:1: bad format string"},
        {"menu 1 IDM_A\n  item \"Go\" ID_NOWHERE\nend\n", "bad.res:2: unknown command ID_NOWHERE"},
        {"string 5 IDS_A \"a\"\nmenu 1 IDM_A\n  item \"Go\" IDS_A\nend\n",
         "bad.res:3: IDS_A is not a command"},
        {"menu 1 IDM_A\n  popup \"File\"\nend\n", "bad.res:1: block has no \"end\""},
        {"accelerators 1 IDA_A\n  Ctrl+Å 9 ID_GO\nend\n", "bad.res:2: unknown key"},
        {"accelerators 1 IDA_A\n  Hyper+F1 9 ID_GO\nend\n", "bad.res:2: unknown modifier"},
        {"dialog 1 IDD_A \"A\" size 10 10\n  custom 1000 IDC_GRID\nend\n",
         "bad.res:2: a custom control needs class"},
        {"dialog 1 IDD_A \"A\" size 10 10\n  edit 1000 IDC_A\n  edit 1000 IDC_B\nend\n",
         "bad.res:3: control 1000 appears twice in dialog 1"},
        {"dialog 1 IDD_A \"A\" size 10 10\n  edit 1000 IDC_A rect 1 2 3\nend\n",
         "bad.res:2: expected height"},
        {"toolbar 1 IDT_A bitmap 7 IDB_MISSING\nend\n",
         "bad.res:1: IDB_MISSING is declared as image 7 but no such image"},
        {"image 3 IDB_A \"nowhere.png\"\n", "bad.res:1: cannot read image"},
        {"string 1 IDS_A \"unterminated\n", "bad.res:1: unterminated text"},
        {"string 0 IDS_A \"zero\"\n", "bad.res:1: the id must be a number from 1"},
        {"string 1 1BAD \"a\"\n", "bad.res:1: \"1BAD\" is not a valid name"},
        {"sting 1 IDS_A \"a\"\n", "bad.res:1: unknown resource kind \"sting\""},
        {"string 1 IDS_A \"\xff\"\n", "bad.res:0: the file is not UTF-8"},
        {std::string("string 1 IDS_A \"a\"\nstring 2 IDS_B \"\0\"\n", 38), "bad.res:2: control character 0"},
    };
    for (const auto& [text, expected] : cases) {
        // Only the start is compared, cut to the length of the expected text, so an error may go
        // on with more detail.
        const std::string error = errorFor(text);
        EXPECT_EQ(error.substr(0, expected.size()), expected) << text;
    }
}

TEST_F(ResourceCompilerTest, ANameBelongsToOneFile)
{
    put("one.res", "command 40 ID_SHARED \"Shared\"\n");
    put("two.res", "string 40 ID_SHARED \"Shared\"\nmenu 41 IDM_TWO\n  item \"Shared\" ID_SHARED\nend\n");
    const auto result = compileResources(m_options);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.errors.front(),
              "two.res:1: ID_SHARED is already defined at one.res:1; define it in one file "
              "and use it by name elsewhere");
    // One fault stops all output, even for one.res, which has no fault of its own.
    EXPECT_TRUE(result.written.empty());
}

TEST_F(ResourceCompilerTest, TextsJoinAcrossContinuedLines)
{
    // The backslash at the line end joins the two quoted parts into one text. In the command, the
    // characters \n divide the text into prompt and tooltip.
    put("delta.res", "string 1 IDS_LONG \"The sample set cannot run: \" \\\n  \"choose a system.\"\n"
                     "command 2 ID_GO \"Start the run\\nRun\"\n");
    ASSERT_TRUE(compileResources(m_options).ok());
    std::ifstream in(m_options.sourceDir / "delta_tables.cpp");
    const std::string tables((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(tables.find("\"The sample set cannot run: choose a system.\""), std::string::npos) << tables;
    // The table stores each part with its length: "Start the run" has 13 characters and "Run" has
    // 3, and the divider belongs to neither.
    EXPECT_NE(tables.find("\"Start the run\", 13), std::string_view(\"Run\", 3)"), std::string::npos)
        << tables;
}
