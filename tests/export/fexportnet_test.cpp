// SPDX-License-Identifier: MIT
// The network export dialog: its two layouts, its captions in each language, the boxes as the settings
// load them, the click rules that couple them, the outcome of OK, Cancel and the frame, the front step's
// checks of the required options, and offscreen pictures of both layouts.

#include "core/app.h"
#include "core/fvek.h"
#include "core/testing/app_fixture.h"
#include "export/export_commands.h"
#include "export/fexportnet.h"
#include "options/fopcoes.h"
#include "platform/ui/testing/form_snapshot.h"
#include "tests/export/export_fixture.h"
#include "tests/export/round_trip.h"

#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>

namespace exporttest
{
namespace
{

struct Dialog {
    Dialog() : t(coretest::WithSapSystem())
    {
        EXPECT_TRUE(t.LogOn());
        t->transfer.gProcessTitle = QStringLiteral("Export MSProject >> SAP R/3 Network");
        t->settings.Project = QStringLiteral("Networks");
    }
    // Shows the dialog modally in a layout; script plays the user.
    void Show(fexportnet::Layout layout, std::function<void(fexportnet&)> script)
    {
        t.script.display.OnModal<fexportnet>(QStringLiteral("fexportnet"), std::move(script));
        fexportnet& f = t->fexportnet();
        f.SetLayout(layout);
        f.Show(ui::vbModal);
    }
    coretest::TestApp t;
};

bool* Setting(Settings& s, const QString& name)
{
    const std::pair<const char*, bool Settings::*> all[] = {
        {"Net", &Settings::ChNet},   {"Rel", &Settings::ChRel}, {"Rec", &Settings::ChRec}, {"Uf", &Settings::ChUf},
        {"Of", &Settings::ChOf},     {"TNet", &Settings::TNet}, {"TAct", &Settings::TAct}, {"TActE", &Settings::TActE},
        {"TActM", &Settings::TActM}, {"TRel", &Settings::TRel}};
    for (const auto& [n, member] : all)
        if (name == QLatin1String(n))
            return &(s.*member);
    ADD_FAILURE() << "no setting " << name.toStdString();
    static bool none = false;
    return &none;
}

ui::CheckBox& Box(fexportnet& f, const QString& name)
{
    ui::CheckBox* boxes[] = {&f.CheckNet,  &f.CheckRel,  &f.CheckRec,   &f.CheckUf,    &f.CheckOf,
                             &f.CheckTNet, &f.CheckTAct, &f.CheckTActE, &f.CheckTActM, &f.CheckTRel};
    for (ui::CheckBox* box : boxes)
        if (box->Name() == QStringLiteral("Check") + name)
            return *box;
    ADD_FAILURE() << "no box " << name.toStdString();
    return f.CheckNet;
}

const QStringList kNames = {"Net", "Rel", "Rec", "Uf", "Of", "TNet", "TAct", "TActE", "TActM", "TRel"};

// The settings that are on, and the boxes that are checked, by name.
QStringList On(Settings& s)
{
    QStringList on;
    for (const QString& name : kNames)
        if (*Setting(s, name))
            on << name;
    return on;
}

QStringList Checked(fexportnet& f)
{
    QStringList on;
    for (const QString& name : kNames)
        if (Box(f, name).Value() == ui::vbChecked)
            on << name;
    return on;
}

TEST(NetworkExportDialog, Layouts)
{
    struct Case {
        fexportnet::Layout layout;
        const char* label1;
        int height;
        bool objects, complements; // Frame1, Frame2 visible
        int tablesTop;             // Frame4
        bool tables;               // Frame4 visible
        bool options;              // copcoes shown
    } cases[] = {
        {fexportnet::Layout::Plan, "MSProject", 2870, true, true, 2400, false, true},
        {fexportnet::Layout::Tables, "Project", 3525, false, false, 720, true, false},
    };
    for (const Case& c : cases) {
        Dialog d;
        d.Show(c.layout, [&](fexportnet& f) {
            EXPECT_EQ(f.Label1.Caption(), QString::fromLatin1(c.label1));
            EXPECT_EQ(f.Height(), c.height);
            EXPECT_EQ(f.Frame1.Visible(), c.objects);
            EXPECT_EQ(f.Frame2.Visible(), c.complements);
            EXPECT_EQ(f.Frame4.Top(), c.tablesTop);
            // Nothing of the table frame shows below the plan layout's boxes (its top edge lies inside).
            EXPECT_EQ(f.Frame4.Visible(), c.tables);
            EXPECT_LT(f.Frame4.Top(), f.ScaleHeight());
            EXPECT_EQ(f.copcoes.Visible(), c.options);
            EXPECT_TRUE(f.copcoes.Enabled());
            // In the plan layout the table boxes lie below the dialog's lower edge.
            EXPECT_EQ(f.Frame4.Top() + f.CheckTNet.Top() >= f.ScaleHeight(), c.layout == fexportnet::Layout::Plan)
                << f.ScaleHeight();
            f.cok.UserClick();
        });
    }
}

TEST(NetworkExportDialog, CaptionsInEachLanguage)
{
    struct Case {
        const char* language;
        const char *objects, *network, *relation, *resource;
    } cases[] = {
        {"EN", "Objects", "Network and Activity", "Relationship", "Resource"},
        {"PT", "Objetos", "Rede e Atividade", "Relacionamento", "Recurso"},
        {"CT", "Objects", "Network and Activity", "Relationship", "Resource"},
    };
    for (const Case& c : cases) {
        Dialog d;
        Settings& s = d.t->settings;
        s.OptEN = c.language == std::string("EN");
        s.OptPT = c.language == std::string("PT");
        s.OptCT = c.language == std::string("CT");
        d.Show(fexportnet::Layout::Plan, [&](fexportnet& f) {
            EXPECT_EQ(f.Caption(), QStringLiteral("Export MSProject >> SAP R/3 Network"));
            EXPECT_EQ(f.Label2.Caption(), QStringLiteral("Networks"));
            EXPECT_EQ(f.Label3.Caption(), d.t->sap.gBapi->Connection().System + QStringLiteral(" 100"));
            EXPECT_EQ(f.Frame1.Caption(), QString::fromUtf8(c.objects));
            EXPECT_EQ(f.CheckNet.Caption(), QString::fromUtf8(c.network));
            EXPECT_EQ(f.CheckRel.Caption(), QString::fromUtf8(c.relation));
            EXPECT_EQ(f.CheckRec.Caption(), QString::fromUtf8(c.resource));
            EXPECT_EQ(f.Frame2.Caption(), QStringLiteral("Complementos"));
            EXPECT_EQ(f.CheckNet.ToolTipText(), QStringLiteral("Network - NetworkActivity - ActivityMilestone"));
            EXPECT_EQ(f.CheckRec.ToolTipText(), QStringLiteral("NetworkActivityElement"));
            f.cok.UserClick();
        });
    }
}

// What the settings make of the boxes as the dialog loads, and what clicks then make of both. The
// table boxes go together while the folder last read is of another system, client or project.
TEST(NetworkExportDialog, BoxesAndTheirRules)
{
    struct Case {
        const char* what;
        QStringList settings; // on before the dialog loads
        bool otherFolder;     // gTableSysClient differs from gSysClient
        QStringList clicks;   // boxes the user clicks, in order
        QStringList after;    // settings on (and boxes checked) afterwards
    } cases[] = {
        {"load: each box as its setting", {"Rel", "Uf", "TAct"}, false, {}, {"Rel", "Uf", "TAct"}},
        {"load: Resource brings Network and Activity", {"Rec"}, false, {}, {"Net", "Rec"}},
        {"load: tables of another folder follow the first one",
         {"TAct"},
         true,
         {},
         {"TNet", "TAct", "TActE", "TActM", "TRel"}},
        {"Network and Activity off takes Resource off", {"Net", "Rec"}, false, {"Net"}, {}},
        {"Resource on puts Network and Activity on", {}, false, {"Rec"}, {"Net", "Rec"}},
        {"Resource off leaves Network and Activity", {"Net", "Rec"}, false, {"Rec"}, {"Net"}},
        {"Relationship, User and Other Field alone", {}, false, {"Rel", "Uf", "Of"}, {"Rel", "Uf", "Of"}},
        {"tables of this folder: each alone", {}, false, {"TActM", "TNet"}, {"TNet", "TActM"}},
        {"tables of another folder: one takes all", {}, true, {"TActE"}, {"TNet", "TAct", "TActE", "TActM", "TRel"}},
        {"tables of another folder: Network off takes all off",
         {"TNet", "TAct", "TActE", "TActM", "TRel"},
         true,
         {"TNet"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog d;
        Settings& s = d.t->settings;
        for (const QString& name : kNames)
            *Setting(s, name) = c.settings.contains(name);
        d.t->transfer.gSysClient = QStringLiteral("DEV 100 VK-1000");
        d.t->transfer.gTableSysClient = c.otherFolder ? QStringLiteral("DEV 200 VK-1000") : d.t->transfer.gSysClient;
        // A box is clicked in the layout that shows it.
        const bool tables = !c.clicks.filter(QRegularExpression(QStringLiteral("^T"))).isEmpty();
        d.Show(tables ? fexportnet::Layout::Tables : fexportnet::Layout::Plan, [&](fexportnet& f) {
            for (const QString& name : c.clicks)
                Box(f, name).UserClick();
            EXPECT_EQ(Checked(f), c.after);
            f.ccancelar.UserClick();
        });
        // The boxes write their settings at once: they stay after Cancel.
        EXPECT_EQ(On(s), c.after);
        EXPECT_TRUE(d.t->transfer.gDialogCanceled);
    }
}

TEST(NetworkExportDialog, OkCancelAndTheFrame)
{
    const std::pair<const char*, void (*)(fexportnet&)> ends[] = {
        {"OK", [](fexportnet& f) { f.cok.UserClick(); }},
        {"Cancel", [](fexportnet& f) { f.ccancelar.UserClick(); }},
        {"frame", [](fexportnet& f) { f.UserClose(); }},
    };
    for (const auto& [what, end] : ends) {
        Dialog d;
        d.t->transfer.gDialogCanceled = std::string(what) == "OK";
        d.Show(fexportnet::Layout::Plan, [end = end](fexportnet& f) { end(f); });
        EXPECT_EQ(d.t->transfer.gDialogCanceled, std::string(what) != "OK") << what;
        EXPECT_FALSE(d.t->fexportnet().Loaded()) << what;
    }
}

// The front step asks for each empty network option in turn, with the options dialog after each; the
// export runs only with a network profile and type.
TEST(NetworkExportDialog, FrontStepAsksForTheNetworkOptions)
{
    struct Case {
        QStringList empty;
        bool exports;
    } cases[] = {
        {{"PerfilNet", "TipoNet", "PlantNet", "MrpNet"}, false},
        {{"TipoNet"}, false},
        {{"PlantNet", "MrpNet"}, true},
        {{}, true},
    };
    const std::pair<const char*, const char*> asked[] = {{"PerfilNet", "Please, enter with Network Profile"},
                                                         {"TipoNet", "Please, enter with Network Type"},
                                                         {"PlantNet", "Please, enter with Plant"},
                                                         {"MrpNet", "Please, enter with MRP Controller"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.empty.join(QLatin1Char(' ')).toStdString());
        // Portuguese: the requests are English in every language.
        RoundTrip r(kLanguages[1]);
        Settings& s = r.t->settings;
        QString* options[] = {&s.PerfilNet, &s.TipoNet, &s.PlantNet, &s.MrpNet};
        QStringList expected;
        for (int i = 0; i < 4; ++i) {
            if (c.empty.contains(QString::fromLatin1(asked[i].first))) {
                options[i]->clear();
                expected << QString::fromLatin1(asked[i].second);
            }
        }
        const QString file = r.t.folder.File(QStringLiteral("one.xml"));
        auto msp = r.t->msproject.CreateObject();
        msp->FileNew(false).Tasks().Add(QStringLiteral("Rede nova"));
        msp->FileSaveAs(file);
        msp->FileClose();
        int optionDialogs = 0;
        for (int i = 0; i < expected.size(); ++i) {
            r.t.script.msgbox.Answer(ui::vbOK);
            r.t.script.display.OnModal<fopcoes>(QStringLiteral("fopcoes"), [&](fopcoes& o) {
                ++optionDialogs;
                o.UserClose();
            });
        }
        r.t.sap->system->ClearCalls();
        const qsizetype requests = expected.size();
        // A run that exports creates the plan's network and asks whether to save the number SAP gave it.
        const QString status =
            r.ExportNetworks(file, QStringLiteral("100"), c.exports ? std::optional(ui::vbNo) : std::nullopt);
        if (c.exports)
            expected << QStringLiteral("Os números que o SAP deu às novas redes estão no Text30 do plano.\rSalvar o "
                                       "plano agora, para que a próxima exportação atualize essas redes?");
        EXPECT_EQ(r.t.script.msgbox.texts(), expected) << status.toStdString();
        EXPECT_EQ(optionDialogs, requests);
        bool read = false;
        for (const auto& call : r.t.sap->system->calls())
            read |= call.name.endsWith(QLatin1String("Network.Getinfo"), Qt::CaseInsensitive);
        EXPECT_EQ(read, c.exports);
    }
}

TEST(NetworkExportDialog, BothLayoutsOnScreen)
{
    const std::pair<fexportnet::Layout, const char*> layouts[] = {{fexportnet::Layout::Plan, "plan"},
                                                                  {fexportnet::Layout::Tables, "tables"}};
    for (bool portuguese : {false, true}) {
        for (const auto& [layout, name] : layouts) {
            Dialog d;
            Settings& s = d.t->settings;
            s.OptPT = portuguese;
            s.OptEN = !portuguese;
            s.ChNet = s.ChRel = s.TNet = s.TAct = s.TRel = true;
            fexportnet& f = d.t->fexportnet();
            f.SetLayout(layout);
            f.Show();
            QCoreApplication::processEvents();
            const QString path = ui::testing::SaveFormPng(
                f, QStringLiteral("fexportnet_%1_%2")
                       .arg(QString::fromLatin1(name), portuguese ? QStringLiteral("pt") : QStringLiteral("en")));
            EXPECT_FALSE(QImage(path).isNull());
            f.ccancelar.UserClick();
        }
    }
}

} // namespace
} // namespace exporttest
