// Files on disk: text in older encodings read as UTF-8, causes of failures, and writes that replace
// their target only when they are complete.
#include <QFile>
#include <framework/core/CFile.h>
#include <framework/core/CStdioFile.h>
#include <framework/core/Exceptions.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <tests/support/TestEnvironment.h>
#include <vector>

namespace {

class FileTest : public ::testing::Test
{
protected:
    std::string path(const char* name) const
    {
        return (folder + u'/' + QString::fromUtf8(name)).toStdString();
    }

    // Returns void because ASSERT_TRUE leaves the function with a plain return. A failed open
    // therefore ends this helper but not the test that called it.
    void writeBytes(const std::string& file, const QByteArray& bytes) const
    {
        QFile f(QString::fromStdString(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The marker text keeps a file that cannot be opened apart from an empty one, so a comparison
    // fails with a readable value.
    QByteArray readBytes(const std::string& file) const
    {
        QFile f(QString::fromStdString(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Reads through CStdioFile in text mode, the conversion under test. ReadString returns false
    // once no line is left, so a final line without a line break is still collected.
    std::vector<std::string> lines(const std::string& file) const
    {
        CStdioFile in(file.c_str(), CFile::modeRead | CFile::typeText);
        std::vector<std::string> out;
        CString line;
        while (in.ReadString(line)) {
            out.push_back(line.str());
        }
        return out;
    }

    // Initialised when the fixture is constructed. GoogleTest builds a new fixture for each test
    // and already knows the running test by then, so the folder can carry its name.
    QString folder = kwtest::newScratchFolder(
        QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

// Writes the byte-order mark FF FE and then each UTF-16 unit with its low byte first: µ, U+00B5,
// becomes B5 00.
QByteArray utf16le(const char* utf8)
{
    const QString text = QString::fromUtf8(utf8);
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF)).append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace

TEST_F(FileTest, TextLinesComeBackAsUtf8WhateverTheFileHolds)
{
    // The literals are split before "C" because a hex escape takes in every hex digit that
    // follows; \xB0C would be read as one escape.
    const std::vector<std::string> expected{"Volume 5 \xC2\xB5l",
                                            "Oven 40 \xC2\xB0"
                                            "C",
                                            "end"};
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"windows-1252", QByteArray("Volume 5 \xB5l\r\nOven 40 \xB0"
                                    "C\r\nend")},
        {"utf-8", QByteArray("Volume 5 \xC2\xB5l\nOven 40 \xC2\xB0"
                             "C\nend\n")},
        {"utf-8 with a byte-order mark", QByteArray("\xEF\xBB\xBFVolume 5 \xC2\xB5l\nOven 40 \xC2\xB0"
                                                    "C\nend")},
        {"utf-16le with a byte-order mark", utf16le("Volume 5 \xC2\xB5l\r\nOven 40 \xC2\xB0"
                                                    "C\nend")},
    };
    // The cases differ in encoding, in line ends and in whether the last line is terminated, yet
    // must give the same three lines. The line break after "end" in the utf-8 case must not add an
    // empty fourth one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path("text.txt");
        writeBytes(file, c.bytes);
        EXPECT_EQ(lines(file), expected);
    }
}

TEST_F(FileTest, FailuresCarryTheirCauseAndTheFileName)
{
    const std::string truncated = path("truncated.dat");
    writeBytes(truncated, QByteArray(10, 'x'));
    CFile in(truncated.c_str(), CFile::modeRead);
    char header[16];
    try {
        // Asks for 16 bytes of a file that has 10. EnsureRead treats a short read as an error, so
        // the caller never goes on with a partly filled header.
        in.EnsureRead(header, sizeof header);
        FAIL() << "a file shorter than its header was read";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::endOfFile);
        EXPECT_EQ(e.m_strFileName.str(), truncated);
        EXPECT_NE(e.GetErrorMessage().str().find("ends before"), std::string::npos);
    }

    // Three refusals with separate causes: a missing file, a missing parent folder and a folder
    // opened as if it were a file.
    const struct
    {
        std::string file;
        unsigned int flags;
        int cause;
    } refusals[] = {
        {path("missing.dat"), CFile::modeRead, CFileException::fileNotFound},
        {path("no-folder/new.dat"), CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
        {folder.toStdString(), CFile::modeRead, CFileException::accessDenied},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.file);
        CFile file;
        CFileException error;
        // Open reports failure through its result and the error object, so these cases need no try
        // block.
        EXPECT_FALSE(file.Open(r.file.c_str(), r.flags, &error));
        EXPECT_EQ(error.m_cause, r.cause);
        EXPECT_EQ(error.m_strFileName.str(), r.file);
    }
}

TEST_F(FileTest, ANewFileReplacesItsTargetOnlyWhenClosed)
{
    const std::string target = path("report.txt");
    writeBytes(target, "old report");
    {
        CFile out(target.c_str(), CFile::modeCreate | CFile::modeWrite);
        out.Write("new", 3);
        // Until Close, the target keeps its old content; what has been written so far is not
        // visible under its name.
        EXPECT_EQ(readBytes(target), "old report");
        out.Close();
    }
    EXPECT_EQ(readBytes(target), "new");

    try {
        // Declared inside the try block so that its destructor runs during unwinding, before the
        // handler and the check after it. That is how the destructor can tell this case from the
        // normal scope end further down.
        CFile out(target.c_str(), CFile::modeCreate | CFile::modeWrite);
        out.Write("half", 4);
        throw std::runtime_error("the export broke off");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(readBytes(target), "new"); // abandoned while unwinding: nothing half-written

    {
        CFile out(target.c_str(), CFile::modeCreate | CFile::modeWrite);
        out.Write("scope", 5);
    }
    EXPECT_EQ(readBytes(target), "scope"); // a normal scope end closes
}

TEST_F(FileTest, AReadOnlyFileIsNotOverwritten)
{
    const std::string target = path("audit.txt");
    {
        CFile out(target.c_str(), CFile::modeCreate | CFile::modeWrite);
        out.Write("audit", 5);
        out.Close();
        CFileStatus status;
        // Asked after Close, when the five bytes have reached the target; the size would otherwise
        // not be settled.
        ASSERT_TRUE(out.GetStatus(status));
        EXPECT_EQ(status.m_size, 5u);
        // Adds the flag to the attributes just read, so SetStatus leaves the others as they were.
        status.m_attribute |= CFileStatus::readOnly;
        CFile::SetStatus(target.c_str(), status);
    }
    CFileStatus status;
    // Reads the status again by path, which shows that the flag reached the file and not just the
    // local structure.
    ASSERT_TRUE(CFile::GetStatus(target.c_str(), status));
    EXPECT_NE(status.m_attribute & CFileStatus::readOnly, 0);

    CFile again;
    CFileException error;
    // The refusal must come from Open, before the caller has produced any output, and not from the
    // later replacement.
    EXPECT_FALSE(again.Open(target.c_str(), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    EXPECT_EQ(readBytes(target), "audit");
}

TEST_F(FileTest, UpdatesInPlaceKeepWhatTheyDoNotWrite)
{
    const std::string target = path("data.bin");
    writeBytes(target, "0123456789");
    {
        CFile file(target.c_str(), CFile::modeReadWrite);
        file.Seek(4, CFile::begin);
        file.Write("ab", 2);
        // Seek to 4 plus two bytes written gives 6. The bytes were overwritten, not inserted, so
        // the end stays at 10.
        EXPECT_EQ(file.GetPosition(), 6u);
        EXPECT_EQ(file.SeekToEnd(), 10u);
    }
    EXPECT_EQ(readBytes(target), "0123ab6789");
    {
        // modeNoTruncate makes modeCreate keep an existing file's content. With SeekToEnd the
        // write then appends, taking the file from 10 to 11 bytes.
        CFile file(target.c_str(), CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate);
        file.SeekToEnd();
        file.Write("!", 1);
        char byte;
        // The exception is caught inside the macro, so the scope still ends normally and the "!"
        // is kept.
        EXPECT_THROW(file.Read(&byte, 1), CFileException); // opened for writing only
    }
    EXPECT_EQ(readBytes(target), "0123ab6789!");
}
