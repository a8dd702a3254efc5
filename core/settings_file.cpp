// SPDX-License-Identifier: MIT
#include "core/settings_file.h"

#include "core/app.h"
#include "platform/runtime/ansi_file.h"
#include "platform/runtime/integer.h"
#include "platform/runtime/text.h"

#include <variant>
#include <vector>

namespace
{

// A list field: "UserField 00 ", "JoVenture  2 ", "ssAddTab 001 " ...
struct ListField {
    // Ends in the blank or blanks that separate name and index; ListIndex needs them to match
    // exactly.
    QString prefix;
    int digits = 0;                     // 0: the index in its print form (" 2 ")
    int first = 0;                      // first element written
    int size = 0;                       // elements held
    // Null for lists of fixed length, which are written from first to size - 1.
    int16_t Settings::*count = nullptr; // counted lists write first..count
    // Reaches an element without the array's length in the type, so that lists of 4, 15, 17 and
    // 1000 elements share one descriptor type.
    QString& (*at)(Settings&, int) = nullptr;
};

using Field = std::variant<QString Settings::*, bool Settings::*, int16_t Settings::*, int32_t Settings::*, ListField>;

// For a plain field the key is the text in the file. For a list it is not compared; the prefix and
// index decide.
struct Descriptor {
    QString key;
    Field field;
};

// Does no range check: SettingsLines and ApplyLine limit the index before they call it through
// ListField::at.
template <size_t N, std::array<QString, N> Settings::*Member> QString& Element(Settings& s, int i)
{
    return (s.*Member)[size_t(i)];
}

// clang-format off
#define VEK_KEY(name) Descriptor{QStringLiteral(#name), &Settings::name}
// The size must be the exact length of the member's array, as it is part of the member's type; a
// wrong one does not compile.
#define VEK_LIST(name, prefix, digits, first, size, count)                                                   \
    Descriptor{QStringLiteral(#name),                                                                     \
               ListField{QStringLiteral(prefix), digits, first, size, count, &Element<size, &Settings::name>}}

// The file's lines, in order.
const std::vector<Descriptor>& Descriptors()
{
    // Built once, at the first call. A count must stand before its list (SAT before ssAddTab),
    // because ApplyLine drops elements above the count read so far.
    static const std::vector<Descriptor> table = {
        VEK_KEY(sSapLogon), VEK_KEY(FolderTable), VEK_KEY(TableFile), VEK_KEY(ProjFile), VEK_KEY(Project),
        VEK_KEY(ProjDef), VEK_KEY(ProjDesc), VEK_KEY(PerfilProj), VEK_KEY(ProjCal), VEK_KEY(CoArea),
        VEK_KEY(CompCode), VEK_KEY(BusArea), VEK_KEY(PerfilNet), VEK_KEY(TipoNet), VEK_KEY(PlantNet),
        VEK_KEY(MrpNet), VEK_KEY(SchedNet), VEK_KEY(SGlobal), VEK_KEY(ChWbs), VEK_KEY(ChNet), VEK_KEY(ChRel),
        VEK_KEY(ChRec), VEK_KEY(ChOpt), VEK_KEY(NumerarWBS), VEK_KEY(MaskID), VEK_KEY(AlterarDe),
        VEK_KEY(AlterarPara), VEK_KEY(OptEN), VEK_KEY(OptPT), VEK_KEY(OptCT), VEK_KEY(OptELNew),
        VEK_KEY(OptELAdd), VEK_KEY(OptELMin), VEK_KEY(OptELMed), VEK_KEY(OptELMax), VEK_KEY(ChEL),
        VEK_KEY(Tool), VEK_KEY(Status), VEK_KEY(ChUf),
        VEK_LIST(UserField, "UserField ", 2, 0, 15, nullptr),
        VEK_KEY(UfKey), VEK_KEY(UfChar201), VEK_KEY(UfChar202), VEK_KEY(UfChar101), VEK_KEY(UfChar102),
        VEK_KEY(UfDate1), VEK_KEY(UfDate2), VEK_KEY(UfQuan1), VEK_KEY(UfQuan2), VEK_KEY(UfCurr1),
        VEK_KEY(UfUnit1), VEK_KEY(UfCurr2), VEK_KEY(UfUnit2), VEK_KEY(UfFlag1), VEK_KEY(UfFlag2),
        VEK_KEY(ChJv),
        VEK_LIST(JoVenture, "JoVenture ", 0, 0, 4, nullptr),
        VEK_KEY(Jva), VEK_KEY(JvRecovery), VEK_KEY(JvEquity), VEK_KEY(JvObjType), VEK_KEY(ChOf),
        VEK_LIST(OtherFiel, "OtherFiel ", 2, 0, 17, nullptr),
        VEK_KEY(WbsAccAssEl), VEK_KEY(WbsPlanEl), VEK_KEY(WbsBillEl), VEK_KEY(ProfitCtr), VEK_KEY(RespsblCCtr),
        VEK_KEY(RequestCCtr), VEK_KEY(ProjType), VEK_KEY(RespsblNo), VEK_KEY(ApplicantNo), VEK_KEY(InvestProf),
        VEK_KEY(ControlKey), VEK_KEY(CostElem), VEK_KEY(DistribKey), VEK_KEY(SCurrency), VEK_KEY(PurchOrg),
        VEK_KEY(PurGroup), VEK_KEY(MatlGroup), VEK_KEY(pstipoFS), VEK_KEY(pstipoSS), VEK_KEY(pstipoFF),
        VEK_KEY(pstipoSF), VEK_KEY(tipoFS), VEK_KEY(tipoSS), VEK_KEY(tipoFF), VEK_KEY(tipoSF), VEK_KEY(flagYes),
        VEK_KEY(flagNo), VEK_KEY(TWbsH), VEK_KEY(TWbs), VEK_KEY(TWbsM), VEK_KEY(TNet), VEK_KEY(TAct),
        VEK_KEY(TActE), VEK_KEY(TActM), VEK_KEY(TRel), VEK_KEY(OptNet), VEK_KEY(OptTex), VEK_KEY(OptPlt),
        VEK_KEY(LowNet), VEK_KEY(HighNet), VEK_KEY(LowTex), VEK_KEY(HighTex), VEK_KEY(LowPlt), VEK_KEY(HighPlt),
        VEK_KEY(WCPlant), VEK_KEY(WCCategory), VEK_KEY(fvekTop), VEK_KEY(fvekLeft), VEK_KEY(fvekHeight),
        VEK_KEY(fvekWidth), VEK_KEY(SAT),
        VEK_LIST(ssAddTab, "ssAddTab ", 3, 1, Settings::kExplorerListSize, &Settings::SAT),
        VEK_KEY(MyTableF), VEK_KEY(ChSsl), VEK_KEY(ChRow), VEK_KEY(sRows), VEK_KEY(SFI),
        VEK_LIST(ssField, "ssField  ", 3, 1, Settings::kExplorerListSize, &Settings::SFI),
        VEK_KEY(SOP),
        VEK_LIST(ssOption, "ssOption ", 3, 1, Settings::kExplorerListSize, &Settings::SOP),
    };
    return table;
}

#undef VEK_KEY
#undef VEK_LIST
// clang-format on

constexpr int kMaxListIndex = Settings::kExplorerListSize - 1;

// Pads and never shortens: a key longer than kSettingsKeyWidth would be cut on reading and no
// longer match.
QString KeyColumn(const QString& key)
{
    return key.leftJustified(kSettingsKeyWidth, QLatin1Char(' '));
}

// The list keys come out 13 characters long, with the closing blank: "UserField 03 " is 10 + 2 +
// 1, "ssAddTab 001 " is 9 + 3 + 1, "JoVenture  2 " is 10 + 3. Keep that length when adding a list,
// as reading cuts key and value at a fixed column.
QString ListKey(const ListField& list, int index)
{
    if (list.digits == 0)
        return list.prefix + rt::PrintNumber(qint64(index));
    return list.prefix + QStringLiteral("%1 ").arg(index, list.digits, 10, QLatin1Char('0'));
}

// Takes the words in either case, and numbers as well: "-1" gives true, "0" false. Other text
// raises a type mismatch, which ends up in the list of problems.
bool ToBoolean(const QString& value)
{
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (!rt::IsNumeric(value))
        rt::Raise(rt::kTypeMismatch);
    return rt::Trim(value).toDouble() != 0.0;
}

template <typename Int> Int ToInteger(const QString& value)
{
    if (!rt::IsNumeric(value))
        rt::Raise(rt::kTypeMismatch);
    const double v = rt::Trim(value).toDouble();
    // The size of the field picks the conversion: CInt for the 16-bit fields, CLng for the 32-bit
    // one.
    if constexpr (sizeof(Int) == 2)
        return rt::CInt(v);
    else
        return rt::CLng(v);
}

// The index of a list key ("UserField 03" -> 3), or -1 when the key is not of the list's form.
int ListIndex(const ListField& list, const QString& key)
{
    // The key arrives without its trailing blanks, so a bare list name without an index fails here
    // already.
    if (!key.startsWith(list.prefix))
        return -1;
    QString rest = key.mid(list.prefix.size());
    // The print form has a blank in place of the sign: "JoVenture  2" leaves " 2" after the
    // prefix, then "2".
    if (list.digits == 0) {
        if (!rest.startsWith(QLatin1Char(' ')))
            return -1;
        rest.remove(0, 1);
    } else if (rest.size() < list.digits) {
        return -1;
    }
    if (rest.isEmpty())
        return -1;
    for (QChar c : rest) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    }
    // More than six digits could overflow the conversion, which would then give 0, a valid index.
    // The largest integer instead is sure to lie outside the lists.
    return rest.size() > 6 ? INT32_MAX : rest.toInt();
}

// Sets the field a line names; false when the key names no field.
bool ApplyLine(Settings& s, const QString& key, const QString& value)
{
    for (const Descriptor& d : Descriptors()) {
        if (const auto* list = std::get_if<ListField>(&d.field)) {
            // A key that does not fit this list goes on to the next descriptor, so plain keys pass
            // the lists unharmed.
            const int index = ListIndex(*list, key);
            if (index < 0)
                continue;
            if (list->count) {
                // Checked against the room of the list, not its count: index 1000 is reported as
                // an error, while 5 with a count of 3 is dropped silently.
                if (index > kMaxListIndex)
                    rt::Raise(rt::kSubscript);
                // Element 0 and those above the count are ignored, but the line still counts as
                // recognised.
                if (index >= list->first && index <= s.*(list->count))
                    list->at(s, index) = value;
            } else if (index < list->size) {
                list->at(s, index) = value;
            }
            return true;
        }
        if (d.key != key)
            continue;
        // The member's type picks the conversion. The conversion runs before the assignment, so a
        // value that raises an error leaves the field as it was.
        std::visit(
            [&](auto&& member) {
                using M = std::decay_t<decltype(member)>;
                if constexpr (std::is_same_v<M, QString Settings::*>)
                    s.*member = value;
                else if constexpr (std::is_same_v<M, bool Settings::*>)
                    s.*member = ToBoolean(value);
                else if constexpr (std::is_same_v<M, int16_t Settings::*>)
                    s.*member = ToInteger<int16_t>(value);
                else if constexpr (std::is_same_v<M, int32_t Settings::*>)
                    s.*member = ToInteger<int32_t>(value);
            },
            d.field);
        return true;
    }
    return false;
}

} // namespace

