// SPDX-License-Identifier: MIT
#include "import/conversions.h"

#include "core/app.h"
#include "core/progress.h"
#include "core/text_utils.h"
#include "platform/runtime/conversions.h"

namespace
{

// The words of each language flag that is set, in the order English, Portuguese, custom.
template <typename F> void ForEachLanguage(const Settings& s, F&& visit)
{
    // The flags are tested independently. Both callers overwrite their result at each visit, so
    // custom words win over Portuguese ones and those over English ones. With no flag set the
    // result stays empty.
    if (s.OptEN)
        visit(QStringList{QStringLiteral("FS"), QStringLiteral("SS"), QStringLiteral("FF"), QStringLiteral("SF")},
              QStringLiteral("Yes"), QStringLiteral("No"));
    if (s.OptPT)
        visit(QStringList{QStringLiteral("TI"), QStringLiteral("II"), QStringLiteral("TT"), QStringLiteral("IT")},
              QStringLiteral("Sim"), QStringLiteral("N\u00e3o"));
    if (s.OptCT)
        visit(QStringList{s.tipoFS, s.tipoSS, s.tipoFF, s.tipoSF}, s.flagYes, s.flagNo);
}

} // namespace

int16_t ConstraintTypeToMSP(const QString& startType, const QString& finishType)
{
    int16_t result = 0;
    bool numeric = false;
    // Read as a number, so 01 or a 1 with blanks around it counts as 1, whereas the finish type
    // has to match exactly. A text that is no number leaves numeric false and the start type
    // without effect.
    const double start = startType.trimmed().toDouble(&numeric);
    if (numeric && start == 1)
        result = 2;
    if (numeric && start == 2)
        result = 4;
    if (numeric && start == 3)
        result = 5;
    // The finish tests come last so that they replace a start result: start type 1 gives 2, but
    // together with finish type 2 the result is 6.
    if (finishType == QLatin1String("1"))
        result = 3;
    if (finishType == QLatin1String("2"))
        result = 6;
    if (finishType == QLatin1String("3"))
        result = 7;
    return result;
}

QString RelationTypeToMSP(const Settings& s, const QString& sapType)
{
    QString result;
    // The same order as the word lists in ForEachLanguage, because the index k links a relation
    // type to its word.
    const QString ps[] = {s.pstipoFS, s.pstipoSS, s.pstipoFF, s.pstipoSF};
    ForEachLanguage(s, [&](const QStringList& words, const QString&, const QString&) {
        for (int k = 0; k < 4; ++k)
            if (sapType == ps[k])
                result = words[k];
    });
    return result;
}

QString FlagToYesNo(const Settings& s, const QString& flag)
{
    QString result;
    // Any text counts as a set flag, even a blank or a 0.
    ForEachLanguage(
        s, [&](const QStringList&, const QString& yes, const QString& no) { result = flag.isEmpty() ? no : yes; });
    return result;
}

QString DateOrNA(const QString& date)
{
    // 00000000 gives NA and 20240315 comes back unchanged. An empty text does not begin with 00,
    // so it comes back empty.
    return date.startsWith(QLatin1String("00")) ? QStringLiteral("NA") : date;
}

QString DateOrNAIfSet(const QString& date, const QString& flag)
{
    return !date.startsWith(QLatin1String("00")) && !flag.isEmpty() ? date : QStringLiteral("NA");
}

double WorkPerCapacity(double work, double capacities)
{
    // Counts of 0 and 1 leave the work as it is, which also avoids a division by zero. Work of 80
    // for 4 capacities gives 20.
    return capacities > 1 ? work / capacities : work;
}

double CompletionPercent(double part, double total, const QString& finishText)
{
    double result = 0;
    // A total of 0 leaves 0 percent. 30 of 40 gives 75, and 50 of 40 gives 125.
    if (total != 0)
        result = part / total * 100;
    // The comparison relies on the exact NA that DateOrNA returns for an empty SAP date.
    if (finishText != QLatin1String("NA"))
        result = 100;
    return result;
}

QString ConvertDuration(const QString& duration, const QString& unit, const rt::LocaleProfile& locale)
{
    const QString u = unit.toUpper();
    QString result = duration;
    // Only months are calculated, so only here does a text that is no number raise an error. A
    // duration of 2 becomes 60, read as days.
    if (u == QLatin1String("MON"))
        result = rt::CStr(rt::CDbl(duration, locale) * 30, locale);
    if (u.startsWith(QLatin1Char('H')))
        result = duration + QLatin1Char('H');
    if (u.startsWith(QLatin1Char('W')))
        result = duration + QLatin1Char('W');
    // Compared as a whole code, because months begin with M as well. 30 becomes 30M.
    if (u == QLatin1String("MIN"))
        result = duration + QLatin1Char('M');
    return result;
}

QString ImportSummaryText(App& app)
{
    const TransferState& t = app.transfer;
    const double elapsed = app.progress.gElapsed;
    // No elapsed time gives a rate of 0 instead of a division by zero. 500 objects in 40 seconds
    // give 12.50.
    const double rate = elapsed > 0 ? double(t.gObjectCount.value()) / elapsed : 0.0;
    const QChar decimal = app.locale.decimalSeparator.isEmpty() ? QLatin1Char('.') : app.locale.decimalSeparator.at(0);
    const QString objects = QString::number(t.gObjectCount.value());
    const QString tasks = QString::number(t.gTaskCount.value());
    const QString time = FormatElapsed(elapsed, app.locale);
    const QString rateText = rt::Format(rate, QStringLiteral("###0.00"), decimal);
    QString text;
    if (app.settings.OptPT)
        text = QStringLiteral("Importa\u00e7\u00e3o de ") + objects + QStringLiteral(" objetos - ") + tasks +
               QStringLiteral(" tasks conclu\u00edda com sucesso em ") + time + QStringLiteral(" \u00e0 taxa de ") +
               rateText + QStringLiteral(" objetos/s");
    else
        text = QStringLiteral("Importation of ") + objects + QStringLiteral(" objects - ") + tasks +
               QStringLiteral(" tasks was completed successfully in ") + time + QStringLiteral(" at ") + rateText +
               QStringLiteral(" objects/s");
    // Called once the text is complete, so whatever it does to the progress state cannot change
    // the figures shown.
    StopWork(app);
    return text;
}
