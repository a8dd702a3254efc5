// SPDX-License-Identifier: MIT
#include "platform/sapgui/qt/saplogon_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sapgui {

namespace {
// Edits the system list in a table, with the table itself as the working copy. Reload fills it
// from the file, AddEntry and RemoveSelected change only its rows, and Save writes the rows back
// once Entries has turned them into a SystemList. The enum gives the column order, which the
// header labels and both cells arrays must follow, because cells are filled by index. A new column
// goes before ColumnCount and into all of these.
enum Column { Description, SystemId, Host, Number, Database, ColumnCount };
}

SapLogonWindow::SapLogonWindow(QString listPath, QWidget* parent) : QWidget(parent), path_(std::move(listPath))
{
    setWindowTitle(QStringLiteral("SAP Logon"));
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(0, ColumnCount, this);
    table_->setHorizontalHeaderLabels({QStringLiteral("Description"), QStringLiteral("System ID"),
                                       QStringLiteral("Host"), QStringLiteral("System Number"),
                                       QStringLiteral("Database")});
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("New Entry"), this);
    auto* remove = new QPushButton(QStringLiteral("Delete"), this);
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(save);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &SapLogonWindow::AddEntry);
    connect(remove, &QPushButton::clicked, this, &SapLogonWindow::RemoveSelected);
    connect(save, &QPushButton::clicked, this, &SapLogonWindow::Save);
    resize(720, 320);
    Reload();
}

void SapLogonWindow::Reload()
{
    const SystemList list = SystemList::Load(path_);
    // Drops the old rows first, so unsaved edits are lost and a second call does not double the
    // entries.
    table_->setRowCount(0);
    for (const auto& e : list.entries) {
        const int row = table_->rowCount();
        table_->insertRow(row);
        const QString cells[] = {e.description, e.systemId, e.hostName, e.systemNumber, e.database};
        for (int c = 0; c < ColumnCount; ++c)
            table_->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
}

void SapLogonWindow::AddEntry()
{
    const int row = table_->rowCount();
    table_->insertRow(row);
    const QString cells[] = {QStringLiteral("New system"), QString(), QStringLiteral("localhost"),
                             QStringLiteral("00"), QString()};
    for (int c = 0; c < ColumnCount; ++c)
        table_->setItem(row, c, new QTableWidgetItem(cells[c]));
    // The ID starts blank and Save refuses it that way, so the cursor goes there.
    table_->setCurrentCell(row, SystemId);
}

void SapLogonWindow::RemoveSelected()
{
    // The current row is -1 when no cell is current, as in an empty table.
    if (table_->currentRow() >= 0)
        table_->removeRow(table_->currentRow());
}

SystemList SapLogonWindow::Entries() const
{
    SystemList list;
    auto text = [this](int row, int column) {
        const auto* item = table_->item(row, column);
        // A cell without an item reads as empty text.
        return item ? item->text().trimmed() : QString();
    };
    for (int row = 0; row < table_->rowCount(); ++row)
        list.entries << SystemEntry{text(row, Description), text(row, SystemId).toUpper(), text(row, Host),
                                    text(row, Number), text(row, Database)};
    return list;
}

bool SapLogonWindow::Save()
{
    const SystemList list = Entries();
    // Rows are checked before anything is written, so one incomplete row leaves the file as it
    // was. Only the length of the ID counts: "dev " arrives as "DEV" and passes, "D1" fails. An
    // empty table passes and saves an empty list.
    for (const auto& e : list.entries) {
        if (e.systemId.size() != 3 || e.database.isEmpty()) {
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("Each entry needs a system ID of three letters and a database file."));
            return false;
        }
    }
    list.Save(path_);
    return true;
}

} // namespace sapgui
