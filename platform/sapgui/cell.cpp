// SPDX-License-Identifier: MIT
#include "platform/sapgui/cell.h"

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>

namespace sapgui
{

namespace
{

[[noreturn]] void Mismatch(const FieldDef& f, const QString& value)
{
    rt::Raise(rt::kTypeMismatch, QStringLiteral("Type mismatch: \"%1\" cannot be written to field %2 (%3)")
                                     .arg(value, f.name, AbapTypeName(f.type)));
}

bool AllDigits(const QString& s)
{
    for (QChar c : s)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

// "YYYYMMDD" read without Qt's date parser, which looks up the time zone on every call.
QDate DigitsDate(QStringView s)
{
    if (s.size() != 8)
        return {};
    int n[8];
    for (int i = 0; i < 8; ++i) {
        const int d = s[i].unicode() - '0';
        if (d < 0 || d > 9)
            return {};
        n[i] = d;
    }
    return QDate(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
}

// "yyyyMMdd" by hand: QDate's formatting goes through the calendar and the locale, which the many
// thousand date cells of an export feel.
QString Digits(const QDate& d)
{
    // One conversion from the day number: year(), month() and day() each make their own.
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return d.toString(QStringLiteral("yyyyMMdd"));
    const int digits[] = {year / 1000, year / 100 % 10, year / 10 % 10, year % 10,
                          month / 10,  month % 10,      day / 10,       day % 10};
    QString text(8, Qt::Uninitialized);
    for (int i = 0; i < 8; ++i)
        text[i] = QChar(u'0' + digits[i]);
    return text;
}

// The texts last made for a few hundred keys, one a slot: a plan's many cells of the same few hundred days
// and amounts share a text instead of an allocation and a free each in every export's large tables.
template <typename Key, size_t Slots> class RecentTexts
{
    static_assert(std::has_single_bit(Slots));

  public:
    template <typename Make> const QString& Get(size_t hash, const Key& key, Make make)
    {
        Entry& entry = entries_[hash & (Slots - 1)];
        if (!entry.set || !(entry.key == key)) {
            entry.text = make();
            entry.key = key;
            entry.set = true;
        }
        return entry.text;
    }

  private:
    struct Entry {
        Key key{};
        bool set = false;
        QString text;
    };
    std::array<Entry, Slots> entries_;
};

// A date field's internal form of a date, shared with the cells written before.
QString DatsText(const QDate& d)
{
    if (!d.isValid())
        return QStringLiteral("00000000");
    thread_local RecentTexts<qint64, 1024> recent;
    const qint64 day = d.toJulianDay();
    return recent.Get(size_t(day), day, [&] { return Digits(d); });
}

// One run of four digits (the year) among runs of one or two.
bool HasFourDigitYear(const QString& date)
{
    int years = 0, run = 0;
    for (qsizetype i = 0; i <= date.size(); ++i) {
        if (i < date.size() && date[i].isDigit() && date[i].unicode() < 128) {
            ++run;
            continue;
        }
        if (run == 4)
            ++years;
        else if (run > 2)
            return false;
        run = 0;
    }
    return years == 1;
}

QString DateText(const FieldDef& f, const QVariant& value, const rt::LocaleProfile& locale)
{
    if (value.metaType().id() == QMetaType::QDate) {
        return DatsText(value.toDate());
    }
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(QStringLiteral("yyyyMMdd"));
    const QString s = value.toString().trimmed();
    if (s.isEmpty() || s == QLatin1String("00000000"))
        return QStringLiteral("00000000");
    if (s.size() == 8 && AllDigits(s)) {
        if (DigitsDate(s).isValid())
            return s;
        Mismatch(f, s);
    }
    // The short date of the regional settings, with or without a time after it. Only a four-digit year is
    // taken: "1/5/26" would be read as 1926 or as year 26.
    const QString datePart = s.section(QLatin1Char(' '), 0, 0);
    if (!HasFourDigitYear(datePart))
        Mismatch(f, s);
    QDate d = QLocale::c().toDate(datePart, locale.shortDateFormat);
    if (!d.isValid())
        d = QDate::fromString(datePart, Qt::ISODate);
    if (!d.isValid())
        Mismatch(f, s);
    return d.toString(QStringLiteral("yyyyMMdd"));
}

QString TimeText(const FieldDef& f, const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QTime)
        return value.toTime().toString(QStringLiteral("HHmmss"));
    const QString s = value.toString().trimmed();
    if (s.isEmpty())
        return QStringLiteral("000000");
    if (s.size() == 6 && AllDigits(s))
        return s;
    const QTime t = QTime::fromString(s, QStringLiteral("H:mm:ss"));
    if (t.isValid())
        return t.toString(QStringLiteral("HHmmss"));
    Mismatch(f, s);
}

double ParseNumber(const FieldDef& f, const QVariant& value, const rt::LocaleProfile& locale)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
        return value.toDouble();
    default:
        break;
    }
    QString s = value.toString().trimmed();
    if (s.isEmpty())
        return 0.0;
    if (!locale.decimalSeparator.isEmpty() && locale.decimalSeparator != QLatin1String("."))
        s.replace(locale.decimalSeparator, QStringLiteral("."));
    // Digits, one point, one sign in front: "+2", "-.5", ".5", "12.25".
    int i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (s[i].isDigit() && s[i].unicode() < 128)
            digits = true;
        else if (s[i] == QLatin1Char('.') && !point)
            point = true;
        else
            Mismatch(f, value.toString());
    }
    if (!digits)
        Mismatch(f, value.toString());
    return s.toDouble();
}

