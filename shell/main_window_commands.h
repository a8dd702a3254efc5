// SPDX-License-Identifier: MIT
#pragma once
// The top of the program: declares the main window and connects its menu items (the toolbar keys run
// them) to the commands of the core and of each road. The program runs it once at start-up, before
// Main; the test fixture runs it for every App, so tests reach the commands as users do.

struct App;
class fvek;

fvek& BuildMainWindow(App& app);
