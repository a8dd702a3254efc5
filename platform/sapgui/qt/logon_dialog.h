// SPDX-License-Identifier: MIT
#pragma once
// The front end's own windows with Qt Widgets: the logon dialog (system from the system list, client,
// user, password, language) and the LogonUi that shows it.

#include "platform/sapgui/logon_ui.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace sapgui {

class LogonDialog : public QDialog {
public:
    LogonDialog(const LogonData& prefill, const SystemList& systems, QWidget* parent = nullptr);
    ~LogonDialog() override;

    // What the user entered; the system's ID, host and number come from its list entry.
    LogonData Result() const;

    QComboBox* systemBox() const { return system_; }
    QLineEdit* clientBox() const { return client_; }
    QLineEdit* userBox() const { return user_; }
    QLineEdit* passwordBox() const { return password_; }
    QLineEdit* languageBox() const { return language_; }

private:
    SystemList systems_;
    QComboBox* system_;
    QLineEdit* client_;
    QLineEdit* user_;
    QLineEdit* password_;
    QLineEdit* language_;
};

class QtLogonUi : public LogonUi {
public:
    explicit QtLogonUi(QWidget* parent = nullptr) : parent_(parent) {}
    std::optional<LogonData> AskLogon(const LogonData& prefill, const SystemList& systems) override;
    void ShowLogonError(const QString& text) override;
    void ShowSystemInformation(const QString& text) override;

private:
    QWidget* parent_;
};

} // namespace sapgui
