// SPDX-License-Identifier: MIT
// The tree of folders and tables: building it from the stored paths, removing, cutting and pasting
// subtrees, opening and closing tables, and the status line above it.

#include "core/app.h"
#include "core/fvek.h"
#include "core/status_message.h"
#include "explorer/fqtable.h"

namespace
{

// Maintains the tree, where a node's key is its own name and a node without children counts as a
// table. AddTreeNodes builds nodes from the paths in ssAddTab, entries 1 to SAT. CutTable borrows
// that same list for the cut subtree, and PasteTable rewrites its paths, removes the old nodes and
// has AddTreeNodes build them again. A table's tag holds the name it was opened under, which
// closing and removal use to find its field rows.
constexpr ui::OleColor kBlue = 0xFF0000;
constexpr ui::OleColor kBlack = 0;
constexpr ui::OleColor kCutGrey = 0x8000000C; // the application workspace colour

const QString kSeparator = QStringLiteral("\\");

bool IsBelow(ui::Node node, const ui::Node& ancestor)
{
    // The walk starts at the node itself, so a node counts as below itself. It ends with false
    // once a root's empty parent is reached.
    for (; node; node = node.Parent())
        if (node == ancestor)
            return true;
    return false;
}

} // namespace

void fqtable::AddTreeNodes()
{
    Settings& s = app_.settings;
    // Parents must be listed before their children, since a child is attached by its parent's key.
    for (int i = 1; i <= s.SAT; ++i) {
        const QString path = s.ssAddTab[i];
        const int last = path.lastIndexOf(kSeparator);
        try {
            ui::Node node;
            if (last < 0) {
                node = TreeView1.Add(QString(), ui::tvwLast, path, path, 1);
            } else {
                const QString own = path.mid(last + 1);
                // For SD\Sales\VBAK, last is 8 and before is 2, giving parent Sales and own name
                // VBAK. With a single separator before is -1, and the parent is everything ahead
                // of it.
                const int before = path.lastIndexOf(kSeparator, last - 1);
                const QString parent = path.mid(before + 1, last - before - 1);
                node = TreeView1.Add(parent, ui::tvwChild, own, own, 1);
            }
            currentNode = node.Key();
            node.SetSorted(true);
        } catch (const rt::RuntimeError&) {
        }
    }
    ShowTreeStatus();
}

void fqtable::RemoveTable(const QString& key, const QString& mode)
{
    if (!TreeView1.Exists(key))
        return;
    ui::Node node = TreeView1.Nodes(key);
    // Only a folder removed in user mode needs a confirmation; PasteTable passes another mode and
    // is never asked.
    if (mode == QLatin1String("user") && node.Children() > 0) {
        const QString prompt =
            app_.settings.OptPT
                ? QStringLiteral("Tem certeza de que deseja excluir a pasta '") + node.Text() + QStringLiteral("'?")
                : QStringLiteral("Are you sure you want to delete folder '") + node.Text() + QStringLiteral("'?");
        if (app_.ui.MsgBox(prompt, ui::vbYesNo) != ui::vbYes)
            return;
    }
    RemoveTableNo(key);
}

// The field rows of every table opened in the subtree go with it, by the name each was opened under.
void fqtable::RemoveTableNo(const QString& key)
{
    try {
        ui::Node node = TreeView1.Nodes(key);
        // Runs before the removal because IsBelow needs the parent links of the nodes still in the
        // tree.
        for (ui::Node n : TreeView1.AllNodes())
            if (IsBelow(n, node) && !n.Tag().isEmpty())
                RemoveTableFields(n.Tag());
        TreeView1.Remove(key);
        ShowTreeStatus();
    } catch (const rt::RuntimeError&) {
    }
}

void fqtable::CutTable()
{
    Settings& s = app_.settings;
    ui::Node cut = TreeView1.SelectedItem();
    if (!cut) {
        app_.fvek().mpastetable.SetEnabled(false);
        s.SAT = 0;
        return;
    }
    currentNode = cut.Key();
    QList<ui::Node> subtree;
    for (ui::Node n : TreeView1.AllNodes())
        if (IsBelow(n, cut))
            subtree.append(n);
    // The cut list lives in the stored paths, which hold 999.
    if (subtree.size() >= Settings::kExplorerListSize) {
        app_.fvek().mpastetable.SetEnabled(false);
        // With SAT at 0 PasteTable returns early, even if cutKey still names an earlier cut.
        s.SAT = 0;
        app_.ui.MsgBox(QStringLiteral("Cannot cut more than %1 nodes").arg(Settings::kExplorerListSize - 1));
        return;
    }
    cutKey = cut.Key();
    s.SAT = 0;
    // Cutting only records and greys the nodes; they stay in the tree until the paste. PasteTable
    // takes entry 1 for the cut node, so it has to come ahead of its descendants.
    for (ui::Node n : subtree) {
        s.ssAddTab[++s.SAT] = n.FullPath();
        n.SetForeColor(kCutGrey);
    }
}

