// SPDX-License-Identifier: MIT
#pragma once
// fexportnet, the network export dialog: which objects of the plan's networks go to SAP and with which
// complements, or (in the table layout) which network tables of a project folder. Each box writes its
// setting at once, so a change stays also after Cancel; the caller reads gDialogCanceled afterwards.
// Closing the dialog by its frame counts as Cancel. It unloads on OK and Cancel, so each show loads it
// anew.

#include "import/network_table_boxes.h"
#include "platform/ui/controls.h"

struct App;

class fexportnet : public ui::Form
{
  public:
    enum class Layout { Plan, Tables };

    fexportnet(ui::FormInit init, App& app);

    void SetLayout(Layout layout);

    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void CheckNet_Click();
    void CheckRel_Click();
    void CheckRec_Click();
    void CheckUf_Click();
    void CheckOf_Click();
    void CheckTNet_Click();
    void CheckTAct_Click();
    void CheckTActE_Click();
    void CheckTActM_Click();
    void CheckTRel_Click();
    void cok_MouseMove();
    void cok_Click();
    void ccancelar_Click();
    void copcoes_Click();
    // While the transfer's system, client and project differ from the last project folder read, the
    // network-table boxes follow CheckTNet.
    void CheckNetwork();

    ui::Label Label1{*this, QStringLiteral("Label1")};
    ui::Label Label2{*this, QStringLiteral("Label2")};
    ui::Label Label3{*this, QStringLiteral("Label3")};
    ui::Frame Frame1{*this, QStringLiteral("Frame1")};
    ui::CheckBox CheckNet{*this, QStringLiteral("CheckNet")};
    ui::CheckBox CheckRel{*this, QStringLiteral("CheckRel")};
    ui::CheckBox CheckRec{*this, QStringLiteral("CheckRec")};
    ui::Frame Frame2{*this, QStringLiteral("Frame2")};
    ui::CheckBox CheckUf{*this, QStringLiteral("CheckUf")};
    ui::CheckBox CheckOf{*this, QStringLiteral("CheckOf")};
    ui::Frame Frame4{*this, QStringLiteral("Frame4")};
    ui::CheckBox CheckTNet{*this, QStringLiteral("CheckTNet")};
    ui::CheckBox CheckTAct{*this, QStringLiteral("CheckTAct")};
    ui::CheckBox CheckTActE{*this, QStringLiteral("CheckTActE")};
    ui::CheckBox CheckTActM{*this, QStringLiteral("CheckTActM")};
    ui::CheckBox CheckTRel{*this, QStringLiteral("CheckTRel")};
    // The pictures at the left of the boxes, in the order of the boxes above.
    ui::Image Image1{*this, QStringLiteral("Image1")};
    ui::Image Image2{*this, QStringLiteral("Image2")};
    ui::Image Image3{*this, QStringLiteral("Image3")};
    ui::Image Image4{*this, QStringLiteral("Image4")};
    ui::Image Image5{*this, QStringLiteral("Image5")};
    ui::Image Image6{*this, QStringLiteral("Image6")};
    ui::Image Image7{*this, QStringLiteral("Image7")};
    ui::Image Image8{*this, QStringLiteral("Image8")};
    ui::Image Image9{*this, QStringLiteral("Image9")};
    ui::Image Image10{*this, QStringLiteral("Image10")};
    ui::CommandButton cok{*this, QStringLiteral("cok")};
    ui::CommandButton ccancelar{*this, QStringLiteral("ccancelar")};
    ui::CommandButton copcoes{*this, QStringLiteral("copcoes")};

  private:
    void SetFlag(ui::CheckBox& box, bool& flag);
    void NetworkTableClick(ui::CheckBox& box, bool& flag);
    NetworkTableBoxes NetworkTables();

    App& app_;
};
