// SPDX-License-Identifier: MIT
#include "platform/ui/qt/qt_ports.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui
{
namespace
{

// Used in both directions: Ask adds buttons with it, and finds the answer again by comparing each
// answer's button with the one clicked.
QMessageBox::StandardButton ButtonOf(MsgBoxResult answer)
{
    switch (answer) {
    case vbOK:
        return QMessageBox::Ok;
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    case vbNo:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(int icon)
{
    switch (icon) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

MsgBoxResult QtMessageBox::Ask(const MsgBoxPrompt& box)
{
    QMessageBox dialog(QApplication::activeWindow());
    dialog.setWindowTitle(box.title);
    dialog.setText(box.prompt);
    dialog.setIcon(IconOf(box.Icon()));
    const QList<MsgBoxResult> answers = AnswersOf(box.Buttons());
    for (MsgBoxResult answer : answers)
        dialog.addButton(ButtonOf(answer));
    // DefaultButton is an index into the answers, counted from 0: with Yes, No and Cancel, 1 makes
    // No the default. An index outside the list falls back to the first answer.
    dialog.setDefaultButton(ButtonOf(answers.value(box.DefaultButton(), answers.first())));
    // Ties Escape and the window's close box to Cancel when the prompt offers it.
    if (answers.contains(vbCancel))
        dialog.setEscapeButton(QMessageBox::Cancel);
    dialog.exec();
    // Without a clicked button this is NoButton, which ButtonOf does not return, so the loop finds
    // no match and the last line decides.
    const auto clicked = dialog.standardButton(dialog.clickedButton());
    for (MsgBoxResult answer : answers)
        if (ButtonOf(answer) == clicked)
            return answer;
    // Closed without a button: the escape answer, as Windows gives it.
    return answers.contains(vbCancel) ? vbCancel : answers.last();
}

} // namespace ui
