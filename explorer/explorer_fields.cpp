// SPDX-License-Identifier: MIT
// The field list of the opened tables and My Table, the user's composition of fields in output order.
// My Table rows keep the key they were added with; moving rows exchanges their contents only.

#include "core/app.h"
#include "core/sap_connection.h"
#include "core/table_query.h"
#include "explorer/fqtable.h"

namespace
{

// Fills ListView1 with the fields of opened tables and composes My Table in ListView2 from them.
// Copying puts the selected fields into the query arrays, with their number in settings.SFI, and
// PasteListItem then adds those that My Table does not show yet. RowContent holds what a row shows
// without its key, so MoveChange can swap two rows in place and RedoListView2 can rebuild the list
// once keys and texts differ. Adding or removing rows ends in ShowMyTableHeader, which recomputes
// the totals.
struct RowContent {
    QString text, type, length, tip;
    int icon = 0;
};

RowContent ContentOf(const ui::ListItem& item)
{
    return {item.Text(), item.SubItems(1), item.SubItems(2), item.ToolTipText(), item.SmallIcon()};
}

void SetContent(ui::ListItem& item, const RowContent& c)
{
    item.SetText(c.text);
    item.SetSubItems(1, c.type);
    item.SetSubItems(2, c.length);
    item.SetToolTipText(c.tip);
    item.SetSmallIcon(c.icon);
}

// Runs a step under the hourglass; the normal pointer comes back also after an error.
template <typename F> void WithHourglass(App& app, F&& step)
{
    app.ui.cursor().Hourglass();
    try {
        step();
    } catch (...) {
        app.ui.cursor().Restore();
        throw;
    }
    app.ui.cursor().Restore();
}

} // namespace

bool fqtable::AddTableFields(const QString& name)
{
    if (!EnsureConnected(app_))
        return false;
    // Keys are built with the upper-case name, and RemoveTableFields converts its argument the
    // same way to find them again.
    const QString table = name.toUpper();
    if (!GetFields(app_, table))
        return false;
    const sapgui::TablePtr& fields = app_.query.gFields;
    try {
        for (int row = 1; row <= fields->RowCount(); ++row) {
            const QString key = table + QLatin1Char('-') + fields->Value(row, QStringLiteral("FIELDNAME")).toString();
            const QString type = fields->Value(row, QStringLiteral("TYPE")).toString();
            const QString text = fields->Value(row, QStringLiteral("FIELDTEXT")).toString();
            ui::ListItem item = ListView1.Add(0, key, key, 0, TypeIcon(type));
            item.SetToolTipText(text);
            item.SetSubItems(1, text);
            item.SetSubItems(2, type);
            // Going through a number drops leading zeros, so "000010" is shown as "10"; a text
            // that is no number becomes "0".
            item.SetSubItems(3, QString::number(fields->Value(row, QStringLiteral("LENGTH")).toString().toInt()));
        }
    } catch (const rt::RuntimeError&) {
        return false; // a field already listed: the rows before it stay
    }
    return true;
}

void fqtable::RemoveTableFields(const QString& name)
{
    // The dash belongs to the prefix: without it, closing table T1 would also take the fields of
    // T10.
    const QString prefix = name.toUpper() + QLatin1Char('-');
    const int view = ListView1.View();
    ListView1.SetView(ui::lvwList);
    // The keys are collected first, so that the list does not change while it is being walked.
    QStringList keys;
    for (const ui::ListItem& item : ListView1.AllItems())
        if (item.Key().startsWith(prefix))
            keys.append(item.Key());
    for (const QString& key : keys)
        ListView1.Remove(key);
    ListView1.SetView(view);
}

void fqtable::ShowFieldsHint()
{
    QString tip;
    // The hint shows only while the list is empty; otherwise the empty tip clears it.
    if (ListView1.Count() == 0)
        tip = app_.settings.OptPT ? QStringLiteral("Selecione campos e botão direito para copiar para Minha Tabela")
                                  : QStringLiteral("Select fields and right click to copy to My Table");
    ListView1.SetToolTipText(tip);
}

void fqtable::CopyListItem()
{
    TableQuery& q = app_.query;
    QList<ui::ListItem> selected;
    for (const ui::ListItem& item : ListView1.AllItems())
        if (item.Selected())
            selected.append(item);
    // PasteListItem takes its count from here. The arrays below get one entry more than there are
    // fields, because they count from 1.
    app_.settings.SFI = int16_t(selected.size());
    Redim(q.gQueryFields, int(selected.size()));
    Redim(q.gQueryFieldTexts, int(selected.size()));
    Redim(q.gQueryFieldAux, int(selected.size()));
    q.gQueryFieldLengths = QList<int16_t>(selected.size() + 1, 0);
    for (int k = 1; k <= selected.size(); ++k) {
        const ui::ListItem& item = selected[k - 1];
        q.gQueryFields[k] = item.Key();
        q.gQueryFieldTexts[k] = item.ToolTipText();
        // The columns of the two lists differ: here 1 is the text, 2 the type and 3 the length,
        // while My Table has the type in 1 and the length in 2.
        q.gQueryFieldAux[k] = item.SubItems(2);
        q.gQueryFieldLengths[k] = int16_t(item.SubItems(3).toInt());
    }
    PasteListItem();
}

