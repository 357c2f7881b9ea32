/*
 * Checks the two layers of the acquisition protocol without a server: the framing that cuts a byte
 * stream into messages, and the codec that turns records into CBOR and back. The framing tests
 * feed a Reader by hand and look at what Next answers; the codec test encodes filled records,
 * decodes them into fresh ones and compares. Both layers also get malformed input, which must
 * neither stop the messages after it nor disturb a record's defaults.
 */
#include <QCborValue>
#include <QtEndian>
#include <gtest/gtest.h>
#include <model/data/acquisition/AcqCodec.h>
#include <model/data/acquisition/AcqFrame.h>

TEST(AcqFrame, MessagesSurviveAnyCutOfTheStream)
{
    QByteArray stream = AcqFrame::Encode(AcqFrame::Request(1, QStringLiteral("GetStatus"), {}));
    stream += AcqFrame::Encode(AcqFrame::Answer(2, 2933));
    // Both ends are included: at 0 the reader starts with nothing, at the full size it has both
    // messages at once.
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        AcqFrame::Reader reader;
        reader.Append(stream.left(cut));
        QCborMap first, second;
        auto r1 = reader.Next(first);
        reader.Append(stream.mid(cut));
        // A cut inside the first message gives NeedMore, and the rest of the stream must then
        // complete it. With a later cut the first message has already been delivered.
        if (r1 == AcqFrame::Reader::NeedMore)
            r1 = reader.Next(first);
        ASSERT_EQ(r1, AcqFrame::Reader::Message) << cut;
        ASSERT_EQ(reader.Next(second), AcqFrame::Reader::Message) << cut;
        EXPECT_EQ(first.value(QStringLiteral("op")).toString(), QStringLiteral("GetStatus"));
        EXPECT_EQ(second.value(QStringLiteral("rc")).toInteger(), 2933);
        EXPECT_EQ(reader.Next(second), AcqFrame::Reader::NeedMore);
    }
}

TEST(AcqFrame, RefusesOversizedAndMalformedMessages)
{
    AcqFrame::Reader reader;
    QByteArray header(4, Qt::Uninitialized);
    // A message starts with the length of its body as four big-endian bytes; here only those are
    // sent.
    qToBigEndian(AcqFrame::kMaxMessage + 1, header.data());
    reader.Append(header);
    QCborMap out;
    EXPECT_EQ(reader.Next(out), AcqFrame::Reader::TooLarge) << "refused before the body arrives";

    // Garbage, then a CBOR value that is not a map, then a good message: the good one is still read.
    AcqFrame::Reader second;
    // The explicit length of 10 keeps the zero byte and the text after it, where a plain C string
    // would end after two bytes. Both headers give the true length, so the reader can step over
    // each body to the next message.
    for (const QByteArray& body : {QByteArray("\xff\xfe\x00garbage", 10), QCborValue(42).toCbor()}) {
        qToBigEndian(quint32(body.size()), header.data());
        second.Append(header + body);
    }
    second.Append(AcqFrame::Encode(AcqFrame::Answer(7, 0)));
    EXPECT_EQ(second.Next(out), AcqFrame::Reader::Malformed);
    EXPECT_EQ(second.Next(out), AcqFrame::Reader::Malformed);
    ASSERT_EQ(second.Next(out), AcqFrame::Reader::Message);
    EXPECT_EQ(out.value(QStringLiteral("id")).toInteger(), 7);
}

TEST(AcqCodec, RecordsRoundTripAndDamagedFieldsKeepDefaults)
{
    SystemStatus status;
    status.runState = 1;
    status.paused = true;
    status.user = CString("chem");
    status.currentLine = 2;
    status.elapsed = 1.5f;
    status.remaining[2] = 4.0f;
    status.instStatuses.push_back({4, 1, CString("UV"), {{CString("wavelength"), 254.0}}});
    SystemStatus back;
    AcqCodec::Decode(AcqCodec::Encode(status), back);
    EXPECT_EQ(back.runState, 1);
    EXPECT_TRUE(back.paused);
    EXPECT_EQ(back.user, CString("chem"));
    EXPECT_EQ(back.currentLine, 2);
    EXPECT_FLOAT_EQ(back.elapsed, 1.5f);
    EXPECT_FLOAT_EQ(back.remaining[2], 4.0f);
    EXPECT_DOUBLE_EQ(back.CurrentWavelength(4, 1), 254.0);
    // No instrument 13 was added, so the lookup gives its value for a missing one.
    EXPECT_DOUBLE_EQ(back.CurrentWavelength(13, 1), -50000.0);

    SampleSetQueueEntry entry;
    entry.project = CString("DEMO");
    entry.methodId = 77;
    entry.lines = {0, 2};
    entry.waitForUser = true;
    SampleSetQueueEntries entries{entry, entry};
    SampleSetQueueEntries entriesBack;
    AcqCodec::Decode(AcqCodec::Encode(entries), entriesBack);
    EXPECT_EQ(entriesBack, entries);

    InstSetups setups;
    setups.emplace_back(7);
    setups.back().SetName(CString("Pump"));
    setups.back().flows[0] = 1.25;
    setups.back().channels = {CString("A")};
    InstSetups setupsBack;
    AcqCodec::Decode(AcqCodec::Encode(setups), setupsBack);
    EXPECT_EQ(setupsBack, setups);

    // Wrong types and foreign keys change nothing; a non-map decodes to defaults.
    QCborMap damaged;
    // Text where a number belongs, and below a number where text belongs.
    damaged.insert(QStringLiteral("runState"), QStringLiteral("one"));
    damaged.insert(QStringLiteral("user"), 5);
    damaged.insert(QStringLiteral("inst"), 12);
    damaged.insert(QStringLiteral("unknown"), true);
    SystemStatus fromDamaged;
    AcqCodec::Decode(damaged, fromDamaged);
    EXPECT_EQ(fromDamaged.runState, 0);
    EXPECT_TRUE(fromDamaged.user.IsEmpty());
    EXPECT_TRUE(fromDamaged.instStatuses.empty());
    SampleSetQueueEntry fromNothing;
    AcqCodec::Decode(QCborValue(3.5), fromNothing);
    EXPECT_EQ(fromNothing, SampleSetQueueEntry());
}
