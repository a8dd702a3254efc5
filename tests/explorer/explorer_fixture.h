// SPDX-License-Identifier: MIT
#pragma once
// The Tables Explorer of a started program, logged on to a fresh simulated system, reached through the
// main window's menu as a user reaches it. Rows of the system's tables can be added for a test.

#include "core/app.h"
#include "core/fvek.h"
#include "core/startup.h"
#include "core/testing/app_fixture.h"
#include "explorer/fqtable.h"
#include "platform/sapsim/storage.h"

#include <gtest/gtest.h>

namespace explorertest
{

struct Explorer {
    explicit Explorer(bool logOn = true, const std::function<void(Settings&)>& settings = {},
                      const std::function<void(coretest::TestApp&)>& prepare = {})
        : t(coretest::WithSapSystem())
    {
        t->settings.SGlobal = AppVersionText();
        if (settings)
            settings(t->settings);
        if (prepare)
            prepare(t);
        Main(t.app);
        if (logOn) {
            EXPECT_TRUE(t.LogOn());
        }
        Open();
    }
    void Open() { EXPECT_TRUE(main().mqtable.UserClick()); }
    fvek& main() { return t->fvek(); }
    fqtable& w() { return t->fqtable(); }
    QString Status() { return main().StatusBar1.Panels(1).Text(); }

    // Rows of a client table, values by field name (text internal forms).
    void AddRows(const QString& table, const QList<QHash<QString, QString>>& rows)
    {
        const sapsim::TableDef& def = *t.sap->system->dictionary().Find(table);
        sapsim::RowWriter writer(t.sap->system->db(), def);
        for (const auto& values : rows) {
            QVector<QString> row(def.layout->size());
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                row[def.layout->IndexOf(it.key())] = it.value();
            writer.Write(t.sap->demo.client, row);
        }
    }

    // New > Table (or Folder, Root) under the selected node, named through the label edit.
    void New(ui::Menu& item, const QString& name)
    {
        ASSERT_TRUE(item.UserClick());
        ASSERT_TRUE(w().TreeView1.EditingNode());
        w().TreeView1.UserEndLabelEdit(name);
    }
    void Select(const QString& key) { ASSERT_TRUE(w().TreeView1.UserClickNode(key)); }
    // Opens a table node: its fields go into the field list.
    void OpenTable(const QString& key) { ASSERT_TRUE(w().TreeView1.UserDblClickNode(key)); }
    // Selects these field list rows only, then Copy to My Table.
    void CopyFields(const QStringList& keys)
    {
        for (ui::ListItem item : w().ListView1.AllItems())
            item.SetSelected(false);
        for (const QString& key : keys)
            w().ListView1.ListItems(key).SetSelected(true);
        ASSERT_TRUE(main().mcopytomytable.UserClick());
    }
    QStringList MyTable()
    {
        QStringList texts;
        for (const ui::ListItem& item : w().ListView2.AllItems())
            texts.append(item.Text());
        return texts;
    }
    QStringList Paths()
    {
        QStringList paths;
        for (const ui::Node& node : w().TreeView1.AllNodes())
            paths.append(node.FullPath());
        return paths;
    }

    coretest::TestApp t;
};

} // namespace explorertest
