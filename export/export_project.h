// SPDX-License-Identifier: MIT
#pragma once
// The project export after its project definition: reads what SAP holds of the project, sends the WBS
// (two WorkBreakdownStruct.Maintain calls) and hands the plan to the network engine, which writes the
// closing report; without networks and relations the report is written here.

struct App;

void ExportProject(App& app);
