// SPDX-License-Identifier: MIT
#include "export/export_run.h"

#include "core/app.h"
#include "core/processing_log.h"
#include "core/progress.h"
#include "core/run_timer.h"
#include "export/row_cells.h"
#include "platform/msproject/application.h"
#include "platform/msproject/project.h"

ExportRun::ExportRun(App& app, msp::Project& plan)
    : app(app), plan(plan), timeUnitIso(app.tables.gTimeUnitIso), hoursPerDay(app.transfer.gHoursPerDay),
      taskTotal(plan.Tasks().Count()), gObjectCount(app.transfer.gObjectCount),
      gWbsMilestoneRow(app.transfer.gWbsMilestoneRow), application_(&plan.Parent())
{
    // The plan's own hours replace the session's value from the initializer list.
    hoursPerDay = plan.HoursPerDay();
    // The baseline CheckPlan compares with; Edit moves it on after each change the run makes
    // itself.
    edits_ = plan.Edits();
    busy_ = std::make_unique<msp::BusyPlan>(*application_, plan, QStringLiteral("the export"));
    // Window events run inside the walks; a plan closed there is freed, so the run must know before it
    // touches the plan again.
    listener_ = application_->AddListener([this] {
        // The plan is looked up by address only and never accessed, since it may already be freed.
        // this-> picks the member, as the constructor's parameter is not captured.
        for (int i = 1; i <= application_->ProjectsCount(); ++i)
            if (&application_->Projects(i) == &this->plan)
                return;
        planClosed_ = true;
    });
}

ExportRun::~ExportRun()
{
    // The listener captures this, so it must not remain registered once the run is gone.
    application_->RemoveListener(listener_);
}

void ExportRun::CheckPlan() const
{
    const bool pt = app.settings.OptPT;
    // Tested before the edit count, which would otherwise be read from a freed plan.
    if (planClosed_)
        rt::Raise(rt::kObjectNotSet,
                  pt ? QStringLiteral("O plano foi fechado durante a exportação; nada mais foi enviado.")
                     : QStringLiteral("The plan was closed while the export ran; nothing more was sent."));
    if (plan.Edits() != edits_)
        rt::Raise(rt::kInvalidCall,
                  pt ? QStringLiteral("O plano foi alterado durante a exportação; nada mais foi enviado.")
                     : QStringLiteral("The plan was changed while the export ran; nothing more was sent."));
}

void ExportRun::Step(double weight)
{
    ProgressState& p = app.progress;
    // A walk of weight 0.04 over 200 entries at share 0.35 adds 0.00007 per entry, 0.014 in all.
    p.gProgress = float(double(p.gProgress) + weight * progressShare / double(int(taskTotal)));
    // Handlers that run here can close or change the plan, which is why Walk calls CheckPlan after
    // every step.
    app.ui.DoEvents();
}

void ExportRun::RaiseProgress(double p)
{
    p *= progressShare;
    const float now = app.progress.gProgress;
    // Only ever moves forward. AdvanceWork is given whole percentage points: from 0.20 to a scaled
    // 0.68 it gets 48.
    if (now < float(p))
        AdvanceWork(app, rt::CInt((p - double(now)) * 100.0));
}

void ExportRun::ShowItem(QStringView what, const QString& part, const QString& more)
{
    SetStatusMessage(app, itemTexts_.Next({what, part, more}));
}

// A return message alone is shown and message rows alone are logged, and the run goes on in both
// cases; only the two together stop it.
bool ExportRun::JudgeMaintain()
{
    MaintainParameters& m = app.maintain;
    const QString message = m.gReturn ? m.gReturn->Value(QStringLiteral("MESSAGE")).toString() : QString();
    if (!message.isEmpty()) {
        app.progress.gElapsed = ElapsedSinceStart(app);
        ShowReturnMessage(app);
        // Only the first failure is kept, for RestoreFailure to write back at the end.
        if (failedMessage.isEmpty()) {
            failedMessage = message;
            failedNumber = m.gReturn->Value(QStringLiteral("NUMBER")).toString();
        }
    }
    const int rows = RowCount(m.gEMessageTable);
    if (rows > 0)
        LogMessageTable(app);
    return rows > 0 && !message.isEmpty();
}

void ExportRun::RestoreFailure()
{
    const sapgui::StructurePtr& result = app.maintain.gReturn;
    // A message in the current return wins; the kept one is put back only where the last call left
    // it empty.
    if (failedMessage.isEmpty() || !result || !result->Value(QStringLiteral("MESSAGE")).toString().isEmpty())
        return;
    result->SetValue(QStringLiteral("MESSAGE"), failedMessage);
    result->SetValue(QStringLiteral("NUMBER"), failedNumber);
}

int RowCount(const sapgui::TablePtr& table)
{
    return table ? table->RowCount() : 0;
}

QString Cell(const sapgui::TablePtr& table, int row, const QString& field)
{
    // Unlike RowCount this needs a table that is not null, so callers take the row from a count or
    // an index of that table.
    return table->Value(row, field).toString();
}

double DaysBetween(msp::PlanDate later, msp::PlanDate earlier)
{
    // 1440 minutes make a day, so 2160 minutes give 1.5; the result is negative when the first
    // date is the earlier one.
    return double(later.minutes() - earlier.minutes()) / 1440.0;
}

QVariant DateCell(msp::PlanDate date)
{
    // Every date cell of the export is a date field, which keeps the day only; a local date and time
    // would consult the time zone for each of the many thousand cells.
    return date.IsNA() ? QVariant(QString()) : QVariant(date.Date());
}

void PutDate(sapgui::Table& table, int row, const char* field, msp::PlanDate date)
{
    // A missing date has no day to hand to SetDate, so it goes through DateCell as empty text.
    if (date.IsNA())
        Put(table, row, field, DateCell(date));
    else
        table.SetDate(row, table.FieldHandle(field), date.Date());
}
