// SPDX-License-Identifier: MIT
#include "platform/runtime/text.h"

#include "platform/runtime/runtime_error.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rt
{

QString LTrim(const QString& s)
{
    int i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    int n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString Trim(const QString& s)
{
    return LTrim(RTrim(s));
}

// The result points into the caller's characters and is valid only as long as they are.
QStringView TrimBlanks(QStringView s)
{
    while (!s.isEmpty() && s.front() == QLatin1Char(' '))
        s = s.sliced(1);
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}
QString UCase(const QString& s)
{
    return s.toUpper();
}
QString LCase(const QString& s)
{
    return s.toLower();
}
QString Space(int n)
{
    return QString(std::max(0, n), QLatin1Char(' '));
}
QString Left(const QString& s, int n)
{
    // QString::left takes a negative count as the whole string, so it is raised to zero here to
    // give an empty text; Right does the same.
    return s.left(std::max(0, n));
}
QString Right(const QString& s, int n)
{
    return s.right(std::max(0, n));
}

QString Mid(const QString& s, int start, int length)
{
    // A length of -1 is the default and means up to the end of the text; only lengths below it
    // raise.
    if (start < 1 || length < -1)
        Raise(kInvalidCall);
    if (start > s.size())
        return {};
    return length < 0 ? s.mid(start - 1) : s.mid(start - 1, length);
}

int InStr(int start, const QString& text, const QString& find)
{
    if (start < 1)
        Raise(kInvalidCall);
    // The position just past the end is still allowed: in "abc" an empty find from 4 gives 4, from
    // 5 it gives 0.
    if (start > text.size() + 1)
        return 0;
    if (find.isEmpty())
        return start;
    const auto pos = text.indexOf(find, start - 1);
    return pos < 0 ? 0 : int(pos) + 1;
}

int InStr(const QString& text, const QString& find)
{
    return InStr(1, text, find);
}

QString Replace(const QString& text, const QString& find, const QString& with)
{
    // QString::replace would insert the new text around every character when the searched text is
    // empty.
    if (find.isEmpty())
        return text;
    QString out = text;
    return out.replace(find, with);
}

QString PadRight(const QString& s, int n)
{
    return s.leftJustified(n, QLatin1Char(' '), true);
}

QString OneLine(QString s)
{
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

QString Str(qint64 v)
{
    return v < 0 ? QString::number(v) : QLatin1Char(' ') + QString::number(v);
}

QString Str(double v)
{
    // Whole numbers below 1e15 go through the integer form, which has no exponent and prints
    // negative zero as " 0". Other values get up to 15 significant digits.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return Str(qint64(v));
    QString digits = QString::number(v, 'g', 15);
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1); // ".5", as the classic Str writes it
    else if (digits.startsWith(QLatin1String("-0.")))
        digits.remove(1, 1);
    return v < 0 ? digits : QLatin1Char(' ') + digits;
}

QString PrintNumber(qint64 v)
{
    return Str(v) + QLatin1Char(' ');
}
QString PrintNumber(double v)
{
    return Str(v) + QLatin1Char(' ');
}

double Val(const QString& s)
{
    QString t = s;
    // Blanks go from the whole text, not just the front, so "1 2x" reads as 12.
    t.remove(QLatin1Char(' '));
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    bool point = false;
    while (i < t.size()) {
        const QChar c = t[i];
        // isDigit also accepts the digits of other scripts, so the ASCII test keeps those out of
        // the number.
        if (c.isDigit() && c.unicode() < 128) {
            ++i;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            ++i;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    // With no digits to read, as in "" or "-", the conversion fails and the result is 0.
    return ok ? v : 0.0;
}

bool IsNumeric(const QString& s)
{
    const QString t = Trim(s);
    if (t.isEmpty())
        return false;
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

QString Format(double v, const QString& pattern, QChar decimal)
{
    const int point = pattern.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString fracPart = point < 0 ? QString() : pattern.mid(point + 1);
    auto isDigitMark = [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); };

    int fracDigits = 0;
    for (QChar c : fracPart)
        fracDigits += isDigitMark(c) ? 1 : 0;
    int minInt = 0;
    for (QChar c : intPart)
        minInt += c == QLatin1Char('0') ? 1 : 0;

    const double scale = std::pow(10.0, fracDigits);
    // The magnitude is rounded and the sign added at the end, so 2.5 and -2.5 under "0" give "3"
    // and "-3", where CInt gives 2 and -2.
    const double rounded = std::round(std::fabs(v) * scale) / scale; // half away from zero
    const QString fixed = QString::number(rounded, 'f', fracDigits);
    const int dot = fixed.indexOf(QLatin1Char('.'));
    QString intDigits = dot < 0 ? fixed : fixed.left(dot);
    const QString fracDigitsText = dot < 0 ? QString() : fixed.mid(dot + 1);
    // Without a "0" before the point a zero integer part vanishes: 0.5 under "#.00" gives ".50".
    if (intDigits == QLatin1String("0") && minInt == 0)
        intDigits.clear();
    // This pads but does not cut: under "000", 7 becomes "007" and 12345 stays whole.
    intDigits = intDigits.rightJustified(minInt, QLatin1Char('0'));

    // Literal text before the first and after the last digit mark stays where it is ("R000", "00 ").
    int first = -1, last = -1;
    for (int i = 0; i < intPart.size(); ++i) {
        if (isDigitMark(intPart[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // With no digit mark before the point, the integer digits follow the literal text.
    const QString outInt = first < 0 ? intPart + intDigits : intPart.left(first) + intDigits + intPart.mid(last + 1);

    QString outFrac;
    int fi = 0;
    for (QChar c : fracPart) {
        if (isDigitMark(c))
            outFrac.append(fi < fracDigitsText.size() ? fracDigitsText[fi++] : QLatin1Char('0'));
        else
            outFrac.append(c);
    }
    // Trailing "#" positions drop their zeros.
    for (int i = fracPart.size() - 1; i >= 0 && fracPart[i] == QLatin1Char('#'); --i) {
        // One zero goes for each trailing "#": 1.2 under "0.0##" has the decimals "200" and ends
        // as "1.2". Once another digit is last, nothing more is cut.
        if (outFrac.endsWith(QLatin1Char('0')))
            outFrac.chop(1);
    }

    QString out = outInt;
    // The separator follows the pattern, not the digits left, so 1 under "0.##" gives "1.".
    if (point >= 0)
        out += decimal + outFrac;
    // A value that rounds to zero loses its sign: -0.001 under "0.00" gives "0.00".
    if (v < 0 && rounded != 0.0)
        out.prepend(QLatin1Char('-'));
    return out;
}

bool SplitDecimal(QStringView text, DecimalText& d)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    // This is set before the text is checked, so d has a meaning only when the answer is true.
    d.negative = n > 0 && text[0] == QLatin1Char('-');
    if (n > 0 && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')))
        ++i;
    auto digits = [&] {
        const qsizetype start = i;
        while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'))
            ++i;
        return text.sliced(start, i - start);
    };
    QStringView integer = digits();
    QStringView fraction;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        fraction = digits();
    }
    // Leftover characters reject the text, and one side of the point must have digits: "5." and
    // ".5" pass, "." does not.
    if (i != n || (integer.isEmpty() && fraction.isEmpty()))
        return false;
    while (!integer.isEmpty() && integer.front() == QLatin1Char('0'))
        integer = integer.sliced(1);
    while (!fraction.isEmpty() && fraction.back() == QLatin1Char('0'))
        fraction.chop(1);
    d.integer = integer;
    d.fraction = fraction;
    return true;
}

std::optional<double> PlainDouble(QStringView text)
{
    const qsizetype n = text.size();
    // The limit of 40 is also the size of the digits buffer below; change them together.
    if (n == 0 || n > 40)
        return std::nullopt;
    const char16_t* c = text.utf16();
    const qsizetype first = c[0] == u'-' ? 1 : 0;
    qsizetype dot = -1;
    uint64_t whole = 0; // the digits without the point; of no use (and wrapped) past 15 digits
    for (qsizetype i = first; i < n; ++i) {
        // Characters below "0" wrap to huge unsigned values, so one comparison rejects both sides
        // of the digit range.
        if (const unsigned digit = unsigned(c[i]) - u'0'; digit <= 9) {
            whole = whole * 10 + digit;
        } else if (c[i] == u'.' && dot < 0) {
            dot = i;
        } else {
            return std::nullopt;
        }
    }
    // A point needs digits on both sides here; ".5" and "5." are left to the caller's slower path.
    if (n == first || dot == first || dot == n - 1)
        return std::nullopt;
    const qsizetype count = n - first - (dot < 0 ? 0 : 1);
    // Up to 15 digits and 22 decimals, both parts are exact doubles and one division rounds as reading
    // the text does.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const qsizetype decimals = dot < 0 ? 0 : n - 1 - dot;
    if (count <= 15 && decimals <= 22) {
        // For "12.50" whole is 1250 with 2 decimals, and 1250 / 100 gives 12.5.
        const double v = double(int64_t(whole)) / kPowers[decimals];
        return first ? -v : v;
    }
    // Every character is a digit, the sign or the point: the bytes are the text.
    char digits[40];
    // std::from_chars reads char, not UTF-16, so the text is narrowed first.
    std::copy(c, c + n, digits);
    double v = 0;
    const auto [end, error] = std::from_chars(digits, digits + n, v);
    if (error != std::errc() || end != digits + n)
        return std::nullopt;
    return v;
}

std::optional<double> ToDouble(QStringView text)
{
    if (const std::optional<double> plain = PlainDouble(text))
        return plain;
    // Texts such as "+5", ".5" or "1e3" get here.
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

bool AppendPrintNumber(QString& out, QStringView decimal)
{
    // Up to 15 significant digits a double gives its decimal text back unchanged, so the print form can
    // be read off the text; below 0.0001 Str would write an exponent.
    DecimalText d;
    if (!SplitDecimal(decimal, d))
        return false;
    if (d.integer.isEmpty()) {
        qsizetype zeros = 0;
        while (zeros < d.fraction.size() && d.fraction[zeros] == QLatin1Char('0'))
            ++zeros;
        // "0.00012" has three zeros and prints as " .00012 "; a fourth zero would need an
        // exponent. Leading zeros are not significant, so they do not count towards the 15.
        if (zeros > 3 || d.fraction.size() - zeros > 15)
            return false;
    } else if (d.integer.size() + d.fraction.size() > 15) {
        return false;
    }
    // A sign, at most 18 digits (three zeros after the point before 15 others), the point, a blank.
    QChar text[24];
    QChar* c = text;
    *c++ = d.negative && !d.IsZero() ? QLatin1Char('-') : QLatin1Char(' ');
    // Both parts of a zero are empty, so its one digit is written here; "-0.0" becomes " 0 ".
    if (d.IsZero())
        *c++ = QLatin1Char('0');
    c = std::copy(d.integer.begin(), d.integer.end(), c);
    if (!d.fraction.isEmpty()) {
        *c++ = QLatin1Char('.');
        c = std::copy(d.fraction.begin(), d.fraction.end(), c);
    }
    *c++ = QLatin1Char(' ');
    out.append(text, c - text);
    return true;
}

} // namespace rt
