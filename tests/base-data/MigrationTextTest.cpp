// The migrations that write what both kinds of schema share include it from db/common. A schema records
// each migration's checksum when it applies it, so the text with its includes in place has to be, byte for
// byte, the text those schemas ran: otherwise every existing database is refused as changed.
#include <QCryptographicHash>
#include <base/data/Migrations.h>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using Migrations::SchemaKind;

TEST(MigrationText, IncludesRebuildTheTextTheSchemasRan)
{
    // The SHA-256 of each migration's text as it landed, before it included anything.
    const std::tuple<SchemaKind, const char*, const char*> landed[] = {
        {SchemaKind::Project, "0001-base-data-records.sql",
         "162271ad5d91fbe582e213d626aad478f56723a68ab48417156dd67050c11a02"},
        {SchemaKind::Project, "0005-base-data-audit-purge.sql",
         "6864937a10f3166cb387712707865f57a590225a37500f9575b809229d016fe0"},
        {SchemaKind::Shared, "0001-base-data-core.sql",
         "17ca9682aec09e5203c335727a8a4c71b1297d7fc1b897707c363dec58d69b58"},
        {SchemaKind::Shared, "0002-base-data-records.sql",
         "52af71334507a33fa52e6494620d4abd230978d8f2ea5ce28eb9894290fb62a1"},
        {SchemaKind::Shared, "0090-base-data-audit-purge.sql",
         "27e624fbc9b0166159af95eb24d561d2b3378cb113cd983ab742459de57bf2d3"},
    };
    for (const auto& [kind, name, sha256] : landed) {
        const QByteArray text = Migrations::Text(kind, QString::fromLatin1(name));
        EXPECT_FALSE(text.contains("@include")) << name;
        EXPECT_EQ(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().toStdString(), sha256)
            << name;
    }
}

TEST(MigrationText, EveryMigrationCanBeRead)
{
    for (const auto kind : {SchemaKind::Shared, SchemaKind::Project})
        for (const QString& name : Migrations::Available(kind))
            EXPECT_FALSE(Migrations::Text(kind, name).isEmpty()) << name.toStdString();
}

} // namespace