// A scaled packed number in its fixed form, without the sign of a negative zero.
QString FixedText(double scaled, double scale, int decimals)
{
    // Below 2^52 the digits of the scaled number are that form, written without a double's conversion.
    if (decimals >= 0 && decimals <= 20 && std::fabs(scaled) < 1e15) {
        char digits[48];
        char* begin = std::end(digits);
        auto rest = static_cast<unsigned long long>(std::fabs(scaled));
        for (int i = 0; i < decimals; ++i, rest /= 10)
            *--begin = char('0' + rest % 10);
        if (decimals > 0)
            *--begin = '.';
        do {
            *--begin = char('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (scaled < 0)
            *--begin = '-';
        return QString::fromLatin1(begin, std::end(digits) - begin);
    }
    if (char digits[64]; decimals >= 0 && std::isfinite(scaled)) {
        const auto [end, error] =
            std::to_chars(digits, std::end(digits), scaled / scale, std::chars_format::fixed, decimals);
        const char* begin = digits[0] == '-' && scaled == 0 ? digits + 1 : digits;
        if (error == std::errc())
            return QString::fromLatin1(begin, end - begin);
    }
    QString text = QString::number(scaled / scale, 'f', decimals);
    if (text.startsWith(QLatin1Char('-')) && scaled == 0)
        text.remove(0, 1);
    return text;
}

QString NumberText(const FieldDef& f, double v)
{
    if (f.type == AbapType::Fltp)
        return QString::number(v, 'g', 17);
    if (f.type == AbapType::Int4) {
        const double r = std::round(v);
        if (std::fabs(r) > 2147483647.0)
            rt::Raise(rt::kOverflow, QStringLiteral("Overflow in field %1").arg(f.name));
        return QString::number(qint64(r));
    }
    // Packed numbers round half away from zero to their decimals.
    const double scale = std::pow(10.0, f.decimals);
    const double scaled = std::round(v * scale);
    const int integerDigits = f.length - f.decimals;
    if (std::fabs(scaled) >= std::pow(10.0, f.length) || integerDigits < 0)
        rt::Raise(rt::kOverflow, QStringLiteral("Overflow in field %1").arg(f.name));
    // Within the field's digits the scaled number is exact: every correctly rounded fixed form is this one.
    // The text is shared with the cells written before, as a date's is.
    if (f.decimals >= 0 && std::isfinite(scaled)) {
        thread_local RecentTexts<std::pair<uint64_t, int>, 512> recent;
        const uint64_t bits = std::bit_cast<uint64_t>(scaled);
        // Whole numbers differ in the high bits alone: a multiplication mixes them into the slot's nine.
        return recent.Get(size_t(((bits + uint64_t(f.decimals)) * 0x9e3779b97f4a7c15u) >> 55), {bits, f.decimals},
                          [&] { return FixedText(scaled, scale, f.decimals); });
    }
    return FixedText(scaled, scale, f.decimals);
}

QString NumberText(const FieldDef& f, const QVariant& value, const rt::LocaleProfile& locale)
{
    return NumberText(f, ParseNumber(f, value, locale));
}

QString NumcText(const FieldDef& f, const QVariant& value)
{
    QString s;
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        s = QString::number(qint64(std::llround(value.toDouble())));
        break;
    default:
        s = value.toString().trimmed();
    }
    if (s.isEmpty())
        return QString(f.length, QLatin1Char('0'));
    if (!AllDigits(s))
        Mismatch(f, s);
    while (s.size() > f.length && s.startsWith(QLatin1Char('0')))
        s.remove(0, 1);
    if (s.size() > f.length)
        rt::Raise(rt::kOverflow, QStringLiteral("Overflow in field %1").arg(f.name));
    return s.rightJustified(f.length, QLatin1Char('0'));
}

} // namespace

