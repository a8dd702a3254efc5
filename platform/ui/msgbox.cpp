// SPDX-License-Identifier: MIT
#include "platform/ui/msgbox.h"

#include <QList>

namespace ui
{

// Decodes the style number of a message box into its answers and names, and hands a box to the
// port's Ask with its title filled in. The button set sits in the low four bits, so AnswersOf and
// ButtonsName both mask with 0x0F and need matching cases.
QList<MsgBoxResult> AnswersOf(int buttons)
{
    // vbYesNo + vbQuestion + vbDefaultButton2 is 4 + 32 + 256 = 292, and 292 & 0x0F is 4, so icon
    // and default button do not affect the choice.
    switch (buttons & 0x0F) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    // Taken for 0 and for 6 to 15, which name no set.
    default:
        return {vbOK};
    }
}

bool OffersAnswer(int buttons, MsgBoxResult answer)
{
    return AnswersOf(buttons).contains(answer);
}

QString ButtonsName(int buttons)
{
    switch (buttons & 0x0F) {
    case vbOKCancel:
        return QStringLiteral("vbOKCancel");
    case vbAbortRetryIgnore:
        return QStringLiteral("vbAbortRetryIgnore");
    case vbYesNoCancel:
        return QStringLiteral("vbYesNoCancel");
    case vbYesNo:
        return QStringLiteral("vbYesNo");
    case vbRetryCancel:
        return QStringLiteral("vbRetryCancel");
    default:
        return QStringLiteral("vbOKOnly");
    }
}

QString AnswerName(MsgBoxResult answer)
{
    switch (answer) {
    case vbOK:
        return QStringLiteral("vbOK");
    case vbCancel:
        return QStringLiteral("vbCancel");
    case vbAbort:
        return QStringLiteral("vbAbort");
    case vbRetry:
        return QStringLiteral("vbRetry");
    case vbIgnore:
        return QStringLiteral("vbIgnore");
    case vbYes:
        return QStringLiteral("vbYes");
    case vbNo:
        return QStringLiteral("vbNo");
    }
    // Reached by a number cast to the enum without a name there; 9 gives "9".
    return QString::number(int(answer));
}

MsgBoxResult MessageBoxPort::MsgBox(const QString& prompt, int style, const QString& title)
{
    return Ask(MsgBoxPrompt{prompt, style, title.isEmpty() ? programTitle_ : title});
}

} // namespace ui
