// SPDX-License-Identifier: MIT
// The selection options (lines of RFC_READ_TABLE's OPTIONS, composed in the option editor row) and the
// rows panel (maximum rows, All Rows, the buttons that repeat the My Table commands).

#include "core/app.h"
#include "core/fvek.h"
#include "explorer/fqtable.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/integer.h"

#include <optional>

namespace
{

// Keeps the option list and the row limit in step with the controls that edit them. ShowOption
// opens the editor row by taking height from ListView3, and Command2_Click joins the parts into
// one line, stores it and gives the height back; rows and CloseRows do the same with ListView2 for
// the rows panel. Changes to the list end in ShowOptionsHeader, which refreshes the count, colours
// and hints. Text2 and Check1 mirror each other, with 0 standing for a ticked box, and sRows
// remembers the last valid number.
constexpr int kOptionRowHeight = 315;
constexpr int kRowsPanelHeight = 285;
constexpr int kMaxOptionLength = 72;
constexpr ui::OleColor kBlue = 0xFF0000;

std::optional<double> NumberIn(const QString& text, const rt::LocaleProfile& locale)
{
    try {
        return rt::CDbl(text, locale);
    } catch (const rt::RuntimeError&) {
        return std::nullopt;
    }
}

} // namespace

void fqtable::ShowOption()
{
    // Without this test a second call would take the 315 from ListView3 again, while
    // Command2_Click gives it back once.
    if (Combo2.Visible())
        return;
    ListView3.SetHeight(ListView3.Height() - kOptionRowHeight);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Combo2, &Combo3, &Text1, &Combo4, &Command2})
        c->SetVisible(true);
}

void fqtable::Command2_Click()
{
    const QString line = Combo2.Text() + QLatin1Char(' ') + Combo3.Text() + QLatin1Char(' ') + Text1.Text() +
                         QLatin1Char(' ') + Combo4.Text();
    // Four empty parts still leave the three joining blanks, so this is what an unfilled editor
    // yields.
    const bool empty = line == QLatin1String("   ");
    // The joining blanks count too: parts of 30, 2, 35 and 3 characters make 73 and are refused.
    // The editor then stays open with its text for correction.
    if (line.size() > kMaxOptionLength) {
        app_.ui.MsgBox(QStringLiteral("Option has %1, more than 72 characters").arg(line.size()));
    } else {
        ListView3.SetHeight(ListView3.Height() + kOptionRowHeight);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&Combo2, &Combo3, &Text1, &Combo4, &Command2})
            c->SetVisible(false);
        bool known = false;
        // The line doubles as the row's key, so a line already listed is not added twice; the
        // editor closes all the same.
        for (const ui::ListItem& row : ListView3.AllItems())
            known = known || row.Key() == line;
        if (!empty && !known)
            ListView3.Add(0, line, line);
    }
    ShowOptionsHeader();
}

void fqtable::ListView3_AfterLabelEdit(int& cancel, QString& newString)
{
    if (newString.isNull() || newString.size() <= kMaxOptionLength)
        return;
    app_.ui.MsgBox(QStringLiteral("Option has %1, more than 72 characters").arg(newString.size()));
    cancel = 1;
}

void fqtable::RemoveOption()
{
    app_.ui.cursor().Hourglass();
    // The keys are collected before the first removal, so the walk over the rows is finished when
    // the list starts to change.
    QStringList keys;
    for (const ui::ListItem& row : ListView3.AllItems())
        if (row.Selected())
            keys.append(row.Key());
    for (const QString& key : keys)
        ListView3.Remove(key);
    ShowOptionsHeader();
    app_.ui.cursor().Restore();
}

void fqtable::RemoveAllOptions()
{
    if (ListView3.Count() == 0)
        return;
    const QString prompt = app_.settings.OptPT ? QStringLiteral("Tem certeza de que deseja remover todas opções?")
                                               : QStringLiteral("Are you sure you want to remove all options?");
    if (app_.ui.MsgBox(prompt, ui::vbYesNo) != ui::vbYes)
        return;
    ListView3.Clear();
    ShowOptionsHeader();
}

void fqtable::LoadOptions()
{
    const QStringList& lines = app_.query.gQueryOptions;
    // Entries count from 1 and slot 0 is skipped. Both limits apply: SOP = 5 with a list of size 4
    // loads entries 1 to 3.
    for (int i = 1; i <= app_.settings.SOP && i < lines.size(); ++i) {
        bool known = lines[i].isEmpty();
        for (const ui::ListItem& row : ListView3.AllItems())
            known = known || row.Key() == lines[i];
        if (!known)
            ListView3.Add(0, lines[i], lines[i]);
    }
    ShowOptionsHeader();
}