namespace
{

// Text in static storage: copies of it share no reference count, so that every new row of a table can
// take its initial values cheaply.
QString StaticPrefix(const char16_t* text, qsizetype textSize, qsizetype size)
{
    if (size > textSize)
        return {};
    return QString::fromRawData(reinterpret_cast<const QChar*>(text), size);
}

constexpr char16_t kZeros[] = u"0000000000000000000000000000000000000000000000000000000000000000";
constexpr char16_t kZeroFraction[] = u"0.000000000000000000000000000000";

} // namespace

QString InitialValue(const FieldDef& f)
{
    switch (f.type) {
    case AbapType::Numc: {
        const QString zeros = StaticPrefix(kZeros, std::size(kZeros) - 1, f.length);
        return zeros.isNull() ? QString(f.length, QLatin1Char('0')) : zeros;
    }
    case AbapType::Dats:
        return QStringLiteral("00000000");
    case AbapType::Tims:
        return QStringLiteral("000000");
    case AbapType::Quan:
    case AbapType::Curr:
    case AbapType::Dec: {
        if (f.decimals <= 0)
            return QStringLiteral("0");
        const QString zero = StaticPrefix(kZeroFraction, std::size(kZeroFraction) - 1, 2 + f.decimals);
        return zero.isNull() ? QString::number(0.0, 'f', f.decimals) : zero;
    }
    case AbapType::Int4:
    case AbapType::Fltp:
        return QStringLiteral("0");
    default:
        return {};
    }
}

QString ToInternal(const FieldDef& f, const QVariant& value, const rt::LocaleProfile& locale)
{
    switch (f.type) {
    case AbapType::Numc:
        return NumcText(f, value);
    case AbapType::Dats:
        return DateText(f, value, locale);
    case AbapType::Tims:
        return TimeText(f, value);
    case AbapType::Quan:
    case AbapType::Curr:
    case AbapType::Dec:
    case AbapType::Int4:
    case AbapType::Fltp:
        return NumberText(f, value, locale);
    default: {
        QString s = value.metaType().id() == QMetaType::Double ? rt::Trim(rt::Str(value.toDouble())) : value.toString();
        // Key fields keep an over-long value, so that the system refuses it instead of storing a cut key
        // that may name another object.
        if (s.size() > f.length && !f.key)
            s.truncate(f.length);
        return rt::RTrim(s);
    }
    }
}

QString DateToInternal(const FieldDef& f, const QDate& date, const rt::LocaleProfile& locale)
{
    if (f.type == AbapType::Dats)
        return DatsText(date);
    return ToInternal(f, date, locale);
}

QString NumberToInternal(const FieldDef& f, double value, const rt::LocaleProfile& locale)
{
    switch (f.type) {
    case AbapType::Quan:
    case AbapType::Curr:
    case AbapType::Dec:
    case AbapType::Int4:
    case AbapType::Fltp:
        return NumberText(f, value);
    default:
        return ToInternal(f, value, locale);
    }
}

