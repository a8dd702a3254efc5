// SPDX-License-Identifier: MIT
#include "explorer/explorer_commands.h"

#include "core/app.h"
#include "core/fvek.h"
#include "core/plan_files.h"
#include "explorer/fqtable.h"

namespace
{

// Hangs click handlers on the Explorer menu items, which fetch the explorer window when clicked
// and act on it. Two helpers build the common ones: forward makes a plain member call, and tree
// disables Paste before it runs its operation. View, grid line and selection modes live both in a
// control and in a menu check mark, so their handlers change the two together. The single
// selection command is a toggle on settings.ChSsl, which the command that opens the explorer also
// uses.
void msinglesel_Click(App& app)
{
    Settings& s = app.settings;
    fqtable& window = app.fqtable();
    const bool on = !s.ChSsl;
    window.TreeView1.SetSingleSel(on);
    window.TreeView1.SetHotTracking(on);
    app.fvek().msinglesel.SetChecked(on);
    s.ChSsl = on;
}

void mopenmytable_Click(App& app)
{
    fvek& f = app.fvek();
    f.CommonDialog1.SetDialogTitle(app.settings.OptPT ? QStringLiteral("Abrir Tabela") : QStringLiteral("Open Table"));
    if (ShowOpenFile(app, app.settings.MyTableF))
        OpenWithProgram(app, f.CommonDialog1.FileName());
}

} // namespace

void WireExplorerCommands(App& app)
{
    fvek& f = app.fvek();
    auto forward = [&app](ui::Menu& item, void (fqtable::*operation)()) {
        // The window is asked for at each click rather than once at wiring, because the Close
        // command below unloads it. The member pointer is copied, since it is a local of this
        // call.
        item.Click = [&app, operation] { (app.fqtable().*operation)(); };
    };
    // The tree commands other than Cut take back the Paste command.
    auto tree = [&app, &f](ui::Menu& item, std::function<void(fqtable&)> operation) {
        item.Click = [&app, &f, operation] {
            f.mpastetable.SetEnabled(false);
            operation(app.fqtable());
        };
    };
    f.mqtable.Click = [&app] {
        fqtable& window = app.fqtable();
        window.Show(ui::vbModeless);
        window.UserActivate();
        // The toggle inverts ChSsl, so it is set to true first: the click then turns it to false
        // and applies that to the tree and the check mark. When ChSsl is already true nothing is
        // touched.
        if (!app.settings.ChSsl) {
            app.settings.ChSsl = true;
            msinglesel_Click(app);
        }
    };
    tree(f.mnewtable, [](fqtable& w) { w.NewFolder(QStringLiteral("Table")); });
    tree(f.mnewfolder, [](fqtable& w) { w.NewFolder(QStringLiteral("Folder")); });
    tree(f.mnewroot, [](fqtable& w) { w.NewFolder(QStringLiteral("Root")); });
    // Not built with tree, which would disable the Paste command that a cut has to offer.
    f.mcuttable.Click = [&app, &f] {
        f.mpastetable.SetEnabled(true);
        app.fqtable().CutTable();
    };
    // Paste goes through tree as well and so disables itself: one cut allows one paste.
    tree(f.mpastetable, [](fqtable& w) { w.PasteTable(); });
    tree(f.mremovetable, [](fqtable& w) {
        // Without a selected node nothing is removed, yet Paste has already been disabled.
        if (ui::Node node = w.TreeView1.SelectedItem())
            w.RemoveTable(node.Key(), QStringLiteral("user"));
    });
    tree(f.mrename, [](fqtable& w) { w.RenameFolder(); });
    f.msinglesel.Click = [&app] { msinglesel_Click(app); };
    forward(f.mcopytomytable, &fqtable::CopyListItem);
    f.mviewfieldsdetail.Click = [&app, &f] {
        // The two views exclude each other, so each handler sets one check mark and clears the
        // other.
        app.fqtable().ListView1.SetView(ui::lvwReport);
        f.mviewfieldslist.SetChecked(false);
        f.mviewfieldsdetail.SetChecked(true);
    };
    f.mviewfieldslist.Click = [&app, &f] {
        app.fqtable().ListView1.SetView(ui::lvwList);
        f.mviewfieldslist.SetChecked(true);
        f.mviewfieldsdetail.SetChecked(false);
    };
    f.mfieldsgridlines.Click = [&app, &f] {
        ui::ListView& list = app.fqtable().ListView1;
        // The list itself holds the state; the check mark only follows it.
        const bool on = !list.GridLines();
        list.SetGridLines(on);
        f.mfieldsgridlines.SetChecked(on);
    };
    forward(f.mqpreview, &fqtable::UpdatePreview);
    forward(f.mcloseqpreview, &fqtable::ClosePreview);
    forward(f.mimportmytable, &fqtable::ImportMyTable);
    f.mopenmytable.Click = [&app] { mopenmytable_Click(app); };
    forward(f.mrows, &fqtable::rows);
    forward(f.mcloserows, &fqtable::CloseRows);
    forward(f.mmovedown, &fqtable::MoveDown);
    forward(f.mmoveup, &fqtable::MoveUp);
    forward(f.mremovefield, &fqtable::RemoveField);
    forward(f.mremoveallfields, &fqtable::RemoveAllFields);
    forward(f.mshowoption, &fqtable::ShowOption);
    forward(f.mremoveoption, &fqtable::RemoveOption);
    forward(f.mremovealloptions, &fqtable::RemoveAllOptions);
    f.mcloseqtable.Click = [&app] { ui::Unload(app.fqtable()); };
}
