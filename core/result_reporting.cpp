// SPDX-License-Identifier: MIT
#include "core/result_reporting.h"

#include "core/app.h"
#include "core/fvek.h"
#include "core/processing_log.h"
#include "core/progress.h"
#include "core/run_timer.h"
#include "core/sap_connection.h"
#include "core/text_utils.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/integer.h"

namespace
{

// The English text first, the Portuguese one over it when Portuguese is set.
void SetStatus(App& app, const QString& english, const QString& portuguese)
{
    // Fetched afresh at each call and written through the handle, so nothing here depends on the
    // main window having been set up before the call itself.
    ui::StatusPanel panel = app.fvek().StatusBar1.Panels(1);
    panel.SetText(english);
    if (app.settings.OptPT)
        panel.SetText(portuguese);
}

// Only formats the stored gElapsed and measures nothing: a caller that wants the time up to now
// must set gElapsed before it builds its status text.
QString Elapsed(const App& app)
{
    return FormatElapsed(app.progress.gElapsed, app.locale);
}

} // namespace

void ShowExportResult(App& app)
{
    // Raised as a runtime error, so a run that ends without a return structure reaches the
    // callers' error handling instead of dereferencing a null pointer.
    if (!app.maintain.gReturn)
        rt::Raise(rt::kObjectNotSet);
    // An empty MESSAGE field is the sign of success; a text of whatever kind in it counts as an
    // export that was not completed.
    const bool succeeded = app.maintain.gReturn->Value(QStringLiteral("MESSAGE")).toString().isEmpty();
    if (succeeded) {
        // Measured once before the texts are put together, so that the English and the Portuguese
        // status show the same time.
        app.progress.gElapsed = ElapsedSinceStart(app);
        SetStatus(app, QStringLiteral("Exportation was completed successfully in ") + Elapsed(app),
                  QStringLiteral("Exportação concluída com sucesso em ") + Elapsed(app));
        LogSummary(app);
    } else {
        SetStatus(app, QStringLiteral("Exportation have been not completed. Elapsed time: ") + Elapsed(app),
                  QStringLiteral("Exportação não concluída. Tempo transcorrido: ") + Elapsed(app));
    }
    OpenErrorLog(app);
    StopWork(app);
    // Appended after the log was opened for viewing, as the run ends.
    if (!succeeded)
        LogError(app);
}

void ShowExportCanceled(App& app)
{
    SetStatus(app, QStringLiteral("Exportation has been canceled. Elapsed time: ") + Elapsed(app),
              QStringLiteral("Exportação cancelada. Tempo transcorrido: ") + Elapsed(app));
    StopWork(app);
}

void ShowTransferError(App& app, const QString& prefix, const rt::RuntimeError& error)
{
    // Taken before the message boxes, so the time the user leaves them open is not counted.
    app.progress.gElapsed = ElapsedSinceStart(app);
    // The description is filled in last, so a "%1" inside it is left as it stands.
    app.ui.MsgBox(QStringLiteral("Error %1: %2").arg(error.number()).arg(error.description()));
    // The session is gone on the SAP side, so both controls are released here and the next command
    // that needs SAP connects anew.
    if (error.number() == rt::kSapLoggedOff) {
        DisconnectR3(app);
        app.ui.MsgBox(
            QStringLiteral("See transaction ST22 - Dump analysis, to find out why you have been logged out!"));
    }
    ui::StatusPanel panel = app.fvek().StatusBar1.Panels(1);
    const Settings& s = app.settings;
    // The prefix is the stem of the word in both languages: "Exporta" gives "Exportation" here and
    // "Exportação" below.
    if (s.OptEN || s.OptCT)
        panel.SetText(prefix + QStringLiteral("tion have been not completed. Elapsed time: ") + Elapsed(app));
    if (s.OptPT)
        panel.SetText(prefix + QStringLiteral("ção não concluída. Tempo transcorrido: ") + Elapsed(app));
    StopWork(app);
    // The prefix also tells the kind of run: only this exact spelling writes the error to the log.
    if (prefix == QLatin1String("Exporta"))
        LogError(app, &error);
}

// Reads the type and lag from app.relation, so the relation concerned must still be the last one
// split when this runs.
QString RelationNotValidText(App& app, const QString& wbsElement, const QString& predecessorNetwork,
                             const QString& predecessorActivity, const QString& successorNetwork,
                             const QString& successorActivity, const QString& predecessorMinutes, double hoursPerDay)
{
    const double minutes = rt::CDbl(predecessorMinutes, app.locale);
    const double lag = rt::CDbl(app.relation.gRelLag, app.locale);
    // The lag is a percentage of the predecessor's duration: 4800 minutes with a lag of 50 give
    // 2400 minutes, 40 hours, and at 8 hours a day 5 days.
    const double days = rt::Divide(rt::Divide(minutes * (lag / 100.0), 60.0), hoursPerDay);
    const QString& type = app.relation.gRelType;
    const QChar lf = QLatin1Char('\n');
    return QStringLiteral("WBS-Element ") + wbsElement + QStringLiteral(" From ") + predecessorNetwork +
           predecessorActivity + QStringLiteral(" to ") + successorNetwork + successorActivity + lf + lf +
           QStringLiteral("  The relation is not valid: ") + predecessorActivity + QStringLiteral(" -> ") +
           successorActivity + QLatin1Char(' ') + type + app.relation.gRelLag + QStringLiteral(" %") + lf +
           QStringLiteral("  Calculated by Vek as...  ") + predecessorActivity + QStringLiteral(" -> ") +
           successorActivity + QLatin1Char(' ') + type + rt::CStr(days, app.locale) + QStringLiteral(" days");
}
