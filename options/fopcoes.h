// SPDX-License-Identifier: MIT
#pragma once
// fopcoes, the processing-options dialog. It stays loaded for the whole run and its controls are the
// working copy of the processing options: Load copies the settings in, Apply copies them back, and other
// parts of the program write into its controls while it is hidden.
//
// Element numbers of the control arrays are the dialog's own: LabelUserF1 has no elements 32, 35, 36
// and TextOf none 3, 4, 7 to 11 in use; those elements exist hidden so that the arrays stay contiguous.

#include "platform/ui/controls.h"

struct App;

class fopcoes : public ui::Form
{
  public:
    fopcoes(ui::FormInit init, App& app);

    // Handlers of the dialog (options_dialog.cpp).
    void Form_Load();
    void Option6_Click();
    void Option7_Click();
    void Option8_Click();
    void Command0_Click();
    void crelationps_Click();
    void caplicar_Click();
    void cok_Click();
    void ccancelar_Click();

    // Field-mapping rules (field_mappings.cpp).
    void TextUf_Change(int Index);
    void TextUf_GotFocus(int Index);
    void Combo1_DropDown(int Index);
    void TextOf_Change(int Index);
    void TextOf_GotFocus(int Index);
    void Combo3_DropDown(int Index);

    // Tabs and frames.
    ui::TabStrip SSTab1{*this, QStringLiteral("SSTab1")};
    ui::TabStrip SSTab2{*this, QStringLiteral("SSTab2")};
    ui::TabStrip SSTab3{*this, QStringLiteral("SSTab3")};
    ui::Frame Frame1{*this, QStringLiteral("Frame1")};
    ui::Frame Frame2{*this, QStringLiteral("Frame2")};
    ui::Frame Frame3{*this, QStringLiteral("Frame3")};
    ui::ControlArray<ui::Frame> Frame6{*this, QStringLiteral("Frame6"), 0, 2};
    ui::ControlArray<ui::Frame> Frame7{*this, QStringLiteral("Frame7"), 0, 2};
    ui::ControlArray<ui::Frame> Frame8{*this, QStringLiteral("Frame8"), 0, 2};
    ui::Frame Frame9{*this, QStringLiteral("Frame9")};
    ui::Frame Frame10{*this, QStringLiteral("Frame10")};
    ui::Frame Frame11{*this, QStringLiteral("Frame11")};
    ui::Frame Frame12{*this, QStringLiteral("Frame12")};
    ui::Frame Frame13{*this, QStringLiteral("Frame13")};
    ui::Frame Frame14{*this, QStringLiteral("Frame14")};
    ui::Frame Frame4{*this, QStringLiteral("Frame4")};
    ui::Frame Frame5{*this, QStringLiteral("Frame5")};
    ui::Frame Frame18{*this, QStringLiteral("Frame18")};
    ui::Frame Frame15{*this, QStringLiteral("Frame15")};
    ui::Frame Frame16{*this, QStringLiteral("Frame16")};
    ui::Frame Frame17{*this, QStringLiteral("Frame17")};

    // Tab 0: project and network values, language.
    ui::ControlArray<ui::Label> LabelProj{*this, QStringLiteral("LabelProj"), 0, 9};
    ui::ComboBox cbperfilproj{*this, QStringLiteral("cbperfilproj")};
    ui::ComboBox cbprojcal{*this, QStringLiteral("cbprojcal")};
    ui::ComboBox cbcoarea{*this, QStringLiteral("cbcoarea")};
    ui::ComboBox cbcompcode{*this, QStringLiteral("cbcompcode")};
    ui::ComboBox cbbusarea{*this, QStringLiteral("cbbusarea")};
    ui::ComboBox cbperfilnet{*this, QStringLiteral("cbperfilnet")};
    ui::ComboBox cbtiponet{*this, QStringLiteral("cbtiponet")};
    ui::ComboBox cbplantnet{*this, QStringLiteral("cbplantnet")};
    ui::ComboBox cbmrpnet{*this, QStringLiteral("cbmrpnet")};
    ui::ComboBox cbschednet{*this, QStringLiteral("cbschednet")};
    ui::CommandButton crelationps{*this, QStringLiteral("crelationps")};
    ui::OptionButton Option6{*this, QStringLiteral("Option6")};
    ui::OptionButton Option7{*this, QStringLiteral("Option7")};
    ui::OptionButton Option8{*this, QStringLiteral("Option8")};
    ui::CommandButton Command0{*this, QStringLiteral("Command0")};
    // The pictures in front of the frame captions that begin with blanks.
    ui::ControlArray<ui::Image> ImageFrame{*this, QStringLiteral("ImageFrame"), 0, 12};

