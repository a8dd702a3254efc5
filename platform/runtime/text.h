// SPDX-License-Identifier: MIT
#pragma once
// Text helpers with the classic semantics the program's texts rely on: positions count from 1, only
// blanks are trimmed, Str puts a blank before a non-negative number, and numbers in files take their
// "print" form (" 5 ", "-5 ").

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

namespace rt
{

QString Trim(const QString& s);        // blanks only, both ends
QStringView TrimBlanks(QStringView s); // the same without a copy
// Without the white space around it, as QStringView::trimmed: a text that starts and ends with a printing
// ASCII character, as most do, comes back as it is without a call.
inline QStringView Trimmed(QStringView s)
{
    const auto printing = [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x7f; };
    if (s.isEmpty() || (printing(s.front()) && printing(s.back())))
        return s;
    // The blanks around a number (" 5 ") come off in place; any other space is left to Qt.
    while (!s.isEmpty() && s.front() == u' ')
        s = s.sliced(1);
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    if (s.isEmpty() || (printing(s.front()) && printing(s.back())))
        return s;
    return s.trimmed();
}
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString UCase(const QString& s);
QString LCase(const QString& s);
QString Space(int n);
QString Left(const QString& s, int n);
QString Right(const QString& s, int n);
// Mid(s, start[, length]) with start from 1; start < 1 or a negative length raises 5.
QString Mid(const QString& s, int start, int length = -1);
// InStr(start, text, find): position from 1, 0 when absent; an empty find gives start (when start <= Len+1).
int InStr(int start, const QString& text, const QString& find);
int InStr(const QString& text, const QString& find);
// Replaces every occurrence; an empty searched text leaves the text as it is.
QString Replace(const QString& text, const QString& find, const QString& with);
// Pads with blanks on the right, or cuts, to exactly n characters (fixed-width columns).
QString PadRight(const QString& s, int n);
// The text without its line breaks (CR and LF), fit to be one value of a line-based file.
QString OneLine(QString s);

// Str: " 5", "-5", " 2.5" (a point, whatever the locale).
QString Str(double v);
QString Str(qint64 v);
// The form a number takes when printed into a file: Str and a trailing blank (" 5 ", "-5 ").
QString PrintNumber(qint64 v);
QString PrintNumber(double v);

// Plain decimal text ("-0012.50", "+3", ".5"): a sign, digits and a point, nothing else, one digit at
// least. The parts are views into the text, the integer digits without their leading zeros and the
// fraction without its trailing zeros ("12.5" of "-0012.50"); both are empty for zero.
struct DecimalText {
    bool negative = false;
    QStringView integer;
    QStringView fraction;

    bool IsZero() const { return integer.isEmpty() && fraction.isEmpty(); }
};
bool SplitDecimal(QStringView text, DecimalText& d);
// The value of "-digits.digits" (sign and fraction optional), as QString::toDouble gives it, read without
// Qt's number parser; none for any other text, which the caller reads the long way.
std::optional<double> PlainDouble(QStringView text);
// The value of a number text as QString::toDouble reads it (plain text the short way); none when the
// text is no number.
std::optional<double> ToDouble(QStringView text);
// Appends PrintNumber of the value of plain decimal text exactly as the conversion through a double
// would, when the text has at most 15 significant digits and no print form in exponent notation;
// answers false (and appends nothing) for any other text.
bool AppendPrintNumber(QString& out, QStringView decimal);

// Val: the leading number of a text (blanks skipped, stops at the first character that does not fit).
double Val(const QString& s);
// IsNumeric: the whole text (blanks around it allowed) is a decimal number.
bool IsNumeric(const QString& s);

// Format of a number with a pattern of "0", "#", "." and literal characters ("000000", "###0.00",
// "R000", "00 "). Rounds half away from zero. decimal is the separator written for ".".
QString Format(double v, const QString& pattern, QChar decimal = QLatin1Char('.'));

} // namespace rt
