// SPDX-License-Identifier: MIT
#include "platform/sapgui/qt/logon_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>

namespace sapgui {

// Builds the logon form from a prefill and a system list, then turns the filled form back into
// logon data. AskLogon in QtLogonUi creates the dialog, runs it modally and reads Result only
// after OK, so Cancel yields no value. The constructor keeps its own copy of the list because
// Result looks the chosen description up in it again. The form shows only descriptions; host, ID
// and number are taken from the matching entry.
LogonDialog::LogonDialog(const LogonData& prefill, const SystemList& systems, QWidget* parent)
    : QDialog(parent), systems_(systems)
{
    setWindowTitle(QStringLiteral("SAP Logon"));
    auto* form = new QFormLayout(this);
    system_ = new QComboBox(this);
    for (const auto& e : systems_.entries)
        system_->addItem(e.description);
    // Prefers the description and falls back to the ID. Without a match the combo box stays on its
    // first entry.
    const auto chosen = systems_.Find(prefill.system.isEmpty() ? prefill.systemId : prefill.system);
    if (chosen)
        system_->setCurrentText(chosen->description);
    client_ = new QLineEdit(prefill.client, this);
    client_->setMaxLength(3);
    user_ = new QLineEdit(prefill.user, this);
    user_->setMaxLength(12);
    // Starts empty even when the prefill carries a password, so the user types it each time.
    password_ = new QLineEdit(this);
    password_->setEchoMode(QLineEdit::Password);
    password_->setMaxLength(40);
    language_ = new QLineEdit(prefill.language, this);
    language_->setMaxLength(2);
    form->addRow(QStringLiteral("System"), system_);
    form->addRow(QStringLiteral("Client"), client_);
    form->addRow(QStringLiteral("User"), user_);
    form->addRow(QStringLiteral("Password"), password_);
    form->addRow(QStringLiteral("Language"), language_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (!prefill.user.isEmpty())
        password_->setFocus();
}

LogonDialog::~LogonDialog()
{
    // The entered password must not linger in the widget's buffer.
    password_->setText(QString(password_->text().size(), QLatin1Char(' ')));
    password_->clear();
}

LogonData LogonDialog::Result() const
{
    LogonData data;
    // With an empty list nothing matches, and the four system fields stay empty.
    if (const auto entry = systems_.Find(system_->currentText())) {
        data.system = entry->description;
        data.systemId = entry->systemId;
        data.hostName = entry->hostName;
        data.systemNumber = entry->systemNumber;
    }
    data.client = client_->text().trimmed();
    data.user = user_->text().trimmed().toUpper();
    // Kept exactly as typed, since blanks and case can matter in a password; a user " pilot "
    // becomes "PILOT".
    data.password = password_->text();
    data.language = language_->text().trimmed().toUpper();
    return data;
}

std::optional<LogonData> QtLogonUi::AskLogon(const LogonData& prefill, const SystemList& systems)
{
    LogonDialog dialog(prefill, systems, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Result();
}

void QtLogonUi::ShowLogonError(const QString& text)
{
    QMessageBox::warning(parent_, QStringLiteral("SAP Logon"), text);
}

void QtLogonUi::ShowSystemInformation(const QString& text)
{
    QMessageBox::information(parent_, QStringLiteral("System Information"), text);
}

} // namespace sapgui
