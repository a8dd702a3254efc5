// SPDX-License-Identifier: MIT
#include "core/task_fields.h"

#include "core/app.h"
#include "core/fvek.h"
#include "platform/msproject/task.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

#include <algorithm>
#include <cmath>

namespace
{

// The field a known name selects: a kind and its number.
enum class Kind {
    // The answer for an unknown name; FieldText gives it empty text, so the caller's constant can
    // take its place.
    None,
    Text,
    Date,
    Number,
    Cost,
    Percent,
    Flag,
    ActualStart,
    ActualFinish,
    BaselineStart,
    BaselineFinish
};

// The number n matters for the numbered kinds only and is 0 for the rest.
struct FieldRef {
    Kind kind = Kind::None;
    int n = 0;
};

// Tries the numbered families first, then the fixed names. A prefix with a bad number does not end
// the search, but matches no fixed name either and comes out as None.
FieldRef Known(const QString& name)
{
    static const struct {
        const char* prefix;
        Kind kind;
        int last;
    } numbered[] = {{"Text", Kind::Text, 30},
                    {"Date", Kind::Date, 4},
                    {"Number", Kind::Number, 4},
                    {"Cost", Kind::Cost, 4},
                    {"Flag", Kind::Flag, 5}};
    for (const auto& f : numbered) {
        const QLatin1String prefix(f.prefix);
        if (!name.startsWith(prefix))
            continue;
        const QString digits = name.mid(prefix.size());
        bool ok = false;
        const int n = digits.toInt(&ok);
        // Comparing with the number written back accepts one spelling per field: "Text5" passes,
        // while "Text05" and "Text+5" parse as 5 but differ from "5". The range check turns away
        // "Text0" and "Text31".
        if (ok && n >= 1 && n <= f.last && digits == QString::number(n))
            return {f.kind, n};
    }
    if (name == QLatin1String("ActualStart"))
        return {Kind::ActualStart, 0};
    if (name == QLatin1String("ActualFinish"))
        return {Kind::ActualFinish, 0};
    if (name == QLatin1String("BaselineStart"))
        return {Kind::BaselineStart, 0};
    if (name == QLatin1String("BaselineFinish"))
        return {Kind::BaselineFinish, 0};
    if (name == QLatin1String("% Complete"))
        return {Kind::Percent, 0};
    return {};
}

// An unset date becomes empty text here, which lets TaskFieldText fall back to the constant;
// BaselineText writes "NA" instead.
QString DateText(msp::PlanDate d, const rt::LocaleProfile& locale)
{
    return d.IsNA() ? QString() : msp::FormatPlanDate(d, locale);
}

// Empty text means "no value" to TaskFieldText, so unset dates, zero numbers, zero costs and
// cleared flags all come out empty.
QString FieldText(const FieldRef& f, const msp::Task& task, const rt::LocaleProfile& locale)
{
    switch (f.kind) {
    case Kind::None:
        return {};
    case Kind::Text:
        return task.Text(f.n);
    case Kind::Date:
        return DateText(task.DateField(f.n), locale);
    case Kind::ActualStart:
        return DateText(task.ActualStart(), locale);
    case Kind::ActualFinish:
        return DateText(task.ActualFinish(), locale);
    case Kind::BaselineStart:
        return DateText(task.BaselineStart(), locale);
    case Kind::BaselineFinish:
        return DateText(task.BaselineFinish(), locale);
    case Kind::Number:
        return task.Number(f.n) == 0 ? QString() : rt::CStr(task.Number(f.n), locale);
    // The zero test follows the rounding, so 0.00004 counts as no value, while 12.34567 becomes
    // 12.3457.
    case Kind::Cost: {
        // A currency amount keeps four decimals.
        const double amount = std::round(task.Cost(f.n) * 10000.0) / 10000.0;
        return amount == 0 ? QString() : rt::CStr(amount, locale);
    }
    case Kind::Percent:
        // Unlike numbers and costs, zero percent is written as "0", so the constant does not
        // replace it.
        return QString::number(task.PercentComplete());
    case Kind::Flag:
        return task.Flag(f.n) ? QStringLiteral("X") : QString();
    }
    return {};
}

} // namespace

