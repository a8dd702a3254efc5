// SPDX-License-Identifier: MIT
// The network road's SAP reads: the list of networks in a range, the dialog's entry, and the networks
// chosen.
#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/status_message.h"
#include "import/fimportnet.h"

// Takes networks from a range to loaded tables through state kept on app. ReadNetworkList asks SAP
// for the networks in the range set in the settings and fills gNetworkList, SelectNetworks runs
// the modal dialog and answers 1 only when gINetworkList holds rows, and ReadNetworkInfo sends
// that chosen list to SAP and fills the project tables. A cancelled dialog and an empty choice
// both answer 0, but only the cancel sets a status text.
int16_t SelectNetworks(App& app, const QString& mode)
{
    fimportnet& f = app.fimportnet();
    if (mode == QLatin1String("IN"))
        f.CheckOpt.SetVisible(false);
    f.Show(ui::vbModal);
    if (app.transfer.gDialogCanceled) {
        SetStatusMessage(app, app.settings.OptPT ? QStringLiteral("Importa\u00e7\u00e3o cancelada!")
                                                 : QStringLiteral("Importation canceled!"));
        return 0;
    }
    const sapgui::TablePtr& chosen = app.maintain.gINetworkList;
    return chosen && chosen->RowCount() != 0 ? 1 : 0;
}

int16_t ReadNetworkList(App& app)
{
    // A 0 from here means the objects could not be prepared; a range that matches no network also
    // answers 0.
    if (PrepareGetinfo(app, app.sap.gConnected) == 0)
        return 0;
    fimportnet& f = app.fimportnet();
    f.StatusBar1.Panels(1).SetText(QStringLiteral("Lendo informa\u00e7\u00f5es NETWORK "));
    const Settings& s = app.settings;
    // Only one range is sent: plant wins over short text, and network number is the fallback. The
    // two bounds below must test the options in the same order, or the limits of one field would
    // go out under the name of another.
    const QString parameter = s.OptPlt   ? QStringLiteral("PlantRange")
                              : s.OptTex ? QStringLiteral("ShortTextRange")
                                         : QStringLiteral("NetworkRange");
    const QString low = s.OptPlt ? s.LowPlt : s.OptTex ? s.LowTex : s.LowNet;
    const QString high = s.OptPlt ? s.HighPlt : s.OptTex ? s.HighTex : s.HighNet;
    sapgui::TablePtr range = app.sap.gBapi->DimAsTable(app.maintain.gNetworkObject, QStringLiteral("Getlist"), parameter);
    range->AppendRow();
    range->SetValue(1, QStringLiteral("SIGN"), QStringLiteral("I"));
    range->SetValue(1, QStringLiteral("OPTION"), QStringLiteral("BT"));
    range->SetValue(1, QStringLiteral("LOW"), low);
    range->SetValue(1, QStringLiteral("HIGH"), high);
    app.maintain.gNetworkObject->Call(QStringLiteral("Getlist"),
                                      {sapgui::Arg(parameter, range),
                                       sapgui::Arg(QStringLiteral("NetworkList"), app.maintain.gNetworkList)});
    const rt::Integer count = app.maintain.gNetworkList->RowCount();
    f.StatusBar1.Panels(1).SetText(QString::number(count.value()) + QStringLiteral(" Network OK"));
    return count;
}

int16_t ReadNetworkInfo(App& app)
{
    SetStatusMessage(app, QStringLiteral("Lendo informa\u00e7\u00f5es NETWORK..."));
    ProjectTables& t = app.tables;
    // INetworklist is the input and the other arguments receive results. Nothing is prepared here,
    // so gNetworkObject must already be set by an earlier PrepareGetinfo.
    app.maintain.gNetworkObject->Call(
        QStringLiteral("Getinfo"),
        {sapgui::Arg(QStringLiteral("INetworklist"), app.maintain.gINetworkList), sapgui::Arg(QStringLiteral("ERelation"), t.gERelation),
         sapgui::Arg(QStringLiteral("EActivityMilestone"), t.gEActivityMilestone),
         sapgui::Arg(QStringLiteral("EActivityElement"), t.gEActivityElement),
         sapgui::Arg(QStringLiteral("Eactivity"), t.gEActivityTable), sapgui::Arg(QStringLiteral("ENetwork"), t.gENetwork)});
    const rt::Integer count = t.gENetwork->RowCount();
    SetStatusMessage(app, QString::number(count.value()) + QStringLiteral(" Network OK"));
    return count;
}
