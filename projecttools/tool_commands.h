// SPDX-License-Identifier: MIT
#pragma once
// The main window's Tools menu (the WBS dialogs and the commands that run the program's macros on a plan)
// and the Help menu's contents. WireToolCommands connects the menu items to them.

struct App;

class fnumerarpep;
class falterarpep;

void mnumerarpep_Click(App& app);
void malterarpep_Click(App& app);
void mverificarpep_Click(App& app);
void mcriaratv_Click(App& app);
void mmspdizadi_Click(App& app);
void mdizadimsp_Click(App& app);
void malterarpepexcel_Click(App& app);
void mauxiliogeral_Click(App& app);

// The dialogs, declared on first use.
fnumerarpep& NumerarPepDialog(App& app);
falterarpep& AlterarPepDialog(App& app);

void WireToolCommands(App& app);