void fqtable::PasteTable()
{
    Settings& s = app_.settings;
    ui::Node target = TreeView1.SelectedItem();
    if (!target || cutKey.isEmpty() || !TreeView1.Exists(cutKey) || s.SAT < 1)
        return;
    // Pasting into the cut subtree would delete the target along with it.
    if (IsBelow(target, TreeView1.Nodes(cutKey)))
        return;
    pasteTargetKey = target.Key();
    // The paths keep the part from the cut node's own name on.
    const int cutStart = s.ssAddTab[1].lastIndexOf(kSeparator) + 1;
    // With SD\Sales cut and MM as target, cutStart is 3 and SD\Sales\VBAK becomes MM\Sales\VBAK.
    // The target's key is enough as prefix, since AddTreeNodes looks only at the last two names.
    for (int i = 1; i <= s.SAT; ++i)
        s.ssAddTab[i] = pasteTargetKey + kSeparator + s.ssAddTab[i].mid(cutStart);
    // The old nodes must go before AddTreeNodes runs, because the new ones carry the same keys.
    RemoveTable(cutKey, QStringLiteral("yes"));
    cutKey.clear();
    AddTreeNodes();
    if (TreeView1.Exists(pasteTargetKey)) {
        ui::Node node = TreeView1.Nodes(pasteTargetKey);
        node.SetImage(2);
        node.SetExpanded(true);
    }
}

void fqtable::ShowTreeStatus()
{
    int tables = 0;
    const QList<ui::Node> nodes = TreeView1.AllNodes();
    // Five nodes of which three have no children show as 2 folders and 3 tables; an empty folder
    // is counted as a table.
    for (const ui::Node& n : nodes)
        if (n.Children() == 0)
            ++tables;
    const int folders = int(nodes.size()) - tables;
    Label1.SetCaption(QStringLiteral("  Table > %1 Folders %2 Tables").arg(folders).arg(tables));
    QString tip;
    if (nodes.size() <= 3)
        tip = app_.settings.OptPT ? QStringLiteral("Botão direito para adicionar Nova Tabela")
                                  : QStringLiteral("Right click to add New Table");
    TreeView1.SetToolTipText(tip);
}

void fqtable::TreeView1_Click()
{
    if (TreeView1.SingleSel())
        TreeView1_DblClick();
}

void fqtable::TreeView1_DblClick()
{
    const Settings& s = app_.settings;
    // Once this is on, TreeView1_Click passes single clicks on to this method too.
    if (s.ChSsl)
        TreeView1.SetSingleSel(true);
    ui::Node node = TreeView1.SelectedItem();
    if (!node)
        return;
    currentNode = node.Key();
    try {
        // Image 1 marks a closed table and 2 an open one, so the same action opens and closes in
        // turn. Nodes with children match neither branch.
        if (node.Children() == 0 && node.Image() == 1) {
            node.SetImage(2);
            node.SetTag(node.Text());
            if (AddTableFields(node.Text())) {
                node.SetForeColor(kBlue);
                const int count = app_.query.gFields->RowCount();
                const QString text = s.OptPT ? QStringLiteral("%1 tem %2 dos %3 Total de Campos")
                                             : QStringLiteral("%1 has %2 of %3 Total Fields");
                SetStatusMessage(app_, text.arg(node.Text()).arg(count).arg(ListView1.Count()));
            }
        } else if (node.Children() == 0) {
            // Read before the tag is cleared below; the node's text serves when no tag was set.
            const QString opened = node.Tag().isEmpty() ? node.Text() : node.Tag();
            node.SetImage(1);
            node.SetForeColor(kBlack);
            node.SetTag(QString());
            RemoveTableFields(opened);
            SetStatusMessage(app_, QString::number(ListView1.Count()) + (s.OptPT ? QStringLiteral(" Total de Campos")
                                                                                 : QStringLiteral(" Total Fields")));
        }
    } catch (const rt::RuntimeError&) {
    }
    ShowFieldsHint();
}
