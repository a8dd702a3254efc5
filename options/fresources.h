// SPDX-License-Identifier: MIT
#pragma once
// fresources, the resources window: SAP work centers of a plant and category, read from CRHD into a list,
// become resources of the active plan (plant as group, the project's calendar as base calendar).
// Modeless; each load starts with empty lists.

#include "platform/ui/controls.h"

#include <cstdint>
#include <functional>

struct App;

class fresources : public ui::Form
{
  public:
    fresources(ui::FormInit init, App& app);

    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_Unload(int& cancel);
    void cbplantnet_DropDown();
    void cbwccategory_DropDown();
    void cupdate_Click();
    void cadd_Click();

    void RFCPlantNet();
    void RFCCategory();
    bool GetFieldsNT(const QString& table);
    void AddColumnHeaders();
    void AddDataListView(int16_t& firstField, int16_t& lastField);
    void RFCResources();
    void CreateResources(int32_t& count);

    ui::ControlArray<ui::Label> LabelProj{*this, QStringLiteral("LabelProj"), 0, 1};
    ui::ComboBox cbplantnet{*this, QStringLiteral("cbplantnet")};
    ui::ComboBox cbwccategory{*this, QStringLiteral("cbwccategory")};
    ui::CommandButton cupdate{*this, QStringLiteral("cupdate")};
    ui::CommandButton cadd{*this, QStringLiteral("cadd")};
    ui::ListView ListView1{*this, QStringLiteral("ListView1")};

  private:
    void DropDownList(ui::ComboBox& box, void (fresources::*read)(), const QString& word);
    void ReadValueList(ui::ComboBox& box, const QString& table, const char* codeField, const char* textField,
                       const QString& selection, int codeWidth, int textWidth);
    // Errors of the reads and of the planning application are told, and the window stays usable.
    template <typename F> void Reported(F&& step);

    App& app_;
};
