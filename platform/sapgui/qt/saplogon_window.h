// SPDX-License-Identifier: MIT
#pragma once
// The small "SAP Logon" program's window: edits the system list (description, system ID, host, system
// number, database file) and saves it.

#include "platform/sapgui/system_list.h"

#include <QWidget>

class QTableWidget;

namespace sapgui {

class SapLogonWindow : public QWidget {
public:
    explicit SapLogonWindow(QString listPath, QWidget* parent = nullptr);

    void Reload();
    // Saves the rows with a system ID; answers false (after telling the user) when a row is incomplete.
    bool Save();
    void AddEntry();
    void RemoveSelected();

    QTableWidget* table() const { return table_; }
    SystemList Entries() const;

private:
    QString path_;
    QTableWidget* table_;
};

} // namespace sapgui
