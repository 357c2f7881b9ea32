#include <QtEndian>
#include <framework/core/CArchive.h>
#include <gtest/gtest.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMethParams.h>
#include <sys/resource.h>

namespace {

constexpr qsizetype kDamagedBlockBytes = 32 << 20;
constexpr long kPeakGrowthLimitKb = 100 * 1024;

long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QByteArray bytesOf(IntParam& intParam)
{
    CArchive ar(CArchive::store);
    intParam.Serialize(ar);
    const auto& data = ar.GetFile()->GetData();
    return QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
}

// The block with the one-word count at `at` made a large escaped count, and padded to 32 MiB with bytes
// that start no element: a list whose count was damaged.
QByteArray damaged(const QByteArray& block, qsizetype at, quint32 count)
{
    QByteArray escaped("\xFF\xFF", 2);
    quint32 little = qToLittleEndian(count);
    escaped.append(reinterpret_cast<const char*>(&little), sizeof little);
    QByteArray out = block.left(at) + escaped + block.mid(at + 2);
    out.append(kDamagedBlockBytes - out.size(), '\xFF');
    return out;
}

TEST(ProcMethParamsLoad, ADamagedCountIsRefusedInMemoryProportionalToTheBlock)
{
    ProcMethParams params;
    params.intParam.events.push_back(IntEvent{IntEvent::kValleyOn, 1.5, 0.0});
    params.components.push_back(Component{"Caffeine", 2.5});
    const QByteArray block = params.ToBytes();
    // The block: its schema word, the integration parameters ending in the events' count and the one
    // event (kind and two numbers), then the components' count.
    const qsizetype componentsAt = 2 + bytesOf(params.intParam).size();
    const qsizetype eventsAt = componentsAt - 2 - qsizetype(sizeof(qint32) + 2 * sizeof(double));
    ASSERT_EQ(block.mid(eventsAt, 2), QByteArray("\x01\x00", 2));
    ASSERT_EQ(block.mid(componentsAt, 2), QByteArray("\x01\x00", 2));

    struct Case
    {
        const char* list;
        qsizetype at;
        quint32 count;
    };
    // Counts beyond what the block could hold, and counts it could hold whose elements are not there.
    for (const Case& c :
         {Case{"events", eventsAt, 30u << 20}, Case{"events", eventsAt, 1u << 20},
          Case{"components", componentsAt, 30u << 20}, Case{"components", componentsAt, 900000u}}) {
        SCOPED_TRACE(c.list);
        const QByteArray bad = damaged(block, c.at, c.count);
        const long before = peakKb();
        ProcMethParams out;
        EXPECT_EQ(ProcMethParams::FromBytes(bad, out), MODEL_CORRUPT);
        EXPECT_LT(peakKb() - before, kPeakGrowthLimitKb);
        EXPECT_EQ(out, ProcMethParams());
    }
    ProcMethParams intact;
    ASSERT_EQ(ProcMethParams::FromBytes(block, intact), 0);
    EXPECT_EQ(intact, params);
}

} // namespace
