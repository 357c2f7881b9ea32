#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <gtest/gtest.h>
#include <model/data/ViewCatalogue.h>
#include <resources/Resources.h>
#include <resources/reviewlayout_ids.h>

namespace {

// The words of a heading or a name, in lower case, without the unit in parentheses and without the
// words every heading shares.
QSet<QString> wordsOf(const CString& text)
{
    static const QSet<QString> filler = {"of", "the", "by", "id", "no", "number", "name"};
    QString plain = text.toQString().toLower();
    plain.remove(QRegularExpression(R"(\(.*\))"));
    QSet<QString> words;
    for (const QString& word : plain.split(QRegularExpression("[^a-z0-9%]+"), Qt::SkipEmptyParts))
        if (!filler.contains(word))
            words.insert(word);
    return words;
}

// A heading belongs to its field when it shares a word with the field's own title or column, or when
// either says nothing beyond the words every heading shares.
bool belongTogether(const CString& heading, const FieldDef& field)
{
    const QSet<QString> said = wordsOf(heading);
    QSet<QString> named = wordsOf(field.title);
    CString column = field.column;
    column.Replace("_", " ");
    named.unite(wordsOf(column));
    return said.isEmpty() || named.isEmpty() || said.intersects(named);
}

// The molar-mass distribution table (9) keys on field 30797, whose heading the GPC peak tables give
// their own field: its columns are left to the table that shows them.
constexpr int kViewTypes[] = {2, 3, 5, 7, 11, 12, 13, 19, 20, 21, 22, 33, 34, 37, 38, 75};

TEST(TableHeadings, EveryProjectTableColumnShowsItsFieldUnderItsOwnHeading)
{
    // The headings come from the resource strings of the fields' ids; without them there is nothing to
    // compare.
    ASSERT_EQ(Resources::string(IDS_FIELD_PEAK_AREA), ViewCatalogue::For(20)->Field(30631)->GetName());
    for (int viewType : kViewTypes) {
        const ViewCatalogueEntry* entry = ViewCatalogue::For(viewType);
        ASSERT_NE(entry, nullptr) << viewType;
        for (const FieldDef& field : entry->fields) {
            const CString heading = field.GetName();
            if (heading == field.title)
                continue; // shown under its own title
            EXPECT_TRUE(belongTogether(heading, field))
                << "view " << viewType << ": " << field.table.str() << "." << field.column.str()
                << " under \"" << heading.str() << "\" (field " << field.id << ")";
        }
    }
}

// Two columns of one table that read different columns cannot share one field id: the heading and the
// stored layouts would mix them up.
TEST(TableHeadings, NoTwoColumnsOfATableShareAFieldId)
{
    for (int viewType : {2, 3, 5, 7, 9, 11, 12, 13, 19, 20, 21, 22, 33, 34, 37, 38, 75}) {
        const ViewCatalogueEntry* entry = ViewCatalogue::For(viewType);
        ASSERT_NE(entry, nullptr) << viewType;
        for (std::size_t i = 0; i < entry->fields.size(); ++i)
            for (std::size_t j = i + 1; j < entry->fields.size(); ++j) {
                const FieldDef& a = entry->fields[i];
                const FieldDef& b = entry->fields[j];
                if (a.id == b.id) {
                    EXPECT_TRUE(a.table == b.table && a.column == b.column)
                        << "view " << viewType << ": field " << a.id << " reads " << a.table.str() << "."
                        << a.column.str() << " and " << b.table.str() << "." << b.column.str();
                }
            }
    }
}

// A person reads a table by its headings: the injections' system and the set's, or a result's channel
// and its chromatogram's, under one heading twice would leave them guessing which is which.
TEST(TableHeadings, NoHeadingShowsTwiceInATable)
{
    for (int viewType : kViewTypes) {
        const ViewCatalogueEntry* entry = ViewCatalogue::For(viewType);
        ASSERT_NE(entry, nullptr) << viewType;
        QSet<QString> seen;
        for (const FieldDef& field : entry->fields) {
            const QString heading = field.GetName().toQString();
            EXPECT_FALSE(seen.contains(heading))
                << "view " << viewType << ": \"" << heading.toStdString() << "\" again for "
                << field.table.str() << "." << field.column.str();
            seen.insert(heading);
        }
    }
}

} // namespace