// Walks the same table as the reading, so both agree on keys and order. A counted list gives as
// many lines as its count says, none for 0.
QStringList SettingsLines(const Settings& s)
{
    QStringList lines;
    lines.reserve(160);
    for (const Descriptor& d : Descriptors()) {
        std::visit(
            [&](auto&& member) {
                using M = std::decay_t<decltype(member)>;
                if constexpr (std::is_same_v<M, ListField>) {
                    int last = member.size - 1;
                    // The limit keeps a count above 999 from reading past the array.
                    if (member.count)
                        last = std::min<int>(s.*(member.count), kMaxListIndex);
                    for (int i = member.first; i <= last; ++i)
                        lines << ListKey(member, i) + rt::OneLine(member.at(const_cast<Settings&>(s), i));
                } else if constexpr (std::is_same_v<M, QString Settings::*>) {
                    lines << KeyColumn(d.key) + rt::OneLine(s.*member);
                } else if constexpr (std::is_same_v<M, bool Settings::*>) {
                    lines << KeyColumn(d.key) + (s.*member ? QStringLiteral("True") : QStringLiteral("False"));
                } else if constexpr (std::is_same_v<M, int16_t Settings::*>) {
                    qint64 v = s.*member;
                    // A count beyond the lists' room is written as the number of entries written.
                    if (member == &Settings::SAT || member == &Settings::SFI || member == &Settings::SOP)
                        v = std::min<qint64>(v, kMaxListIndex);
                    lines << KeyColumn(d.key) + rt::PrintNumber(v);
                } else {
                    lines << KeyColumn(d.key) + rt::PrintNumber(qint64(s.*member));
                }
            },
            d.field);
    }
    return lines;
}

