// SPDX-License-Identifier: MIT
#pragma once
// fexpimp, the project dialog: one SAP project definition and the objects or project tables a transfer is
// to carry. The import, the export and the two table roads show it, each in a layout of its own
// (SetLayout); the check boxes write their settings at once, with coupling rules between them, and the
// caller reads gDialogCanceled, Project, ProjDesc and the flags afterwards. Closing it by its frame
// counts as Cancel.

#include "import/network_table_boxes.h"
#include "platform/ui/controls.h"

struct App;

class fexpimp : public ui::Form
{
  public:
    enum class Layout { Import, Export, ReadTables, ExportTables };

    fexpimp(ui::FormInit init, App& app);

    // Caption gProcessTitle and the layout of the command that shows the dialog.
    void SetLayout(Layout layout);

    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void cbprojeto_GotFocus();
    void cbprojeto_LostFocus();
    void cok_MouseMove();
    void cok_Click();
    void ccancelar_Click();
    void copcoes_Click();
    void CheckWbs_Click();
    void CheckNet_Click();
    void CheckRel_Click();
    void CheckRec_Click();
    void CheckUf_Click();
    void CheckJv_Click();
    void CheckOf_Click();
    void CheckOpt_Click();
    void CheckTWbs_Click();
    void CheckTWbsH_Click();
    void CheckTWbsM_Click();
    void CheckTNet_Click();
    void CheckTAct_Click();
    void CheckTActE_Click();
    void CheckTActM_Click();
    void CheckTRel_Click();

    // Takes Project (and ProjDesc) from the text of cbprojeto.
    void ReadProject();
    // While the transfer's system, client and project differ from the last project folder read, the
    // network-table boxes follow CheckTNet.
    void CheckNetwork();

    ui::Label Label2{*this, QStringLiteral("Label2")};
    ui::Label Label3{*this, QStringLiteral("Label3")};
    ui::Label Label1{*this, QStringLiteral("Label1")};
    ui::ComboBox cbprojeto{*this, QStringLiteral("cbprojeto")};
    ui::Frame Frame1{*this, QStringLiteral("Frame1")};
    ui::CheckBox CheckWbs{*this, QStringLiteral("CheckWbs")};
    ui::CheckBox CheckNet{*this, QStringLiteral("CheckNet")};
    ui::CheckBox CheckRel{*this, QStringLiteral("CheckRel")};
    ui::CheckBox CheckRec{*this, QStringLiteral("CheckRec")};
    ui::Frame Frame2{*this, QStringLiteral("Frame2")};
    ui::CheckBox CheckUf{*this, QStringLiteral("CheckUf")};
    ui::CheckBox CheckJv{*this, QStringLiteral("CheckJv")};
    ui::CheckBox CheckOf{*this, QStringLiteral("CheckOf")};
    ui::CheckBox CheckOpt{*this, QStringLiteral("CheckOpt")};
    ui::CommandButton cok{*this, QStringLiteral("cok")};
    ui::CommandButton ccancelar{*this, QStringLiteral("ccancelar")};
    ui::CommandButton copcoes{*this, QStringLiteral("copcoes")};
    ui::Frame Frame3{*this, QStringLiteral("Frame3")};
    ui::CheckBox CheckTWbs{*this, QStringLiteral("CheckTWbs")};
    ui::CheckBox CheckTWbsH{*this, QStringLiteral("CheckTWbsH")};
    ui::CheckBox CheckTWbsM{*this, QStringLiteral("CheckTWbsM")};
    ui::Frame Frame4{*this, QStringLiteral("Frame4")};
    ui::CheckBox CheckTNet{*this, QStringLiteral("CheckTNet")};
    ui::CheckBox CheckTAct{*this, QStringLiteral("CheckTAct")};
    ui::CheckBox CheckTActE{*this, QStringLiteral("CheckTActE")};
    ui::CheckBox CheckTActM{*this, QStringLiteral("CheckTActM")};
    ui::CheckBox CheckTRel{*this, QStringLiteral("CheckTRel")};
    ui::Image Image1{*this, QStringLiteral("Image1")};

  private:
    void LoadSteps();
    void SetFlag(ui::CheckBox& box, bool& flag);
    // A network-table box other than CheckTNet: the other four follow it while the two keys differ.
    void NetworkTableClick(ui::CheckBox& box, bool& flag);
    NetworkTableBoxes NetworkTables();
    void ListFailed(int number, const QString& description);

    App& app_;
    bool focused_ = false;
};

// Fills gProjectDefinitionList from ProjectDefinition.Getlist and, when the dialog is loaded, Label1 and the
// list of cbprojeto. Errors reach the caller.
void ReadProjectList(App& app);
