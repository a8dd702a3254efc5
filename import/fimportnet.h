// SPDX-License-Identifier: MIT
#pragma once
// fimportnet, the network dialog: a criterion (network number, short text or plant) with a From/To range,
// the SAP networks in that range, and a selection among them. OK appends one row per chosen network to
// gINetworkList (cleared first); the network import and the tables road read them through
// Network.Getinfo. Closing it by its frame counts as Cancel.

#include "platform/ui/controls.h"

#include <cstdint>

struct App;

class fimportnet : public ui::Form
{
  public:
    fimportnet(ui::FormInit init, App& app);

    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Text1_Change();
    void Text2_Change();
    void Text1_GotFocus();
    void Text2_GotFocus();
    void CUpdate_Click();
    void CheckOpt_Click();
    void cok_Click();
    void ccancelar_Click();

    // The text of a list entry before its first " > "; empty when it has none.
    QString ReadNetwork(const QString& item) const;

    ui::Frame Frame1{*this, QStringLiteral("Frame1")};
    ui::OptionButton Option1{*this, QStringLiteral("Option1")};
    ui::OptionButton Option2{*this, QStringLiteral("Option2")};
    ui::OptionButton Option3{*this, QStringLiteral("Option3")};
    ui::Label Label2{*this, QStringLiteral("Label2")};
    ui::TextBox Text1{*this, QStringLiteral("Text1")};
    ui::Label Label4{*this, QStringLiteral("Label4")};
    ui::TextBox Text2{*this, QStringLiteral("Text2")};
    ui::CommandButton CUpdate{*this, QStringLiteral("CUpdate")};
    ui::ListBox List1{*this, QStringLiteral("List1")};
    ui::Label Label3{*this, QStringLiteral("Label3")};
    ui::Label Label1{*this, QStringLiteral("Label1")};
    ui::CheckBox CheckOpt{*this, QStringLiteral("CheckOpt")};
    ui::CommandButton cok{*this, QStringLiteral("cok")};
    ui::CommandButton ccancelar{*this, QStringLiteral("ccancelar")};
    ui::StatusBar StatusBar1{*this, QStringLiteral("StatusBar1")};
    ui::Image Image1{*this, QStringLiteral("Image1")};
    ui::Image Image2{*this, QStringLiteral("Image2")};

  private:
    enum Criterion { Number = 0, ShortText = 1, Plant = 2 };
    void ChooseCriterion(Criterion criterion);
    Criterion Active() const;
    QString& Low(Criterion c);
    QString& High(Criterion c);

    App& app_;
};

// Shows fimportnet; mode "IN" (tables road) hides its options box. 1 when left with OK and gINetworkList
// holds a network, else 0.
int16_t SelectNetworks(App& app, const QString& mode);
// The networks in the range of the active criterion into gNetworkList; their number, 0 when the SAP
// objects could not be prepared.
int16_t ReadNetworkList(App& app);
// Network.Getinfo for the networks of gINetworkList into the project tables; the number of networks read.
int16_t ReadNetworkInfo(App& app);