void fqtable::ShowOptionsHeader()
{
    ListView3.ColumnHeaders(1).SetText(QStringLiteral("Options > %1").arg(ListView3.Count()));
    const QList<ui::ListItem> fields = ListView2.AllItems();
    for (ui::ListItem option : ListView3.AllItems()) {
        option.SetForeColor(0);
        for (const ui::ListItem& field : fields) {
            // A plain substring test; the first field in ListView2's order that matches supplies
            // the hint and ends the search.
            if (option.Text().contains(field.Text())) {
                option.SetToolTipText(field.ToolTipText());
                option.SetForeColor(kBlue);
                break;
            }
        }
    }
    QString tip;
    if (ListView3.Count() == 0)
        tip = app_.settings.OptPT ? QStringLiteral("Botão direito para adicionar opção ou clique na opção para editar")
                                  : QStringLiteral("Right click to add option or click on option to edit");
    ListView3.SetToolTipText(tip);
}

void fqtable::rows()
{
    // Set ahead of the test below, so the setting is recorded even when the panel is already open.
    app_.settings.ChRow = true;
    if (Check1.Visible())
        return;
    ListView2.SetHeight(ListView2.Height() - kRowsPanelHeight);
    Check1.SetVisible(true);
    Text2.SetVisible(true);
    for (int i = 0; i <= 4; ++i)
        Command3(i).SetVisible(true);
    app_.fvek().mcloserows.SetEnabled(true);
}

void fqtable::CloseRows()
{
    app_.settings.ChRow = false;
    // The height goes back only if the panel was open; otherwise each extra call would make
    // ListView2 285 taller.
    if (Check1.Visible())
        ListView2.SetHeight(ListView2.Height() + kRowsPanelHeight);
    Check1.SetVisible(false);
    Text2.SetVisible(false);
    for (int i = 0; i <= 4; ++i)
        Command3(i).SetVisible(false);
    app_.fvek().mcloserows.SetEnabled(false);
}

void fqtable::Check1_Click()
{
    // Ticking writes 0, which Text2_Change turns into sRows = 0. Unticking leaves the number
    // alone.
    if (Check1.Value() == ui::vbChecked)
        Text2.SetText(QStringLiteral("0"));
}

void fqtable::Text2_Change()
{
    const std::optional<double> number = NumberIn(Text2.Text(), app_.locale);
    // sRows is left untouched here, so after 50 is replaced by text that is no number, MaxRows
    // still returns 50.
    if (!number) {
        Text2.SetText(QString());
        return;
    }
    // Values outside the 32-bit range become its bounds (the change handling runs again for them).
    if (*number > 2147483647.0) {
        Text2.SetText(QStringLiteral("2147483647"));
        return;
    }
    if (*number < -2147483648.0) {
        Text2.SetText(QStringLiteral("-2147483648"));
        return;
    }
    // The range tests above must come first, since CLng has to fit the value into 32 bits:
    // 3000000000 has already been replaced by 2147483647.
    app_.settings.sRows = rt::CLng(*number);
    Check1.SetValue(*NumberIn(Text2.Text(), app_.locale) == 0 ? ui::vbChecked : ui::vbUnchecked);
}

// A negative limit previews 200 rows and is refused by the import; an empty or non-numeric box means
// the last valid value.
int32_t fqtable::MaxRows() const
{
    const std::optional<double> number = NumberIn(Text2.Text(), app_.locale);
    if (!number || *number > 2147483647.0 || *number < -2147483648.0)
        return app_.settings.sRows;
    return rt::CLng(*number);
}

void fqtable::Command3_Click(int index)
{
    app_.ui.busy().RunCommand([&] {
        switch (index) {
        case 0:
            CopyListItem();
            break;
        case 1:
            RemoveField();
            break;
        case 2:
            MoveDown();
            break;
        case 3:
            MoveUp();
            break;
        case 4:
            UpdatePreview();
            break;
        }
        // Focus goes to ListView1 after button 0 and to ListView2 after the others. A refused
        // focus is ignored because the command itself has already run.
        try {
            (index == 0 ? ListView1 : ListView2).SetFocus();
        } catch (const rt::RuntimeError&) {
        }
    });
}
