// SPDX-License-Identifier: MIT
#include "platform/msproject/link_text.h"

#include "platform/msproject/errors.h"
#include "platform/msproject/plan_date.h"
#include "platform/runtime/text.h"

#include <charconv>
#include <cmath>

namespace msp
{

// Turns link text such as "3FS+2 days" into LinkItem records and back, under the caller's
// LinkTextRules. Parsing cuts the text at the list separator and reads a part from left to right
// as number, relation word and lag; the first bad part raises an error and no list is returned.
// Lags are held in working minutes, or as a plain percentage, and are divided back into their unit
// when written. Reading takes the words of rules.output and rules.accepted, while writing uses
// rules.output alone.
RelationWords RelationWords::English()
{
    return {QStringLiteral("FS"), QStringLiteral("SS"), QStringLiteral("FF"), QStringLiteral("SF")};
}

RelationWords RelationWords::Portuguese()
{
    return {QStringLiteral("TI"), QStringLiteral("II"), QStringLiteral("TT"), QStringLiteral("IT")};
}

namespace
{

bool TypeOfWord(QStringView word, const LinkTextRules& rules, LinkType& type)
{
    auto try_set = [&](const RelationWords& w) {
        const std::pair<const QString*, LinkType> pairs[] = {
            {&w.fs, LinkType::FS}, {&w.ss, LinkType::SS}, {&w.ff, LinkType::FF}, {&w.sf, LinkType::SF}};
        // Words alike but for case have one length: most words are passed over by it. A word as the
        // rules write it, as most are, is known without folding case.
        for (const auto& [text, t] : pairs) {
            if (text->size() == word.size() && !text->isEmpty() &&
                (QStringView(*text) == word || text->compare(word, Qt::CaseInsensitive) == 0)) {
                type = t;
                return true;
            }
        }
        return false;
    };
    // The output words are tried before the accepted sets, so a word that two sets give to
    // different types takes the meaning it has in the output. When nothing matches, type is left
    // as it was.
    if (try_set(rules.output))
        return true;
    for (const auto& w : rules.accepted) {
        if (try_set(w))
            return true;
    }
    return false;
}

const QString& WordOf(LinkType type, const RelationWords& w)
{
    switch (type) {
    case LinkType::FS:
        return w.fs;
    case LinkType::SS:
        return w.ss;
    case LinkType::FF:
        return w.ff;
    case LinkType::SF:
        return w.sf;
    }
    return w.fs;
}

// A task number: a few ASCII digits read in place, anything else as toInt reads it.
int TaskNumber(QStringView digits, bool& ok)
{
    // Nine digits give at most 999999999, which fits an int, so the loop below needs no overflow
    // check. Longer runs go to toInt, which reports overflow through ok.
    if (digits.size() > 9)
        return digits.toInt(&ok);
    int n = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return digits.toInt(&ok);
        n = n * 10 + (c.unicode() - u'0');
    }
    ok = true;
    return n;
}

[[noreturn]] void RaiseBadItem(const QString& item)
{
    RaiseInvalid(QStringLiteral("The link \"%1\" is not valid.").arg(item));
}

} // namespace

std::vector<LinkItem> ParseLinkText(const QString& text, const LinkTextRules& rules)
{
    std::vector<LinkItem> items;
    if (rt::Trimmed(text).isEmpty())
        return items;
    // Views into the text, found as they are read: an import sets the links of thousands of tasks.
    for (const QStringView raw : QStringView(text).tokenize(rules.listSeparator)) {
        const QStringView part = rt::Trimmed(raw);
        // Empty parts are passed over, so "3,,5" gives two items.
        if (part.isEmpty())
            continue;
        qsizetype i = 0;
        while (i < part.size() && part[i].isDigit())
            ++i;
        if (i == 0)
            RaiseBadItem(part.toString());
        LinkItem item;
        bool ok = false;
        item.id = TaskNumber(part.left(i), ok);
        if (!ok)
            RaiseBadItem(part.toString());
        while (i < part.size() && part[i] == QLatin1Char(' '))
            ++i;
        const qsizetype wordStart = i;
        while (i < part.size() && part[i].isLetter())
            ++i;
        const QStringView word = part.sliced(wordStart, i - wordStart);
        // Without a word the item keeps its default, LinkType::FS, so "3+2 days" reads like "3FS+2
        // days".
        if (!word.isEmpty() && !TypeOfWord(word, rules, item.type))
            RaiseBadItem(part.toString());
        const QStringView lag = rt::Trimmed(part.sliced(i));
        if (!lag.isEmpty()) {
            const auto amount = ParseAmount(lag, TimeUnit::Days, rules.decimal);
            if (!amount)
                RaiseBadItem(part.toString());
            item.lagUnit = amount->unit;
            // With 480 minutes to the day, "+2 days" is stored as 960, while "+50%" stays 50 and
            // is not rounded.
            item.lag = amount->unit == TimeUnit::Percent
                           ? amount->value
                           : std::round(amount->value * double(rules.units.MinutesPer(amount->unit)));
            if (!FitsPlanSpan(item.lag))
                RaiseInvalid(QStringLiteral("The lag of the link \"%1\" is longer than a plan can hold.")
                                 .arg(part.toString()));
        }
        items.push_back(item);
    }
    return items;
}

void AppendLinkItem(QString& out, const LinkItem& item, const LinkTextRules& rules)
{
    char id[16];
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    const char* end = std::to_chars(id, id + sizeof id, item.id).ptr;
    out.append(QLatin1String(id, end - id));
    // Without a lag the unit is not written either: task 3 gives "3" for finish-to-start and "3SS"
    // for start-to-start.
    if (item.lag == 0) {
        if (item.type != LinkType::FS)
            out += WordOf(item.type, rules.output);
        return;
    }
    out += WordOf(item.type, rules.output);
    double value = item.lag;
    if (item.lagUnit != TimeUnit::Percent)
        value = item.lag / double(rules.units.MinutesPer(item.lagUnit));
    // At most two decimals are written: 720 minutes at 480 a day give 1.5.
    value = std::round(value * 100) / 100;
    // The sign is written here and the amount without it, so a positive lag also shows its "+".
    out += value < 0 ? QLatin1Char('-') : QLatin1Char('+');
    AppendAmount(out, std::fabs(value), item.lagUnit, rules.decimal);
}

QString FormatLinkItem(const LinkItem& item, const LinkTextRules& rules)
{
    QString out;
    AppendLinkItem(out, item, rules);
    return out;
}

} // namespace msp
