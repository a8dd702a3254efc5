// SPDX-License-Identifier: MIT
#pragma once
// The SAP connection: the BAPI and RFC controls, their logon, log-off and disconnect, the connection state
// in panel 2 of the main window's status bar, and EnsureConnected, which every command that needs SAP runs
// before it touches SAP (a caller that gets false gives up silently: the connect has told the user).
//
// The user logs on once, in the logon dialog of the BAPI control's connection; the RFC control's connection
// is then logged on silently with the same data.

struct App;

// The connect command (menu item mconectar): ConnectR3 on gConnected.
void mconectar_Click(App& app);
// When not connected, runs the main window's connect command; whether SAP is connected afterwards.
bool EnsureConnected(App& app);
void ConnectR3(App& app, bool& connected);
void CreateSapControls(App& app, bool& ok);
bool LogonBapi(App& app);
bool LogonFunctions(App& app);
// Logs both connections off (errors ignored) and shows the logged-off state.
void LogoffR3(App& app);
// LogoffR3, then releases both controls, so that the next connect creates them anew.
void DisconnectR3(App& app);
// The system-information command (menu item msapsysinfo).
void ShowSapSystemInfo(App& app);
void ShowMissingComponentHelp(App& app);
// The SAP Logon command (menu item msaplogon): starts the front end's logon program.
void msaplogon_Click(App& app);
