// SPDX-License-Identifier: MIT
#pragma once
// Panel 1 of the main window's status bar carries the running message of every command.

#include <QString>

struct App;

void SetStatusMessage(App& app, const QString& text);

// A running message made afresh for every item of a long step: two texts in turn, so that the one the
// status bar does not hold is rewritten in place instead of allocated again.
class StatusTexts
{
  public:
    // The next text, empty, with the room it had.
    QString& Next()
    {
        QString& text = texts_[turn_ ^= 1];
        text.truncate(0);
        return text;
    }

  private:
    QString texts_[2];
    int turn_ = 0;
};