namespace
{

bool AllAsciiDigits(QStringView s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A decimal separator of the regional settings that plain decimal text cannot hold: ParseNumber's
// replacement leaves such text as it is.
bool SeparatorOutsideDecimals(const rt::LocaleProfile& locale)
{
    for (QChar c : locale.decimalSeparator)
        if (c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-'))
            return false;
    return true;
}

// NumberText of plain decimal text that fits the field without rounding; null otherwise.
QString PlainNumberText(const FieldDef& f, QStringView text, const rt::LocaleProfile& locale)
{
    rt::DecimalText d;
    if (!SeparatorOutsideDecimals(locale) || !rt::SplitDecimal(text, d))
        return {};
    const qsizetype decimals = f.type == AbapType::Int4 ? 0 : f.decimals;
    const qsizetype length = f.type == AbapType::Int4 ? 9 : f.length;
    // Within 15 digits the double's rounding is exact; beyond the field's length it overflows.
    if (d.fraction.size() > decimals || decimals > length ||
        d.integer.size() + decimals > std::min<qsizetype>(length, 15))
        return {};
    if (d.IsZero())
        return InitialValue(f); // the same text, shared
    // A sign, at most 15 digits and a point.
    QChar out[20];
    QChar* c = out;
    if (d.negative)
        *c++ = QLatin1Char('-');
    if (d.integer.isEmpty())
        *c++ = QLatin1Char('0');
    c = std::copy(d.integer.begin(), d.integer.end(), c);
    if (decimals > 0) {
        *c++ = QLatin1Char('.');
        c = std::copy(d.fraction.begin(), d.fraction.end(), c);
        c = std::fill_n(c, decimals - d.fraction.size(), QLatin1Char('0'));
    }
    return QString(out, c - out);
}

} // namespace

QString TextToInternal(const FieldDef& f, QStringView text, const rt::LocaleProfile& locale)
{
    switch (f.type) {
    case AbapType::Dats:
        if (text.isEmpty() || text == u"00000000")
            return QStringLiteral("00000000");
        if (text.size() == 8 && DigitsDate(text).isValid())
            return text.toString();
        break;
    case AbapType::Numc:
        if (!text.isEmpty() && AllAsciiDigits(text)) {
            while (text.size() > f.length && text.front() == QLatin1Char('0'))
                text = text.sliced(1);
            if (text.size() <= f.length) {
                QString out(f.length - text.size(), QLatin1Char('0'));
                out += text;
                return out;
            }
        }
        break;
    case AbapType::Quan:
    case AbapType::Curr:
    case AbapType::Dec:
    case AbapType::Int4: {
        // The number's own reading trims the text first.
        QString number = PlainNumberText(f, text.trimmed(), locale);
        if (!number.isNull())
            return number;
        break;
    }
    case AbapType::Tims:
    case AbapType::Fltp:
        break;
    default:
        if (text.size() > f.length && !f.key) {
            // Never half a character: a pair of surrogates is cut whole.
            text.truncate(f.length > 0 && text[f.length - 1].isHighSurrogate() ? f.length - 1 : f.length);
        }
        while (!text.isEmpty() && text.back() == QLatin1Char(' '))
            text.chop(1);
        return text.toString();
    }
    return ToInternal(f, text.toString(), locale);
}

QString TextCell(const FieldDef& f, const QString& text, const rt::LocaleProfile& locale)
{
    switch (f.type) {
    case AbapType::Dats:
        if (text.size() == 8 && DigitsDate(text).isValid())
            return text;
        break;
    case AbapType::Numc:
        if (text.size() == f.length && AllAsciiDigits(text))
            return text;
        break;
    case AbapType::Quan:
    case AbapType::Curr:
    case AbapType::Dec:
    case AbapType::Int4:
    case AbapType::Fltp:
        // No number is zero, in the shared text of the field's initial value (a field with more decimals
        // than digits overflows even then).
        if (rt::TrimBlanks(text).isEmpty() && f.decimals <= f.length)
            return InitialValue(f);
        if (f.type != AbapType::Fltp)
            return TextToInternal(f, text, locale);
        break;
    case AbapType::Tims:
        break;
    default:
        if ((text.size() <= f.length || f.key) && (text.isEmpty() || text.back() != QLatin1Char(' ')))
            return text;
        break;
    }
    return ToInternal(f, text, locale);
}

QVariant FromInternal(const FieldDef& f, const QString& internal)
{
    switch (f.type) {
    case AbapType::Dats: {
        const QDate d = DigitsDate(internal);
        if (!d.isValid())
            return QStringLiteral("00000000");
        return d;
    }
    case AbapType::Int4:
        return internal.toInt();
    case AbapType::Quan:
    case AbapType::Curr:
    case AbapType::Dec:
    case AbapType::Fltp:
        return internal.toDouble();
    default:
        return internal;
    }
}

double NumberFromInternal(const FieldDef& f, const QString& internal)
{
    // Dates and whole numbers take their own road; every other field reads a plain number as it stands.
    if (f.type != AbapType::Dats && f.type != AbapType::Int4)
        if (const auto v = rt::PlainDouble(internal))
            return *v;
    return FromInternal(f, internal).toDouble();
}

void AppendOutput(QString& workArea, const FieldDef& f, const QString& internal)
{
    const int width = f.OutputLength();
    const bool initialForm =
        internal.isEmpty() && (f.type == AbapType::Numc || f.type == AbapType::Dats || f.type == AbapType::Tims);
    const QString& value = initialForm ? InitialValue(f) : internal;
    const int length = std::min(int(value.size()), width);
    if (IsNumeric(f.type)) {
        workArea.resize(workArea.size() + (width - length), QLatin1Char(' '));
        workArea.append(QStringView(value).left(length));
    } else {
        workArea.append(QStringView(value).left(length));
        workArea.resize(workArea.size() + (width - length), QLatin1Char(' '));
    }
}

QString ToOutput(const FieldDef& f, const QString& internal)
{
    QString out;
    AppendOutput(out, f, internal);
    return out;
}

} // namespace sapgui
