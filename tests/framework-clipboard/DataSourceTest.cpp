// Data sources on the clipboard of this program: cached and delayed formats, the owner, emptying and
// flushing, and the standard formats beside the registered ones.
#include "TestPayload.h"

#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <framework/core/Exceptions.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/clipboard/CSharedFile.h>
#include <framework/ui/clipboard/Clipboard.h>
#include <framework/ui/clipboard/ClipboardFormats.h>
#include <framework/ui/clipboard/DropFiles.h>
#include <framework/ui/clipboard/PrivateTempFolder.h>
#include <framework/ui/drawing/CBitmap.h>
#include <framework/ui/drawing/CMetaFileDC.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The tests put data sources on this program's clipboard and read them back through COleDataObject
// or Qt's mime data. CountingSource makes its data on request, counts the requests, can be told to
// throw and reports its own deletion, so a test can tell when a render ran and how long a source
// lived. SetClipboard hands the source over: a test does not delete one it has set, and the source
// goes when the clipboard is emptied, flushed or given another source. Most content is an archive
// of the sample ids, which is loaded again and compared.
HGLOBAL blockOf(const QByteArray& bytes)
{
    return GlobalFromBytes(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Renders the id list on request, counting the requests; the archive files of a file drop are
// written into the private folder under a name made from outside data.
class CountingSource : public COleDataSource
{
public:
    // The destructor writes through this pointer, so the flag must outlive the source; null means
    // that nobody is told.
    explicit CountingSource(bool* deleted = nullptr) : m_deleted(deleted) {}
    ~CountingSource() override
    {
        if (m_deleted)
            *m_deleted = true;
    }
    int globalRenders = 0;
    int fileRenders = 0;
    bool throwOnRender = false;
    // The slash would lead into another folder if it were kept; the file drop test expects an
    // underscore in its place.
    CString fileName = "node$Proj$../S1_57.MSS";

    BOOL OnRenderGlobalData(LPFORMATETC format, HGLOBAL* block) override
    {
        // This comes before the format is looked at, so while the flag is set every global request
        // throws.
        if (throwOnRender)
            AfxThrowArchiveException(CArchiveException::genericException);
        // A file drop does not count in globalRenders.
        if (format->cfFormat == CF_HDROP) {
            CString path;
            if (!kw::clipboard::MakePrivateTempFilePath(fileName, path))
                return FALSE;
            // The file is closed, and its bytes written out, when this branch returns, before the
            // caller can open the path.
            QFile file(path.toQString());
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(cliptest::archiveOf(cliptest::sampleIds())) < 0)
                return FALSE;
            *block = BuildDropFiles({path});
            return TRUE;
        }
        // A format that was offered but is not known here is refused; the failing render test
        // relies on that with "Wk1".
        if (format->cfFormat != RegisterClipboardFormat(cliptest::kIdListFormat))
            return FALSE;
        ++globalRenders;
        *block = blockOf(cliptest::archiveOf(cliptest::sampleIds()));
        return TRUE;
    }
    BOOL OnRenderFileData(LPFORMATETC format, CMemFile* file) override
    {
        if (format->cfFormat != RegisterClipboardFormat("Table Rows"))
            return FALSE;
        ++fileRenders;
        // There is no explicit Close: the archive finishes its writing into the file when it goes
        // out of scope.
        CArchive ar(file, CArchive::store);
        ar << CString("row one");
        return TRUE;
    }

private:
    bool* m_deleted;
};

class ClipboardTest : public ::testing::Test
{
protected:
    // Whatever a test left on the clipboard is dropped, so that the next one does not find it.
    void TearDown() override { QGuiApplication::clipboard()->clear(); }
    const CLIPFORMAT idList = RegisterClipboardFormat(cliptest::kIdListFormat);
};

} // namespace

TEST_F(ClipboardTest, CachedArchiveIsReadBackThroughAMemoryFile)
{
    auto* source = new COleDataSource;
    CSharedFile file(GMEM_MOVEABLE, 4096);
    {
        CArchive ar(&file, CArchive::store, 4096);
        const cliptest::IdList ids = cliptest::sampleIds();
        ar.WriteObject(&ids);
        // The archive buffers what it writes, so it must be closed before the block is detached
        // from the file below.
        ar.Close();
    }
    // Detach gives the block away, and from here on it belongs to the source, not to the file.
    source->CacheGlobalData(idList, file.Detach());
    source->SetClipboard();

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(idList));
    // The longer name begins with the registered one but is a different format, so names must
    // match as a whole.
    EXPECT_FALSE(data.IsDataAvailable(RegisterClipboardFormat("Clipboard ID List Set")));
    std::unique_ptr<CMemFile> in = data.GetFileData(idList);
    ASSERT_TRUE(in);
    EXPECT_EQ(cliptest::loadIds(*in), cliptest::sampleIds());
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), source);
}