    // Field-mapping rows: labels, mapping combo boxes, constants and import display boxes.
    ui::ControlArray<ui::Label> LabelUserF1{*this, QStringLiteral("LabelUserF1"), 0, 38};
    ui::ControlArray<ui::ComboBox> Combo1{*this, QStringLiteral("Combo1"), 0, 14};
    ui::ControlArray<ui::TextBox> TextUf{*this, QStringLiteral("TextUf"), 0, 29};
    ui::ControlArray<ui::ComboBox> Combo2{*this, QStringLiteral("Combo2"), 0, 3};
    ui::ComboBox cbjva{*this, QStringLiteral("cbjva")};
    ui::ComboBox cbjvrecovery{*this, QStringLiteral("cbjvrecovery")};
    ui::ComboBox cbjvequity{*this, QStringLiteral("cbjvequity")};
    ui::ComboBox cbjvobjtype{*this, QStringLiteral("cbjvobjtype")};
    ui::ControlArray<ui::TextBox> TextJv{*this, QStringLiteral("TextJv"), 4, 7};
    ui::ControlArray<ui::ComboBox> Combo3{*this, QStringLiteral("Combo3"), 0, 16};
    ui::ControlArray<ui::TextBox> TextOf{*this, QStringLiteral("TextOf"), 0, 26};
    ui::ComboBox cbprofitctr{*this, QStringLiteral("cbprofitctr")};
    ui::ComboBox cbrespsblcctr{*this, QStringLiteral("cbrespsblcctr")};
    ui::ComboBox cbrequestcctr{*this, QStringLiteral("cbrequestcctr")};
    ui::ComboBox cbprojtype{*this, QStringLiteral("cbprojtype")};
    ui::ComboBox cbrespsblno{*this, QStringLiteral("cbrespsblno")};
    ui::ComboBox cbapplicantno{*this, QStringLiteral("cbapplicantno")};
    ui::ComboBox cbinvestprof{*this, QStringLiteral("cbinvestprof")};
    ui::ComboBox cbcontrolkey{*this, QStringLiteral("cbcontrolkey")};
    ui::ComboBox cbcostelem{*this, QStringLiteral("cbcostelem")};
    ui::ComboBox cbdistribkey{*this, QStringLiteral("cbdistribkey")};
    ui::ComboBox cbscurrency{*this, QStringLiteral("cbscurrency")};
    ui::ComboBox cbpurchorg{*this, QStringLiteral("cbpurchorg")};
    ui::ComboBox cbpurgroup{*this, QStringLiteral("cbpurgroup")};
    ui::ComboBox cbmatlgroup{*this, QStringLiteral("cbmatlgroup")};

    // Buttons at the bottom right.
    ui::CommandButton caplicar{*this, QStringLiteral("caplicar")};
    ui::CommandButton ccancelar{*this, QStringLiteral("ccancelar")};
    ui::CommandButton cok{*this, QStringLiteral("cok")};

    // The 28 value-list combo boxes, in the order of their settings (tab 0, joint venture, other fields).
    QList<ui::ComboBox*> ValueListBoxes();
    // The ten of tab 0 and the fourteen constants of the other fields, each in its table's order.
    QList<ui::ComboBox*> ProjectBoxes();
    QList<ui::ComboBox*> OtherFieldBoxes();
    static QStringList ProjectTips();
    static QStringList OtherFieldTips();
    // Whether the locale's number parsing reads text as a number.
    bool IsLocaleNumber(const QString& text) const;

  private:
    void DeclareProjectTab();
    void DeclareMappingTabs();
    void DeclareButtons();
    void WireHandlers();

    App& app_;
};
