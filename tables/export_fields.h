// SPDX-License-Identifier: MIT
#pragma once
// The fields the export from memory sends of each kind of object, under SAP's names (matched without
// regard to case), and the copying of them from a memory row into a parameter row. Memory tables and
// parameter tables of one kind share their layout, so a field is copied in its internal form.

#include "platform/sapgui/data_object.h"

#include <QStringList>

namespace tables
{

// Every field of the kind that the export sends and flags, key fields included.
const QStringList& ProjectDefinitionFields();
const QStringList& WbsElementFields();
const QStringList& WbsMilestoneFields();      // MILESTONE_NUMBER first
const QStringList& NetworkFields();           // NETWORK first
const QStringList& ActivityFields();          // NETWORK first
const QStringList& ActivityElementFields();   // NETWORK, ACTIVITY, ELEMENT first
const QStringList& ActivityMilestoneFields(); // MILESTONE_NUMBER, NETWORK first
const QStringList& RelationFields();

// Copies fields of one row into another by name, the field indexes looked up once.
class FieldCopy
{
  public:
    FieldCopy(const sapgui::Layout& from, const sapgui::Layout& to, const QStringList& fields, int skip = 0);
    void Copy(const sapgui::Table& from, int fromRow, sapgui::Table& to, int toRow) const;

  private:
    QList<QPair<int, int>> pairs_;
};

// A field's index in a layout; raises 9 when there is none.
int FieldAt(const sapgui::Layout& layout, const QString& field);
// A field's index in a target table's own layout, which may differ from memory's; 0 when the table holds
// no rows (none is read then).
int TargetFieldAt(const sapgui::TablePtr& target, const QString& field);
// A cell as the text it compares by.
QString CellAt(const sapgui::Table& table, int row, int field);

} // namespace tables
