/*
 * Rewrites named binds to numbered placeholders in one pass from left to right. Each branch
 * recognises one kind of text at the current position, copies or replaces it and moves past it, so
 * a colon inside quotes or comments never reaches the bind branch. The order of the names is the
 * order in which values must be supplied.
 */
#include <base/data/SqlStatementText.h>

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

} // namespace

SqlStatementText SqlStatementText::Rewrite(const QString& sql, Style style)
{
    SqlStatementText out;
    out.text.reserve(sql.size() + 8);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // Literal or quoted identifier; a doubled quote stays inside.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    // A doubled quote is skipped as a pair, so 'it''s' stays one literal.
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed quote takes the rest of the text.
            const qsizetype end = j < n ? j + 1 : n;
            out.text += sql.mid(i, end - i);
            i = end;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            out.text += sql.mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.text += sql.mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            // Both colons go at once; otherwise the second one in x::text would start a bind named
            // TEXT.
            out.text += QStringLiteral("::");
            i += 2;
        } else if (c == u':' && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1).toUpper();
            // A repeated name reuses its number: ":a + :b + :A" becomes "?1 + ?2 + ?1" with names
            // A and B.
            qsizetype index = out.names.indexOf(name);
            if (index < 0) {
                out.names.append(name);
                index = out.names.size() - 1;
            }
            out.text += (style == Style::DollarNumbered ? u'$' : u'?');
            out.text += QString::number(index + 1);
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

QString SqlStatementText::FirstWord(const QString& sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    // Opening brackets are skipped too, so "(SELECT 1)" gives SELECT; blank text gives an empty
    // word.
    while (i < n && (sql[i].isSpace() || sql[i] == u'(')) {
        ++i;
    }
    qsizetype j = i;
    while (j < n && sql[j].isLetter())
        ++j;
    return sql.mid(i, j - i).toUpper();
}
