// SPDX-License-Identifier: MIT
#pragma once
// SelStart and SelLength of an edit field, kept inside its text as the window system keeps them.

#include <QString>
#include <algorithm>

namespace ui {

struct TextSelection {
    int start = 0;
    int length = 0;

    void SetStart(const QString& text, int value)
    {
        start = std::clamp(value, 0, int(text.size()));
        length = 0;
    }
    void SetLength(const QString& text, int value) { length = std::clamp(value, 0, int(text.size()) - start); }
    QString Of(const QString& text) const { return text.mid(start, length); }
    // The text with the selection replaced; the caret goes after the new part.
    QString Replace(const QString& text, const QString& with, int& caret) const
    {
        QString whole = text;
        whole.replace(start, length, with);
        caret = start + int(with.size());
        return whole;
    }
    bool operator==(const TextSelection&) const = default;
};

} // namespace ui
