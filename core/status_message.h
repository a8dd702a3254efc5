// SPDX-License-Identifier: MIT
#pragma once
// Panel 1 of the main window's status bar carries the running message of every command.

#include <QString>
#include <QStringView>
#include <charconv>
#include <cstring>
#include <initializer_list>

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
    // The next text made of the parts, written in place in one pass rather than a call per part.
    QString& Next(std::initializer_list<QStringView> parts)
    {
        qsizetype size = 0;
        for (const QStringView part : parts)
            size += part.size();
        QString& text = texts_[turn_ ^= 1];
        text.resize(size);
        char16_t* out = reinterpret_cast<char16_t*>(text.data());
        for (const QStringView part : parts) {
            if (!part.isEmpty())
                std::memcpy(out, part.utf16(), size_t(part.size()) * sizeof(char16_t));
            out += part.size();
        }
        return text;
    }

    // A whole number as a part of such a text, zeros in front up to the width.
    static QStringView Digits(char16_t (&room)[16], int n, int width = 0)
    {
        char digits[12];
        const int size = int(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
        const int zeros = width > size ? width - size : 0;
        for (int i = 0; i < zeros; ++i)
            room[i] = u'0';
        for (int i = 0; i < size; ++i)
            room[zeros + i] = char16_t(digits[i]);
        return QStringView(room, zeros + size);
    }

  private:
    QString texts_[2];
    int turn_ = 0;
};