TEST_F(ClipboardTest, DelayedFormatsAreMadeOnEachRequestOnly)
{
    auto* source = new CountingSource;
    source->DelayRenderData(idList);
    source->DelayRenderFileData(RegisterClipboardFormat("Table Rows"));
    source->SetClipboard();
    // Offering a format must not render it, and neither must asking below whether it is available.
    EXPECT_EQ(source->globalRenders, 0);

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(idList));
    EXPECT_EQ(source->globalRenders, 0);
    // Nothing is cached between requests: the first fetch brings the count to 1 and the second to
    // 2.
    for (int request = 1; request <= 2; ++request) {
        std::unique_ptr<CMemFile> in = data.GetFileData(idList);
        ASSERT_TRUE(in);
        EXPECT_EQ(cliptest::loadIds(*in), cliptest::sampleIds());
        EXPECT_EQ(source->globalRenders, request);
    }
    // This format goes through OnRenderFileData, which has a counter of its own.
    std::unique_ptr<CMemFile> rows = data.GetFileData(RegisterClipboardFormat("Table Rows"));
    ASSERT_TRUE(rows);
    CArchive ar(rows.get(), CArchive::load);
    CString row;
    ar >> row;
    EXPECT_EQ(row, "row one");
    EXPECT_EQ(source->fileRenders, 1);

    std::vector<CLIPFORMAT> formats;
    FORMATETC format;
    // The formats are listed in the order in which they were offered.
    data.BeginEnumFormats();
    while (data.GetNextFormat(&format))
        formats.push_back(format.cfFormat);
    EXPECT_EQ(formats, (std::vector<CLIPFORMAT>{idList, RegisterClipboardFormat("Table Rows")}));
}

TEST_F(ClipboardTest, ARenderThatFailsOrThrowsGivesNoData)
{
    auto* source = new CountingSource;
    source->DelayRenderData(idList);
    source->DelayRenderData(RegisterClipboardFormat("Wk1"));
    source->SetClipboard();
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    // The render returns FALSE for this format, and the reader gets null although the format was
    // offered.
    EXPECT_EQ(data.GetGlobalData(RegisterClipboardFormat("Wk1")), nullptr);
    source->throwOnRender = true;
    // The exception thrown in the render must not reach the reader, who sees null as for a
    // refusal.
    EXPECT_EQ(data.GetFileData(idList), nullptr);
}

TEST_F(ClipboardTest, EmptyingTheClipboardDeletesItsSourceAndFlushingKeepsTheData)
{
    bool deleted = false;
    auto* source = new CountingSource(&deleted);
    source->DelayRenderData(idList);
    source->SetClipboard();
    ASSERT_EQ(COleDataSource::GetClipboardOwner(), source);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The clipboard is already open, so a second opening fails until it is closed.
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(CloseClipboard());
    // Emptying needs an open clipboard, so it is refused after the close.
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_TRUE(deleted);
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);

    deleted = false;
    source = new CountingSource(&deleted);
    source->DelayRenderData(idList);
    source->SetClipboard();
    // Flushing renders the delayed format while the source still exists; then the source goes and
    // the data stays readable without an owner.
    COleDataSource::FlushClipboard();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    std::unique_ptr<CMemFile> in = data.GetFileData(idList);
    ASSERT_TRUE(in);
    EXPECT_EQ(cliptest::loadIds(*in), cliptest::sampleIds());

    // Mime data that outlives its source offers nothing.
    source = new CountingSource;
    source->DelayRenderData(idList);
    std::unique_ptr<QMimeData> mime(source->CreateMimeData());
    // This source was never set on the clipboard, so the test deletes it itself.
    delete source;
    EXPECT_TRUE(mime->formats().isEmpty());
    EXPECT_TRUE(mime->data(kw::clipboard::MimeTypeOfName(cliptest::kIdListFormat)).isEmpty());
}

