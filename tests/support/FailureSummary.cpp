#include "FailureSummary.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace kwtest {

namespace {

// Enough of a message to tell the cause; the full text is in the log above.
constexpr int kLinesKept = 8;

std::string firstLines(const std::string& text)
{
    std::istringstream in(text);
    std::string line, kept;
    for (int n = 0; n < kLinesKept && std::getline(in, line); ++n)
        kept += "    " + line + '\n';
    return kept;
}

class FailureSummary : public testing::EmptyTestEventListener
{
    // The test's name is taken here: asking gtest for the current test while it reports a result
    // would wait on the lock it holds.
    void OnTestStart(const testing::TestInfo& test) override
    {
        m_test = std::string(test.test_suite_name()) + '.' + test.name();
    }

    void OnTestEnd(const testing::TestInfo&) override { m_test = kOutsideATest; }

    void OnTestPartResult(const testing::TestPartResult& result) override
    {
        if (!result.failed())
            return;
        std::ostringstream entry;
        entry << m_test << '\n'
              << "  " << (result.file_name() != nullptr ? result.file_name() : "?") << ':'
              << result.line_number() << '\n'
              << firstLines(result.message());
        m_entries.push_back(entry.str());
    }

    void OnTestProgramEnd(const testing::UnitTest&) override
    {
        if (m_entries.empty())
            return;
        std::cout << "\nWhere the failed tests failed:\n";
        for (const std::string& entry : m_entries)
            std::cout << entry;
        std::cout.flush();
    }

    static constexpr const char* kOutsideATest = "(outside a test)";
    std::string m_test = kOutsideATest;
    std::vector<std::string> m_entries;
};

} // namespace

void addFailureSummary()
{
    testing::UnitTest::GetInstance()->listeners().Append(new FailureSummary);
}

} // namespace kwtest
