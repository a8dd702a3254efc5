// SPDX-License-Identifier: MIT
#pragma once
// The task lines of an import, in the order the import file lists them: per WBS element (and its hierarchy
// row) the element, its WBS milestones, then its activities each followed by its activity milestones; for a
// network import the activities alone. A line's position (from 1) is its task ID in the plan. Only lines
// that are written are listed, so the numbers of every later stage are the plan's IDs even when an element
// listed before its parent is left out.

#include "platform/sapgui/data_object.h"

#include <QString>
#include <cstdint>
#include <vector>

struct ProjectTables;

// A cell by field name without a name look-up per row. A field the table does not carry raises 9, as a
// look-up by name does.
class Column
{
  public:
    Column(const sapgui::TablePtr& table, const char* field);
    QVariant operator()(int row) const;
    // The cell as the import writes it into text: dates in SAP's YYYYMMDD form, numbers as plain text.
    const QString& Internal(int row) const { return table_->Cell(row, index_); }
    // A text field reads as its internal form; a date or number as its value's text.
    QString Text(int row) const { return plain_ ? Internal(row) : (*this)(row).toString(); }
    double Number(int row) const;

  private:
    const sapgui::Table* table_;
    int index_;
    bool plain_;
};

struct ImportLine {
    enum Kind : uint8_t { WbsElement, WbsMilestone, Activity, ActivityMilestone };
    Kind kind;
    int row;          // in the line's table
    int16_t level;    // outline level
};

// The project import: WBS lines when withWbs, activity lines when withNetworks.
std::vector<ImportLine> ProjectImportLines(const ProjectTables& tables, bool withWbs, bool withNetworks);
// The network import: every activity in table order, each followed by its activity milestones, level 1.
std::vector<ImportLine> NetworkImportLines(const ProjectTables& tables);