QString TaskFieldText(const QString& fieldName, const QString& constant, const msp::Task& task,
                      const rt::LocaleProfile& locale)
{
    const bool blank = fieldName.isEmpty() || fieldName == QLatin1String(" ");
    QString result = blank ? constant : FieldText(Known(fieldName), task, locale);
    // A set flag is written as "X", so falling back to a constant "X" would make a cleared flag
    // look set. With a blank field name the "X" has already been taken above as the plain value.
    if (result.isEmpty() && constant != QLatin1String("X"))
        result = constant;
    return result;
}

QString BaselineText(const QString& value, const QString& fieldName, const msp::Task& task,
                     const rt::LocaleProfile& locale)
{
    // The incoming value is only tested for "NA"; any other value, even an empty one, leads to the
    // baseline lookup. Field names other than the two baseline ones give empty text.
    if (value == QLatin1String("NA"))
        return {};
    const auto text = [&](msp::PlanDate d) { return d.IsNA() ? QStringLiteral("NA") : msp::FormatPlanDate(d, locale); };
    if (fieldName == QLatin1String("BaselineStart"))
        return text(task.BaselineStart());
    if (fieldName == QLatin1String("BaselineFinish"))
        return text(task.BaselineFinish());
    return {};
}

// Finish constraints give empty text here and start constraints do so in FinishConstraint, so at
// most one of the two codes is filled for a task.
QString StartConstraint(const msp::Task& task)
{
    switch (task.ConstraintType()) {
    case msp::kMustStartOn:
        return QStringLiteral("1");
    case msp::kStartNoEarlierThan:
        return QStringLiteral("2");
    case msp::kStartNoLaterThan:
        return QStringLiteral("3");
    default:
        return {};
    }
}

QString FinishConstraint(const msp::Task& task)
{
    switch (task.ConstraintType()) {
    case msp::kMustFinishOn:
        return QStringLiteral("1");
    case msp::kFinishNoEarlierThan:
        return QStringLiteral("2");
    case msp::kFinishNoLaterThan:
        return QStringLiteral("3");
    default:
        return {};
    }
}

// Tests length and dots only; letters pass, so "A1" counts as a number of its own and "1.2" does
// not.
bool HasActivityNumber(const msp::Task& task)
{
    const QString& wbs = task.WBS();
    return !wbs.isEmpty() && wbs.size() <= 4 && !wbs.contains(QLatin1Char('.'));
}

QString ActivityNumber(const msp::Task& task)
{
    const QString& wbs = task.WBS();
    // This comes before the length checks, so such a WBS is returned unchanged, even when it is
    // longer than four characters or empty.
    if (task.Summary() || task.Milestone())
        return wbs;
    // Four digits are their own number: the form the export writes, so the one it mostly meets again.
    if (wbs.size() == 4 && std::all_of(wbs.begin(), wbs.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return wbs;
    // A numeric WBS is padded, "12" to "0012"; others are only put in upper case, "a1" to "A1",
    // and stay short. A WBS like "1.2" goes on to the ID, where 7 gives "0007" and 12345 gives
    // "2345", so different tasks can derive the same number.
    if (HasActivityNumber(task))
        return rt::UCase(rt::IsNumeric(wbs) ? rt::Format(rt::Val(wbs), QStringLiteral("0000")) : wbs);
    // Only four digits fit; the engine checks a derived number against what is taken.
    return QString::number(task.ID()).rightJustified(4, QLatin1Char('0')).right(4);
}

void ShowMSProject(App& app)
{
    // The application object is empty once released, as after the start-up version check, so
    // callers must have created it again first.
    if (!app.startup.gMSProject)
        rt::Raise(rt::kObjectNotSet);
    msp::Application& msp = *app.startup.gMSProject;
    if (!msp.Visible())
        msp.SetVisible(true);
    app.fvek().Show();
}
