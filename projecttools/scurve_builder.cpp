// SPDX-License-Identifier: MIT
#include "projecttools/scurve_builder.h"

#include "core/app.h"
#include "core/progress.h"
#include "core/run_timer.h"
#include "core/status_message.h"
#include "core/text_utils.h"
#include "platform/runtime/datetime.h"
#include "projecttools/scurve_chart.h"
#include "projecttools/scurve_compute.h"

namespace
{

// The status text and the window events follow the computation without costing it a redraw per task:
// the text is written out whenever events run, which is every few hundred entries or 50 milliseconds,
// and at the end of every pass.
class AppProgress final : public SCurveProgress
{
  public:
    // Taking the clock here makes the 50 milliseconds of the first Pump count from the start of
    // the run.
    explicit AppProgress(App& app) : app_(app), last_(app.clock->Monotonic()) {}
    // Writes out text still waiting when the run is left by an exception. After an explicit Flush
    // nothing is waiting, so a closing message set in between is not overwritten.
    ~AppProgress() override { Flush(); }

    void Status(const QString& text) override
    {
        // Repeating the waiting text writes nothing; a different one first sends the old text out,
        // so no step's message is lost.
        if (!text_.isEmpty() && text_ != text)
            Flush();
        text_ = text;
    }
    void Advance(double share) override { app_.progress.gProgress = float(app_.progress.gProgress + share); }
    void Pump() override
    {
        const double now = app_.clock->Monotonic();
        // Either limit lets the events run. With calls 1 ms apart the time limit comes first,
        // after about 50 calls; with calls 0.01 ms apart the 512th call comes first, after about 5
        // ms.
        if (++calls_ % 512 != 0 && now - last_ < 0.05)
            return;
        last_ = now;
        // The text goes out before the events run, so that the redraw they bring already shows it.
        Flush();
        app_.ui.DoEvents();
    }
    void Flush()
    {
        if (!text_.isEmpty())
            SetStatusMessage(app_, text_);
        text_.clear();
    }

  private:
    App& app_;
    QString text_;
    double last_;
    long calls_ = 0;
};

// The offer to save the baseline; false when the user cancels.
bool SaveBaselineAsked(App& app)
{
    const Settings& s = app.settings;
    const QString plan = s.Project + QStringLiteral(" - ") + s.ProjDesc + QStringLiteral(" ?");
    const QString question =
        s.OptPT ? QStringLiteral("Para gerar a curva 'S' é necessário salvar a baseline.\nDeseja salvar a baseline "
                                 "para o projeto ") +
                      plan
                : QStringLiteral("For generation of 'S' curve you have to save baseline.\nDo you want save baseline "
                                 "for project ") +
                      plan;
    if (app.ui.MsgBox(question, ui::vbOKCancel) != ui::vbOK)
        return false;
    app.startup.gMSProject->BaselineSave(true, 0, 0); // 610, on the plan the curve is drawn from
    return true;
}

// A position other than 0 names the task being worked on and shows the error's own description.
// Position 0 means that no single task is to blame, and the general message replaces the
// description.
void ReportFailure(App& app, const rt::RuntimeError& e, int position)
{
    app.progress.gElapsed = ElapsedSinceStart(app);
    if (position != 0) {
        app.ui.MsgBox(QStringLiteral("Erro: ") + e.description() + QStringLiteral(" on Task nº ") +
                          QString::number(position),
                      ui::vbOKOnly | ui::vbExclamation);
    } else {
        app.ui.MsgBox(app.settings.OptPT ? QStringLiteral("Erro: Projeto sem atividades ou duração zero ou seleção "
                                                          "ativa com apenas sumário")
                                         : QStringLiteral("Error: Project without activities or duration zero or "
                                                          "active selection with only summary task"),
                      ui::vbOKOnly);
    }
    SetStatusMessage(app, QStringLiteral("Curva 'S' não concluída. Tempo transcorrido: ") +
                              FormatElapsed(app.progress.gElapsed, app.locale));
}

} // namespace

// Runs the computation in its fixed order (Count, Limits, Curves) and hands the result to
// FillSCurveChart. The planning application must already be set, as it is dereferenced at once.
// Every exit that sets a closing status text flushes the progress first; otherwise the destructor
// of progress would write an old text over it.
int BuildSCurve(App& app, fcurvas& window, const QString& kind)
{
    TakeStartTime(app);
    msp::Application& msp = *app.startup.gMSProject;
    AppProgress progress(app);
    SCurveComputation curve(msp, kind, progress, app.locale);
    // Has to precede the other steps, because each progress step is divided by this count.
    curve.Count();

    // Only a missing baseline can be mended here; the limits are then gathered again from the start.
    for (;;) {
        try {
            curve.Limits();
            break;
        } catch (const rt::RuntimeError& e) {
            progress.Flush();
            // The flag tells a missing baseline from other errors of the same pass, which saving a
            // baseline would not mend.
            if (!curve.BaselineMissing()) {
                ReportFailure(app, e, 0);
                return 0;
            }
            // This runs inside the handler, so an error raised while saving leaves the function
            // instead of coming back to this catch. After a save the loop tries again, and asks
            // again if a baseline date is still missing.
            if (!SaveBaselineAsked(app)) {
                SetStatusMessage(app, QStringLiteral("Curva 'S' cancelada!"));
                return 0;
            }
        }
    }
    try {
        curve.Curves();
        progress.Flush();
        // Stays inside the try so that a chart error is reported too. By then the position is back
        // at 0, which selects the general message.
        FillSCurveChart(app, window, curve.Data(), kind);
    } catch (const rt::RuntimeError& e) {
        progress.Flush();
        ReportFailure(app, e, curve.Position());
        return 0;
    }

    const SCurveData& data = curve.Data();
    app.progress.gElapsed = ElapsedSinceStart(app);
    SetStatusMessage(app, QStringLiteral("Curva 'S' concluida com sucesso em ") +
                              FormatElapsed(app.progress.gElapsed, app.locale));
    StopWork(app);
    // The values are compared as text with one decimal, so tiny differences raise no notice: 41.26
    // and 41.31 both read 41.3, while 41.24 reads 41.2 and differs. The second condition keeps the
    // notice away while no progress has moved the status date past the first day.
    if (FixedNumber(app, data.ActualNow, "0.0") != FixedNumber(app, data.ScheduleNow, "0.0") &&
        data.Timenow > data.Origin) {
        const QString notice = app.settings.OptPT
                                   ? QStringLiteral("O projeto não está atualizado (Update Project) até ")
                                   : QStringLiteral("The project is not update (Update Project) until ");
        app.ui.MsgBox(
            notice +
                rt::FormatDate(msp::PlanDate::FromMinutes(data.Timenow).ToDateTime(), QStringLiteral("dd Mmm yyyy")) +
                QStringLiteral("\nActual = ") + FixedNumber(app, data.ActualNow, "0.00") +
                QStringLiteral("  Schedule = ") + FixedNumber(app, data.ScheduleNow, "0.00"),
            ui::vbOKOnly);
    }
    return 1;
}
