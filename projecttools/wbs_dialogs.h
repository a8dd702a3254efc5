// SPDX-License-Identifier: MIT
#pragma once
// What the WBS change and WBS coding dialogs share: upper-casing a code box as the user types, the
// question whether the project definition is new in SAP, and their placement over the main window.

#include <QString>

struct App;

namespace ui
{
class CommandButton;
class Control;
class Form;
class Frame;
class Label;
class TextBox;
} // namespace ui

// The look both dialogs share: the project line and its description above a frame with two labelled
// boxes, OK and Cancelar below.
struct WbsDialogLayout {
    ui::Label& Label3;
    ui::Label& Label4;
    ui::Frame& Frame1;
    ui::Label& Label1;
    ui::Control& firstBox;
    ui::Label& Label2;
    ui::Control& secondBox;
    ui::CommandButton& cok;
    ui::CommandButton& ccancelar;
    int labelWidth; // twips of the frame's labels
};
void DeclareWbsDialog(const WbsDialogLayout& d);

// The box's text in upper case, the caret where it was.
void UpperCaseKeepingCaret(ui::TextBox& box);
void SelectWholeText(ui::TextBox& box);

// Looks code up in SAP and asks (OK/Cancel) whether to go on with a new or an existing project
// definition; true on OK. Errors of the lookup reach the caller.
bool ConfirmProjectDefinition(App& app, const QString& code);

// The dialog's upper left corner, down and right of the main window's.
void PlaceOverMainWindow(App& app, ui::Form& dialog, int right, int down);