TEST_F(ClipboardTest, AnotherCopyReplacesAndEmptyWithdrawsTheFormats)
{
    bool firstDeleted = false;
    auto* first = new CountingSource(&firstDeleted);
    first->DelayRenderData(idList);
    first->SetClipboard();
    auto* second = new COleDataSource;
    second->CacheGlobalData(idList, blockOf("x"));
    // A second block for the same format replaces the first, so "x" must not be found below.
    second->CacheGlobalData(idList, blockOf("second"));
    second->SetClipboard();
    EXPECT_TRUE(firstDeleted);
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    HGLOBAL block = data.GetGlobalData(idList);
    ASSERT_NE(block, nullptr);
    // The block size is compared as well: exactly the six bytes, with no terminator added.
    EXPECT_EQ(
        QByteArray(static_cast<const char*>(GlobalLock(block)), static_cast<qsizetype>(GlobalSize(block))),
        "second");
    // The block handed out belongs to the caller, who frees it.
    GlobalFree(block);
    // The data object was attached before this call and still sees the withdrawal.
    second->Empty();
    EXPECT_FALSE(data.IsDataAvailable(idList));
}

TEST_F(ClipboardTest, TextMetafilesBitmapsAndFileDropsGoBesideTheRegisteredFormats)
{
    auto* source = new CountingSource;
    const char text[] = "Säule 3";
    // sizeof counts the terminating zero too: eight bytes of UTF-8 text, as the umlaut takes two,
    // and one more make nine.
    source->CacheGlobalData(CF_TEXT, GlobalFromBytes(text, sizeof text));

    CMetaFileDC dc;
    ASSERT_TRUE(dc.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
    dc.Rectangle(10, 10, 200, 120);
    STGMEDIUM emf;
    emf.tymed = TYMED_ENHMF;
    emf.hEnhMetaFile = dc.CloseEnhanced();
    ASSERT_NE(emf.hEnhMetaFile, nullptr);
    // The bits are copied now, because CacheData takes the metafile over and sets the handle in
    // the medium to null.
    const QByteArray emfBits = emf.hEnhMetaFile->GetBits();
    source->CacheData(CF_ENHMETAFILE, &emf);
    EXPECT_EQ(emf.hEnhMetaFile, nullptr);

    STGMEDIUM bitmap;
    bitmap.tymed = TYMED_GDI;
    bitmap.hBitmap = new CBitmap;
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(bitmap.hBitmap->CreateFromImage(image));
    source->CacheData(CF_BITMAP, &bitmap);
    source->DelayRenderData(CF_HDROP);
    source->SetClipboard();

    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->text(), QString::fromUtf8("Säule 3"));
    EXPECT_EQ(mime->data("image/x-emf"), emfBits);
    // The one cached metafile is offered as a drawing in SVG as well.
    EXPECT_TRUE(mime->data("image/svg+xml").contains("<svg"));
    EXPECT_EQ(QImage::fromData(mime->data("image/png")).size(), QSize(4, 3));

    // Asking for the URLs is what makes the source write its archive file.
    const QList<QUrl> urls = mime->urls();
    ASSERT_EQ(urls.size(), 1);
    const QString path = urls.front().toLocalFile();
    EXPECT_TRUE(path.startsWith(kw::clipboard::PrivateTempFolder().toQString()));
    EXPECT_TRUE(path.endsWith("node$Proj$.._S1_57.MSS"));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    CMemFile archive(written.readAll());
    EXPECT_EQ(cliptest::loadIds(archive), cliptest::sampleIds());

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    // Asking again as a file drop must name the same path as the URL did.
    HGLOBAL drop = data.GetGlobalData(CF_HDROP);
    EXPECT_EQ(ReadDropFiles(drop), std::vector<CString>{CString(path)});
    GlobalFree(drop);
    // Only CF_TEXT was cached; the wide text is derived from it.
    HGLOBAL wide = data.GetGlobalData(CF_UNICODETEXT);
    ASSERT_NE(wide, nullptr);
    // No length is passed, so the block must end with a zero character.
    EXPECT_EQ(QString::fromUtf16(static_cast<const char16_t*>(GlobalLock(wide))),
              QString::fromUtf8("Säule 3"));
    GlobalFree(wide);
}

TEST_F(ClipboardTest, FileListsFromOutsideKeepLocalFilesOnly)
{
    auto* mime = new QMimeData;
    // Of the two entries only the local file may come through, so the list read below has one
    // path.
    mime->setUrls({QUrl("https://example.org/a.MSS"), QUrl::fromLocalFile("/data/b.MRE")});
    // The clipboard takes ownership of the mime data, so the test does not delete it.
    QGuiApplication::clipboard()->setMimeData(mime);
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    // Plain mime data has no COleDataSource behind it, so there is no owner although there is data
    // to read.
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);
    HGLOBAL drop = data.GetGlobalData(CF_HDROP);
    EXPECT_EQ(ReadDropFiles(drop), std::vector<CString>{"/data/b.MRE"});
    GlobalFree(drop);
}
