// SPDX-License-Identifier: MIT
#pragma once
// The parameter objects of the BAPI calls (the record MaintainParameters), the method rows of
// IMethodProject and the project-definition lookup. A stage of an export runs PrepareMaintain (0: stop),
// sets gMethodRow to 0, fills the tables, adds one method row per object and the closing "Save" row, and
// calls Maintain.

#include <QString>
#include <cstdint>

struct App;
namespace sapgui
{
class BapiControl;
}

// The BAPI control of the session; raises 91 when none was made (the program is not connected).
sapgui::BapiControl& Bapi(App& app);

// Makes the business objects and the 18 Maintain parameters anew. 1 on success; 0 after "Erro: " and the
// error's text, with connected left false so that the next SAP command connects first. Callers pass
// gConnected.
int16_t PrepareMaintain(App& app, bool& connected);
// As PrepareMaintain, making only gINetworkList and a fresh gIWbsElementTable.
int16_t PrepareGetinfo(App& app, bool& connected);
// Appends a row to gIMethodProject; errors (gMethodRow past 32767 among them) reach the caller.
void AddMethodRow(App& app, const QString& objectType, const QString& method, const QString& objectKey,
                  int16_t refNumber);
// "True" and the description when SAP holds the project definition (typed in any case), else "Fals".
QString FindProjectDef(App& app, const QString& projectDefinition);
