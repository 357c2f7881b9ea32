/*
 * Parses a channel formula into terms, computes a result from one value per term, and splits
 * semicolon lists. The reader goes through the text once, left to right, and each term keeps the
 * operator in front of it. Evaluate needs the values in the order of the terms and lets '/' bind
 * tighter than '+' and '-'.
 */
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <model/data/ChannelFormula.h>
#include <string>

namespace {

// A recursive-descent reader over the grammar
//   formula := term { ('+' | '-' | '/') term }
//   term    := [ number '*' ] band
//   band    := number [ ':' number ]
// with blanks allowed between tokens.
class Reader
{
public:
    explicit Reader(std::string text) : m_text(std::move(text)) {}

    bool Read(std::vector<ChannelFormula>& terms)
    {
        // The first term has no operator in the text and counts as added.
        char op = '+';
        for (;;) {
            ChannelFormula term;
            term.op = op;
            if (!readTerm(term))
                return false;
            terms.push_back(term);
            skipBlanks();
            if (atEnd())
                return true;
            op = m_text[m_pos];
            if (op != '+' && op != '-' && op != '/')
                return false;
            ++m_pos;
        }
    }

private:
    bool readTerm(ChannelFormula& term)
    {
        double first = 0.0;
        if (!readNumber(first))
            return false;
        skipBlanks();
        // Only a following '*' shows that the number just read was a factor: "2*254:260" gives
        // factor 2, start 254 and end 260.
        if (peek('*')) {
            ++m_pos;
            term.factor = first;
            if (!readNumber(first))
                return false;
            skipBlanks();
        }
        term.start = term.end = first;
        if (peek(':')) {
            ++m_pos;
            if (!readNumber(term.end) || term.end < term.start)
                return false;
        }
        return true;
    }

    bool readNumber(double& value)
    {
        skipBlanks();
        const char* begin = m_text.c_str() + m_pos;
        // Signs are operators here, never part of a number; strtod would also take "inf", "nan" and hex.
        if (atEnd() || !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '.'))
            return false;
        // Only digits and dots are collected, so "1e3" yields 1 and Read then refuses the 'e'.
        std::size_t length = 0;
        while (m_pos + length < m_text.size() &&
               (std::isdigit(static_cast<unsigned char>(begin[length])) || begin[length] == '.'))
            ++length;
        const std::string digits(begin, length);
        char* stop = nullptr;
        value = std::strtod(digits.c_str(), &stop);
        // strtod must use up all the characters, which refuses "1.2.3" and a lone "."; a number
        // too large for a double fails as infinite.
        if (stop != digits.c_str() + digits.size() || !std::isfinite(value))
            return false;
        m_pos += length;
        return true;
    }

    void skipBlanks()
    {
        while (!atEnd() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
    }
    bool peek(char c) const { return !atEnd() && m_text[m_pos] == c; }
    bool atEnd() const { return m_pos >= m_text.size(); }

    std::string m_text;
    std::size_t m_pos = 0;
};

} // namespace

namespace channelformula {

bool Parse(const CString& text, std::vector<ChannelFormula>& terms)
{
    terms.clear();
    const std::string source = text.GetString();
    // An overlong text is refused before it is read; the number of terms is known only afterwards.
    if (source.size() > std::size_t(kMaxLength) || !Reader(source).Read(terms) ||
        terms.size() > std::size_t(kMaxTerms)) {
        terms.clear();
        return false;
    }
    return true;
}

double Evaluate(const std::vector<ChannelFormula>& terms, const std::vector<double>& termValues)
{
    double sum = 0.0;
    double quotient = 0.0;
    // `quotient` holds the current run of divisions until the next '+' or '-' adds it to `sum`
    // with the sign in `pending`. For 10-6/2+1, sum becomes 10, then 7 once 6/2 has made 3, and
    // the return adds the last 1 for 8.
    char pending = '+';
    for (std::size_t i = 0; i < terms.size() && i < termValues.size(); ++i) {
        const double value = terms[i].factor * termValues[i];
        if (terms[i].op == '/') {
            // One zero divisor makes the whole result NaN, not just its own term.
            if (value == 0.0)
                return std::numeric_limits<double>::quiet_NaN();
            quotient /= value;
            continue;
        }
        sum += pending == '-' ? -quotient : quotient;
        pending = terms[i].op;
        quotient = value;
    }
    return sum + (pending == '-' ? -quotient : quotient);
}

std::vector<CString> SplitList(const CString& text)
{
    CString rest = text;
    rest.Trim();
    std::vector<CString> items;
    int from = 0;
    // Empty items between separators are kept, but a trailing separator adds none: "a;;b;" gives
    // "a", "" and "b".
    for (int at = rest.Find(';'); at >= 0; at = rest.Find(';', from)) {
        items.push_back(rest.Mid(from, at - from));
        from = at + 1;
    }
    if (from < rest.GetLength())
        items.push_back(rest.Mid(from));
    return items;
}

} // namespace channelformula
