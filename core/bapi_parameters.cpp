// SPDX-License-Identifier: MIT
#include "core/bapi_parameters.h"

#include "core/app.h"
#include "core/fvek.h"
#include "core/status_message.h"
#include "platform/runtime/text.h"

namespace
{

// Prepares the parameter objects for calls to SAP, writes the method rows and looks up a project
// definition. Both Prepare functions go through one template that fetches the business objects,
// makes the parameters from them and turns a runtime error into a message box and a 0. The results
// are kept in app.maintain, where AddMethodRow and the callers find them, so a Prepare call must
// succeed before rows are added.
const QString kMaintain = QStringLiteral("Maintain");

void GetObjects(App& app)
{
    MaintainParameters& m = app.maintain;
    m.gWbsObject = Bapi(app).GetSAPObject(QStringLiteral("WorkBreakdownStruct"));
    m.gNetworkObject = Bapi(app).GetSAPObject(QStringLiteral("Network"));
}

// Clears connected first and sets it again only after makeParameters has returned, so an error at
// any step leaves it false. Bapi(app) is called inside the try, so a session without a control
// also ends in the message and a 0. Objects assigned before the failure stay in app.maintain;
// callers must go by the result, not by whether a pointer is set.
template <typename F> int16_t Prepare(App& app, bool& connected, F makeParameters)
{
    connected = false;
    app.err.Clear();
    try {
        // Must come first: the parameters are dimensioned from the objects it fetches.
        GetObjects(app);
        makeParameters(Bapi(app), app.maintain);
        connected = true;
        return 1;
    } catch (const rt::RuntimeError& e) {
        app.err.Set(e);
        app.ui.MsgBox(QStringLiteral("Erro: ") + e.description(), ui::vbExclamation);
        return 0;
    }
}

} // namespace

sapgui::BapiControl& Bapi(App& app)
{
    if (!app.sap.gBapi)
        rt::Raise(rt::kObjectNotSet);
    return *app.sap.gBapi;
}

int16_t PrepareMaintain(App& app, bool& connected)
{
    return Prepare(app, connected, [](sapgui::BapiControl& bapi, MaintainParameters& m) {
        const auto table = [&](sapgui::TablePtr& global, const char* name) {
            global = bapi.DimAsTable(m.gWbsObject, kMaintain, QString::fromLatin1(name));
        };
        const auto structure = [&](sapgui::StructurePtr& global, const char* name) {
            global = bapi.DimAsStructure(m.gWbsObject, kMaintain, QString::fromLatin1(name));
        };
        table(m.gIMethodProject, "IMethodProject");
        structure(m.gIProjectDefinition, "IProjectDefinition");
        structure(m.gIProjectDefinitionUpdate, "IProjectDefinitionUp");
        table(m.gIWbsElementTable, "IWbsElementTable");
        table(m.gIWbsElementTableUpdate, "IWbsElementTableUpda");
        table(m.gIWbsHierarchieTable, "IWbsHierarchieTable");
        table(m.gIWbsMilestoneTable, "IWbsMilestoneTable");
        table(m.gIWbsMilestoneTableUpdate, "IWbsMilestoneTableUpdate");
        table(m.gINetwork, "INetwork");
        table(m.gINetworkUpdate, "INetworkUpdate");
        table(m.gIActivity, "IActivity");
        table(m.gIActivityUpdate, "IActivityUpdate");
        table(m.gIActivityMilestone, "IActivityMilestone");
        table(m.gIActivityMilestoneUpdate, "IActivityMilestoneUpdate");
        table(m.gIActivityElement, "IActivityElement");
        table(m.gIActivityElementUpdate, "IActivityElementUpdate");
        table(m.gIRelation, "IRelation");
        table(m.gIRelationUpdate, "IRelationUpdate");
    });
}

// Replaces the same gIWbsElementTable that PrepareMaintain makes, so rows must not be expected to
// survive from one preparation to the other.
int16_t PrepareGetinfo(App& app, bool& connected)
{
    return Prepare(app, connected, [](sapgui::BapiControl& bapi, MaintainParameters& m) {
        m.gINetworkList = bapi.DimAsTable(m.gNetworkObject, QStringLiteral("Getinfo"), QStringLiteral("INetworkList"));
        m.gIWbsElementTable = bapi.DimAsTable(m.gWbsObject, kMaintain, QStringLiteral("IWbsElementTable"));
    });
}

void AddMethodRow(App& app, const QString& objectType, const QString& method, const QString& objectKey,
                  int16_t refNumber)
{
    MaintainParameters& m = app.maintain;
    // Six digits with leading zeros; a counter run past its range keeps the general format's sign.
    char16_t digits[16];
    const QString ref = refNumber >= 0 ? StatusTexts::Digits(digits, refNumber, 6).toString()
                                       : rt::Format(refNumber, QStringLiteral("000000"));
    // The counter names the row that appendrow is about to add, so it has to equal the table's row
    // count on entry. After a reset to 0 and a fresh table, the first call writes row 1 and the
    // second row 2. A refNumber of 42 is stored as 000042.
    ++m.gMethodRow;
    if (!m.gIMethodProject)
        rt::Raise(rt::kObjectNotSet);
    sapgui::Table& methods = *m.gIMethodProject;
    methods.appendrow();
    const int row = m.gMethodRow;
    methods.SetText(row, methods.FieldHandle("OBJECTTYPE"), objectType);
    methods.SetText(row, methods.FieldHandle("METHOD"), method);
    methods.SetText(row, methods.FieldHandle("OBJECTKEY"), objectKey);
    methods.SetText(row, methods.FieldHandle("REFNUMBER"), ref);
    SetStatusMessage(app, m.methodRowTexts.Next({objectType, u" ", method, u" ", objectKey}));
}

// Both markers are four characters long, so in either result the description starts at the fifth
// character; after "Fals" it is empty.
QString FindProjectDef(App& app, const QString& projectDefinition)
{
    SetStatusMessage(app, QStringLiteral("Open Project Definition..."));
    if (app.settings.OptPT)
        SetStatusMessage(app, QStringLiteral("Abrindo lista de projetos..."));
    QString result = QStringLiteral("Fals");
    QString description;
    sapgui::BusinessObjectPtr list = Bapi(app).GetSAPObject(QStringLiteral("ProjectDefinition"));
    list->Call(QStringLiteral("Getlist"),
               {sapgui::Arg(QStringLiteral("ProjectDefinitionList"), app.maintain.gProjectDefinitionList)});
    // Only the typed name is converted to upper case; the keys in the list are compared as they
    // stand.
    const QString wanted = projectDefinition.toUpper();
    const sapgui::TablePtr& table = app.maintain.gProjectDefinitionList;
    // Counted in 32 bits: a client may hold more project definitions than a 16-bit counter reaches.
    const int32_t rows = table ? table->RowCount() : 0;
    for (int32_t row = 1; row <= rows; ++row) {
        if (table->Value(row, QStringLiteral("PROJECT_DEFINITION")).toString() == wanted) {
            result = QStringLiteral("True");
            description = table->Value(row, QStringLiteral("DESCRIPTION")).toString();
            break;
        }
    }
    SetStatusMessage(app, QString());
    return result + description;
}
