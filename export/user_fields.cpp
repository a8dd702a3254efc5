// SPDX-License-Identifier: MIT
#include "export/user_fields.h"

#include "core/app.h"
#include "core/task_fields.h"
#include "export/row_cells.h"
#include "platform/runtime/conversions.h"

// Resolves each user field through TaskFieldText, from the setting at a fixed position in
// UserField and the constant that belongs to it. The results are written as text, except for the
// two currency amounts, which go as numbers. FlagUserFields marks the same field names on the
// update row, so a field added to one function must be added to the other.
void WriteUserFields(App& app, sapgui::Table& table, int row, const msp::Task& task)
{
    const Settings& s = app.settings;
    const auto text = [&](int entry, const QString& constant) {
        return TaskFieldText(s.UserField[size_t(entry)], constant, task, app.locale);
    };
    Put(table, row, "USER_FIELD_KEY", text(0, s.UfKey));
    Put(table, row, "USER_FIELD_CHAR20_1", text(1, s.UfChar201));
    Put(table, row, "USER_FIELD_CHAR20_2", text(2, s.UfChar202));
    Put(table, row, "USER_FIELD_CHAR10_1", text(3, s.UfChar101));
    Put(table, row, "USER_FIELD_CHAR10_2", text(4, s.UfChar102));
    Put(table, row, "USER_FIELD_QUAN1", text(5, s.UfQuan1));
    Put(table, row, "USER_FIELD_QUAN2", text(6, s.UfQuan2));
    // Positions 7 and 9 hold the amounts, 8 and 10 their currency keys, written further down.
    for (const auto& [field, entry, constant] :
         {std::tuple{"USER_FIELD_CURR1", 7, &s.UfCurr1}, std::tuple{"USER_FIELD_CURR2", 9, &s.UfCurr2}}) {
        const QString amount = text(entry, *constant);
        // An amount text of 1250 is sent as 125.0; the quotient is a double, so Put goes through
        // SetNumber.
        if (!amount.isEmpty())
            Put(table, row, field, rt::CDbl(amount, app.locale) / 10.0);
    }
    Put(table, row, "USER_FIELD_CUKY1", text(8, s.UfUnit1));
    Put(table, row, "USER_FIELD_CUKY2", text(10, s.UfUnit2));
    Put(table, row, "USER_FIELD_DATE1", text(11, s.UfDate1));
    Put(table, row, "USER_FIELD_DATE2", text(12, s.UfDate2));
    Put(table, row, "USER_FIELD_FLAG1", text(13, s.UfFlag1));
    Put(table, row, "USER_FIELD_FLAG2", text(14, s.UfFlag2));
}

void FlagUserFields(sapgui::Table& flags, int row)
{
    Flag(flags, row,
         {"USER_FIELD_KEY", "USER_FIELD_CHAR20_1", "USER_FIELD_CHAR20_2", "USER_FIELD_CHAR10_1", "USER_FIELD_CHAR10_2",
          "USER_FIELD_DATE1", "USER_FIELD_DATE2", "USER_FIELD_QUAN1", "USER_FIELD_QUAN2", "USER_FIELD_CURR1",
          "USER_FIELD_CUKY1", "USER_FIELD_CURR2", "USER_FIELD_CUKY2", "USER_FIELD_FLAG1", "USER_FIELD_FLAG2"});
}
