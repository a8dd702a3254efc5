// SPDX-License-Identifier: MIT
#pragma once
// SelStart, SelLength and SelText of an edit field (text box, the edit part of a combo box), kept inside
// its text as the window system keeps them.

#include "platform/ui/control.h"

#include <QString>
#include <algorithm>

namespace ui
{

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

// A control with an edit field: P holds `text` and `sel`.
template <typename P> class EditField : public ControlWith<P>
{
  public:
    using ControlWith<P>::ControlWith;

    int SelStart() const
    {
        this->Touch();
        return this->p_.sel.start;
    }
    int SelLength() const
    {
        this->Touch();
        return this->p_.sel.length;
    }
    QString SelText() const
    {
        this->Touch();
        return this->p_.sel.Of(this->p_.text);
    }
    void SetSelStart(int start)
    {
        this->Touch();
        this->p_.sel.SetStart(this->p_.text, start);
        this->Changed(Prop::Selection);
    }
    void SetSelLength(int length)
    {
        this->Touch();
        this->p_.sel.SetLength(this->p_.text, length);
        this->Changed(Prop::Selection);
    }
    // Replaces the selection; the caret ends after the new text.
    void SetSelText(const QString& text)
    {
        this->Touch();
        if (!Editable())
            return;
        int caret = 0;
        const QString whole = this->p_.sel.Replace(this->p_.text, text, caret);
        WriteEdited(whole, caret);
    }

  protected:
    // Writes the text as an edit does: Change when it really changes.
    virtual void WriteEdited(const QString& text, int caret) = 0;
    virtual bool Editable() const { return true; }
};

} // namespace ui
