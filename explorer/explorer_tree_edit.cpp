// SPDX-License-Identifier: MIT
// New and renamed tree nodes: the placeholder that New adds, the checks on names and the look-up of a
// new table in SAP.

#include "core/app.h"
#include "core/sap_connection.h"
#include "core/status_message.h"
#include "core/table_query.h"
#include "explorer/fqtable.h"
#include "platform/runtime/text.h"

namespace
{

bool IsPlaceholder(const QString& key)
{
    return key == QLatin1String("Table") || key == QLatin1String("Folder") || key == QLatin1String("Root");
}

} // namespace

void fqtable::NewFolder(const QString& kind)
{
    try {
        ui::Node selected = TreeView1.SelectedItem();
        currentNode = selected ? selected.Key() : QString();
        if (ValidateFolder(kind)) {
            ui::Node placeholder;
            if (!selected || kind == QLatin1String("Root")) {
                placeholder = TreeView1.Add(QString(), ui::tvwLast, kind, kind, 1);
                pendingParentKey.clear();
            } else {
                pendingParentKey = selected.Key();
                placeholder = TreeView1.Add(pendingParentKey, ui::tvwChild, kind, kind, 1);
            }
            currentNode = kind;
            TreeView1.SetSelectedItem(placeholder);
            RenameFolder();
        }
    } catch (const rt::RuntimeError&) {
    }
    ShowTreeStatus();
}

void fqtable::RenameFolder()
{
    if (app_.settings.ChSsl)
        TreeView1.SetSingleSel(false);
    TreeView1.StartLabelEdit();
}

// Names are refused when they read as a number, are empty, hold the path separator, or equal a node's
// text or another node's key (a renamed node keeps its former name as key until the tree is rebuilt).
bool fqtable::ValidateFolder(const QString& name)
{
    if (rt::IsNumeric(name)) {
        app_.ui.MsgBox(QStringLiteral("No numbers allowed"));
        return false;
    }
    if (name.trimmed().isEmpty()) {
        app_.ui.MsgBox(QStringLiteral("No empty names allowed"));
        return false;
    }
    if (name.contains(QLatin1Char('\\'))) {
        app_.ui.MsgBox(QStringLiteral("No \\ allowed in names"));
        return false;
    }
    for (const ui::Node& n : TreeView1.AllNodes()) {
        const bool ownKey = TreeView1.EditingNode() == n || n.Key() == keyBeforeEditing;
        if (n.Text() == name || (n.Key() == name && !ownKey)) {
            app_.ui.MsgBox(name + QStringLiteral(" already exists"));
            return false;
        }
    }
    return true;
}

void fqtable::ValidateTable(const QString& name)
{
    if (!EnsureConnected(app_)) {
        RemoveTable(name, QStringLiteral("yes"));
        return;
    }
    if (!GetFields(app_, name.toUpper())) {
        RemoveTable(name, QStringLiteral("yes"));
        return;
    }
    const int count = app_.query.gFields->RowCount();
    SetStatusMessage(app_, app_.settings.OptPT
                               ? QStringLiteral("%1 com %2 Campos adicionada com sucesso. ").arg(name).arg(count)
                               : QStringLiteral("%1 was successfully added with %2 Fields. ").arg(name).arg(count));
}

void fqtable::TreeView1_BeforeLabelEdit(int&)
{
    ui::Node selected = TreeView1.SelectedItem();
    keyBeforeEditing = selected ? selected.Key() : QString();
}

void fqtable::TreeView1_AfterLabelEdit(int& cancel, QString& newString)
{
    const QString edited = keyBeforeEditing;
    try {
        if (newString.isNull()) {
            // Escape: a placeholder goes, so no node is left with a kind's name or none.
            if (IsPlaceholder(edited) && TreeView1.Exists(edited))
                RemoveTableNo(edited);
        } else if (!ValidateFolder(newString)) {
            cancel = 1;
            RenameFolder();
            return;
        } else if (!IsPlaceholder(edited)) {
            currentNode = edited;
        } else {
            TreeView1.Remove(edited);
            cancel = 1; // the placeholder is gone; its text is not to be applied
            ui::Node node = pendingParentKey.isEmpty() || edited == QLatin1String("Root")
                                ? TreeView1.Add(QString(), ui::tvwLast, newString, newString, 1)
                                : TreeView1.Add(pendingParentKey, ui::tvwChild, newString, newString, 1);
            currentNode = node.Key();
            node.SetSorted(true);
            TreeView1.SetSelectedItem(node);
            ShowTreeStatus();
            if (edited == QLatin1String("Table"))
                ValidateTable(newString);
        }
    } catch (const rt::RuntimeError&) {
    }
    if (app_.settings.ChSsl)
        TreeView1.SetSingleSel(true);
}