void fqtable::PasteListItem()
{
    WithHourglass(app_, [&] {
        const TableQuery& q = app_.query;
        const int count = app_.settings.SFI;
        // SFI and the array are set separately, so the shorter of the two ends the loop.
        for (int i = 1; i <= count && i < q.gQueryFields.size(); ++i) {
            const QString& field = q.gQueryFields[i];
            if (field.isEmpty())
                continue; // an entry a faulty stored line left empty
            bool present = false;
            // Keys A and B show B and A after a move. Looking for A, the first row matches by key
            // only, so the list is rebuilt with keys B and A and the second search finds A by its
            // text. Had the row showing A been removed, the rebuild would free key A for the Add
            // below.
            for (const ui::ListItem& row : ListView2.AllItems()) {
                if (row.Text() == field) {
                    present = true;
                    break;
                }
                if (row.Key() == field) {
                    // Rows were moved: the key names the field another row shows. Once every key equals
                    // its text again the search goes on, so a field no row shows is still added.
                    RedoListView2();
                    for (const ui::ListItem& redone : ListView2.AllItems())
                        present = present || redone.Text() == field;
                    // The rebuild has replaced the rows this loop walks, so it must not go on.
                    break;
                }
            }
            if (present)
                continue;
            ui::ListItem item = ListView2.Add(0, field, field, 0, TypeIcon(q.gQueryFieldAux.value(i)));
            // An array shorter than gQueryFields gives an empty text, or 0 for the length, through
            // value().
            item.SetToolTipText(q.gQueryFieldTexts.value(i));
            item.SetSubItems(1, q.gQueryFieldAux.value(i));
            item.SetSubItems(2, QString::number(q.gQueryFieldLengths.value(i)));
        }
        ShowMyTableHeader();
    });
}

// Rebuilds My Table in the order shown with every key equal to its text. The rows are copied directly
// rather than through the query arrays, which the caller may be walking.
void fqtable::RedoListView2()
{
    QList<RowContent> rows;
    QStringList selected;
    for (const ui::ListItem& item : ListView2.AllItems()) {
        rows.append(ContentOf(item));
        // Remembered by text, because a moved row gets a new key in the rebuild.
        if (item.Selected())
            selected.append(item.Text());
    }
    ListView2.Clear();
    for (const RowContent& c : rows) {
        // Added with its key alone; SetContent then fills in the text, the columns, the tip and
        // the icon.
        ui::ListItem item = ListView2.Add(0, c.text);
        SetContent(item, c);
        if (selected.contains(c.text))
            item.SetSelected(true);
    }
}

void fqtable::MoveDown()
{
    ui::ListItem selected = ListView2.SelectedItem();
    // Rows count from 1, so the last row has index Count() and nothing below it to change places
    // with.
    if (!selected || selected.Index() >= ListView2.Count())
        return;
    MoveChange(selected, ListView2.ListItems(selected.Index() + 1));
}

void fqtable::MoveUp()
{
    ui::ListItem selected = ListView2.SelectedItem();
    if (!selected || selected.Index() <= 1)
        return;
    MoveChange(selected, ListView2.ListItems(selected.Index() - 1));
}

void fqtable::MoveChange(ui::ListItem selected, ui::ListItem other)
{
    ListView2.SetMultiSelect(false);
    // The selection goes to the row that receives the moved content, so a repeated move carries
    // the same field further.
    ListView2.SetSelectedItem(other);
    // Both contents are read before either row is written; otherwise the two rows would end up
    // showing the same field. The keys stay where they are, which is why they can differ from the
    // texts.
    const RowContent a = ContentOf(selected);
    const RowContent b = ContentOf(other);
    SetContent(selected, b);
    SetContent(other, a);
    ListView2.SetMultiSelect(true);
}

void fqtable::RemoveField()
{
    WithHourglass(app_, [&] {
        QStringList keys;
        for (const ui::ListItem& item : ListView2.AllItems())
            if (item.Selected())
                keys.append(item.Key());
        for (const QString& key : keys)
            ListView2.Remove(key);
        ShowMyTableHeader();
    });
}

void fqtable::RemoveAllFields()
{
    if (ListView2.Count() == 0)
        return;
    ListView2.Clear();
    ShowMyTableHeader();
}

int32_t fqtable::TotalBytes()
{
    // Besides adding up the lengths, this refills Combo2 with the row keys, so each call replaces
    // its entries.
    Combo2.Clear();
    int32_t total = 0;
    for (const ui::ListItem& item : ListView2.AllItems()) {
        total += item.SubItems(2).toInt();
        Combo2.AddItem(item.Key());
    }
    return total;
}

void fqtable::ShowMyTableHeader()
{
    const int n = ListView2.Count();
    // Counts field lengths only, without delimiters: fields of 10 and 20 give "My Table > 2 Fields
    // 30 Bytes".
    gMyTableBytes = TotalBytes();
    ListView2.ColumnHeaders(1).SetText(QStringLiteral("My Table > %1 Fields %2 Bytes").arg(n).arg(gMyTableBytes));
    ShowOptionsHeader();
}
