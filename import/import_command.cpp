// SPDX-License-Identifier: MIT
#include "import/import_command.h"

#include "core/app.h"
#include "core/fvek.h"
#include "core/planning_language.h"
#include "core/progress.h"
#include "core/project_view.h"
#include "core/result_reporting.h"
#include "core/run_timer.h"
#include "core/sap_connection.h"
#include "core/startup.h"
#include "core/status_message.h"
#include "import/fexpimp.h"
#include "import/fimportnet.h"
#include "import/import_network.h"
#include "import/read_project.h"

#include <cmath>

namespace
{

// Runs the two menu commands that turn SAP data into a plan. Each first needs a connection, sets
// gProcessTitle for the dialog about to be shown, and builds the plan only when the front step
// reports success. For projects that step is OpenProjectImport: it shows the dialog, then reads
// the definition, the elements and, if wanted, the networks, and returns 0 as soon as it cannot go
// on.
QString InLanguage(const App& app, const char* en, const char* pt)
{
    return QString::fromUtf8(app.settings.OptPT ? pt : en);
}

void NothingToImport(App& app, const char* what)
{
    SetStatusMessage(app, QString());
    app.ui.MsgBox(QStringLiteral("O projeto ") + app.settings.Project +
                      QStringLiteral(" a ser importado n\u00e3o tem ") + QString::fromUtf8(what),
                  ui::vbInformation);
    StopWork(app);
}

} // namespace

void mimportar_Click(App& app)
{
    if (!EnsureConnected(app))
        return;
    app.transfer.gProcessTitle = InLanguage(app, "Import SAP R/3 PS >> MSProject", "Importar SAP R/3 PS >> MSProject");
    if (OpenProjectImport(app) != 0 && (app.settings.ChWbs || app.settings.ChNet))
        ImportToMSProject(app);
}

void mimportarnetwork_Click(App& app)
{
    if (!EnsureConnected(app))
        return;
    app.transfer.gProcessTitle = InLanguage(app, "Import Network >> MSProject", "Importar Rede >> MSProject");
    if (SelectNetworks(app, QStringLiteral("IP")) == 1)
        ImportNetwork(app);
}

void WireImportCommands(App& app)
{
    fvek& f = app.fvek();
    f.mimportar.Click = [&app] { mimportar_Click(app); };
    f.mimportarnetwork.Click = [&app] { mimportarnetwork_Click(app); };
}

int16_t OpenProjectImport(App& app)
{
    Settings& s = app.settings;
    try {
        app.err.Clear();
        app.ui.cursor().Hourglass();
        SetStatusMessage(app, InLanguage(app, "Open Project Definition...", "Abrindo lista de projetos..."));
        s.ProjDesc.clear();
        fexpimp& dialog = app.fexpimp();
        dialog.SetLayout(fexpimp::Layout::Import);
        // Put back before the modal Show, which does not return until the dialog is closed.
        app.ui.cursor().Restore();
        dialog.Show(ui::vbModal);
        if (app.transfer.gDialogCanceled) {
            SetStatusMessage(app, InLanguage(app, "Importation canceled!", "Importa\u00e7\u00e3o cancelada!"));
            return 0;
        }
        // StartWork has not run yet, so this return needs no StopWork, unlike the returns of 0
        // that follow in the try block.
        if (s.Project.isEmpty() || (!s.ChWbs && !s.ChNet))
            return 0;
        // Taken after the dialog, so the time the user spends in it is not counted.
        TakeStartTime(app);
        StartWork(app, QStringLiteral("Import"));
        AdvanceWork(app, 10);
        if (ReadProjectDefinition(app) == 0) {
            StopWork(app);
            return 0;
        }
        // Read even when only networks were chosen: ProjectImportLines returns no lines without
        // elements, so a project with none ends here.
        if (ReadWbs(app) == 0) {
            NothingToImport(app, "Elementos PEP");
            return 0;
        }
        if (s.ChNet) {
            app.transfer.gNetworkCount = ReadProjectNetworks(app);
            // Finding no networks ends the import only if nothing else was asked for; with ChWbs
            // on it goes on with the elements.
            if (app.transfer.gNetworkCount == 0 && !s.ChWbs) {
                NothingToImport(app, "Atividades");
                return 0;
            }
        }
        return 1;
    } catch (const rt::RuntimeError& e) {
        if (e.number() == rt::kCannotCreateObject)
            ProjectMissingMsg(app);
        ShowTransferError(app, QStringLiteral("Importa"), e);
        return 0;
    }
}

void CreateMSProjectFile(App& app)
{
    SetStatusMessage(app, InLanguage(app, "Creating file for MSProject...", "Criando arquivo no MSProject..."));
    ReachPlanningApplication(app).FileNew(false);
    ApplyProjectView(app);
    // The try covers only the layout calls. An error in opening the new plan goes to the caller,
    // while the first layout call refused skips the remaining ones.
    try {
        msp::Application& msp = *app.startup.gMSProject;
        for (const auto& [field, width] : {std::pair{5, 2}, {11, 1}, {13, 3}})
            msp.TableLayout(901, {field, width});
        for (const auto& [first, second] :
             {std::pair{2, 4}, {1, 4}, {2, 10}, {3, 10}, {2, 11}, {3, 11}, {1, 12}, {5, 12}})
            msp.TableLayout(2061, {first, second});
    } catch (const rt::RuntimeError&) {
        // a layout the plan refuses leaves the application's default display
    }
}

void TopUpProgress(App& app, double p)
{
    // The gap becomes whole percentage points. From 0 to 0.29 the product is just under 29, which
    // lround makes 29 where a plain cast would give 28. At or past p nothing is added.
    const double now = app.progress.gProgress;
    if (now < p)
        AdvanceWork(app, int(std::lround((p - now) * 100)));
}