// Applies the lines on top of what s already holds, in their order: a repeated key leaves the last
// value, and a field without a line keeps its own.
QList<rt::RuntimeError> ApplySettingsLines(Settings& s, const QStringList& lines)
{
    QList<rt::RuntimeError> problems;
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        const QString key = rt::RTrim(line.left(kSettingsKeyWidth));
        if (key.isEmpty())
            continue;
        // Taken as it stands, blanks included. A line that ends within the key column gives an
        // empty value, which empties a text field.
        const QString value = line.mid(kSettingsKeyWidth);
        // One try for each line, so a bad value costs only its own field and the lines after it
        // are still read.
        try {
            // The result is not used: a line with an unknown key is skipped without a problem
            // being noted.
            ApplyLine(s, key, value);
        } catch (const rt::RuntimeError& e) {
            // Keeps the error number and adds the place, with lines counted from 1 as an editor
            // shows them.
            problems << rt::RuntimeError(
                e.number(), QStringLiteral("%1 in Vek.ini, line %2 (%3)").arg(e.description()).arg(n + 1).arg(key));
        }
    }
    return problems;
}

QStringList SettingsProblemTexts(const QList<rt::RuntimeError>& problems)
{
    QStringList texts;
    for (qsizetype i = 0; i < problems.size() && i < kSettingsProblemsShown; ++i)
        texts << problems[i].description();
    // The rest is summed up in one line: three problems more than kSettingsProblemsShown give that
    // many texts and a last one that says 3.
    if (problems.size() > kSettingsProblemsShown)
        texts << QStringLiteral("%1 more lines of Vek.ini are not valid; they were skipped.")
                     .arg(problems.size() - kSettingsProblemsShown);
    return texts;
}

// Only errors in single lines come back in the list; one raised while the file itself is read goes
// to the caller as an exception.
QList<rt::RuntimeError> ReadSettings(Settings& s, const QString& iniPath)
{
    return ApplySettingsLines(s, rt::ReadAnsiLines(iniPath));
}

void WriteSettings(const Settings& s, const QString& iniPath)
{
    rt::WriteAnsiLines(iniPath, SettingsLines(s));
}

// The one place that names the file, so the reading and the writing through App use the same path.
QString SettingsPath(const App& app)
{
    return app.programFolder.File(QStringLiteral("Vek.ini"));
}

// Changes app.settings in place, so values read before a problem line stay in force.
QList<rt::RuntimeError> ReadSettings(App& app)
{
    return ReadSettings(app.settings, SettingsPath(app));
}

void WriteSettings(const App& app)
{
    WriteSettings(app.settings, SettingsPath(app));
}
