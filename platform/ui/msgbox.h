// SPDX-License-Identifier: MIT
#pragma once
// Message boxes: the button and icon codes and the answers, and the port that shows a box. Code calls
// MsgBox(); the port implementation decides whether a real dialog opens (QtMessageBox) or a test's queued
// answer is taken (testing::ScriptedMessageBox).

#include <QString>

namespace ui
{

// The style argument: one button set, plus one icon, plus one default button.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// One box as it is shown: the title is already the effective one.
struct MsgBoxPrompt {
    QString prompt;
    int style = vbOKOnly;
    QString title;

    int Buttons() const { return style & 0x0F; }
    int Icon() const { return style & 0x70; }
    int DefaultButton() const { return (style & 0x300) >> 8; } // 0 = first button
};

// Whether answer is one of the buttons a box with these buttons offers.
bool OffersAnswer(int buttons, MsgBoxResult answer);
// The answers of a button set in button order ({vbYes, vbNo} for vbYesNo).
QList<MsgBoxResult> AnswersOf(int buttons);
// "vbYesNo", "vbOK" ... for failure messages.
QString ButtonsName(int buttons);
QString AnswerName(MsgBoxResult answer);

class MessageBoxPort
{
  public:
    virtual ~MessageBoxPort() = default;

    // A box without a title of its own shows the program's title.
    MsgBoxResult MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {});

    const QString& programTitle() const { return programTitle_; }
    void setProgramTitle(const QString& title) { programTitle_ = title; }

  protected:
    virtual MsgBoxResult Ask(const MsgBoxPrompt& box) = 0;

  private:
    QString programTitle_ = QStringLiteral("Vek");
};

} // namespace ui
