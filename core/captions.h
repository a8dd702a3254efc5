// SPDX-License-Identifier: MIT
#pragma once
// The program's texts in English or Portuguese, and the greeting of the welcome line.

#include <QString>

struct App;

// Writes every text of the caption table in the language the settings choose.
void SetCaptions(App& app);
// The welcome line in status-bar panel 1.
void ShowWelcome(App& app);
// "Good morning " ... by the time of day and language; "" when no language is set.
QString Greeting(App& app);
