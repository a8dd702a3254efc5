// SPDX-License-Identifier: MIT
#include "platform/msproject/mspdi_fields.h"

#include "platform/msproject/task.h"

#include <unordered_map>

namespace msp
{

// Ties the interchange numbers of custom fields and lag units to the plan's own names and kinds.
// One table, built on first use, gives the number, kind and index of a field; the name lookup is
// an index over that table, and the value text is chosen by the entry's kind. A new field
// therefore belongs in the table alone, as long as its kind is one the value switch handles.
const std::vector<CustomFieldId>& CustomFieldIds()
{
    static const std::vector<CustomFieldId> ids = [] {
        std::vector<CustomFieldId> v;
        auto add = [&](const char* prefix, int n, int id) {
            // The first letter of the prefix decides the kind, and a letter other than T, N, F or
            // D means Cost. A new prefix that shares a first letter would get the wrong kind.
            const char c = prefix[0];
            const CustomKind kind = c == 'T'   ? CustomKind::Text
                                    : c == 'N' ? CustomKind::Number
                                    : c == 'F' ? CustomKind::Flag
                                    : c == 'D' ? CustomKind::Date
                                               : CustomKind::Cost;
            v.push_back({QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n), id, kind, n});
        };
        // The first six numbers go up by three and the rest by one, so they are listed instead of
        // computed.
        const int text1to10[] = {188743731, 188743734, 188743737, 188743740, 188743743,
                                 188743746, 188743747, 188743748, 188743749, 188743750};
        for (int n = 1; n <= 10; ++n)
            add("Text", n, text1to10[n - 1]);
        // The later fields of a kind sit in a separate range: Text11 is 188743997 and Text30 is
        // 188743997 + 19 = 188744016.
        for (int n = 11; n <= 30; ++n)
            add("Text", n, 188743997 + (n - 11));
        for (int n = 1; n <= 5; ++n)
            add("Number", n, 188743767 + (n - 1));
        for (int n = 6; n <= 20; ++n)
            add("Number", n, 188743982 + (n - 6));
        for (int n = 1; n <= 10; ++n)
            add("Flag", n, 188743752 + (n - 1));
        for (int n = 11; n <= 20; ++n)
            add("Flag", n, 188743972 + (n - 11));
        for (int n = 1; n <= 10; ++n)
            add("Date", n, 188743945 + (n - 1));
        for (int n = 1; n <= 3; ++n)
            add("Cost", n, 188743786 + (n - 1));
        for (int n = 4; n <= 10; ++n)
            add("Cost", n, 188743938 + (n - 4));
        return v;
    }();
    return ids;
}

QString CustomFieldName(int fieldId)
{
    static const std::unordered_map<int, QString> byId = [] {
        std::unordered_map<int, QString> m;
        for (const auto& f : CustomFieldIds())
            m[f.fieldId] = f.name;
        return m;
    }();
    const auto it = byId.find(fieldId);
    return it == byId.end() ? QString() : it->second;
}

QString CustomFieldValue(const Task& t, const CustomFieldId& f)
{
    // Zero counts as holding nothing and gives an empty text, as an unset flag does below.
    const auto number = [](double v) { return v != 0 ? QString::number(v, 'g', 15) : QString(); };
    switch (f.kind) {
    case CustomKind::Text:
        return t.Text(f.n);
    case CustomKind::Number:
        return number(t.Number(f.n));
    case CustomKind::Flag:
        return t.Flag(f.n) ? QStringLiteral("1") : QString();
    case CustomKind::Date:
        return t.DateField(f.n).ToIso();
    case CustomKind::Cost:
        return number(t.Cost(f.n));
    }
    return {};
}

// Gives one code for each unit, and UnitOfLagFormat turns that code back into the same unit.
int LagFormatOf(TimeUnit unit)
{
    switch (unit) {
    case TimeUnit::Minutes:
        return 3;
    case TimeUnit::Hours:
        return 5;
    case TimeUnit::Days:
        return 7;
    case TimeUnit::Weeks:
        return 9;
    case TimeUnit::Months:
        return 11;
    case TimeUnit::Percent:
        return 19;
    }
    return 7;
}

TimeUnit UnitOfLagFormat(int format)
{
    // Two codes lead to one unit, so a format of 6 is read as hours and LagFormatOf then gives 5.
    // Days needs no case of its own: 7 falls to the default, as unknown codes do.
    switch (format) {
    case 3:
    case 4:
        return TimeUnit::Minutes;
    case 5:
    case 6:
        return TimeUnit::Hours;
    case 9:
    case 10:
        return TimeUnit::Weeks;
    case 11:
    case 12:
        return TimeUnit::Months;
    case 19:
    case 20:
        return TimeUnit::Percent;
    default:
        return TimeUnit::Days;
    }
}

} // namespace msp
