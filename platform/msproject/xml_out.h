// SPDX-License-Identifier: MIT
#pragma once
// XML written as QXmlStreamWriter writes it with auto-formatting and no indentation (each element on a
// line of its own, text kept beside its tags), put together in UTF-8 by hand. Several times faster than
// the stream writer on a plan of thousands of tasks. The text must be valid XML characters (the plan
// writer checks them); <, >, & and " are escaped.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <vector>

namespace msp
{

class XmlOut
{
  public:
    // With a sink the text goes there piece by piece, so a large plan is never held whole; without
    // one it is kept for Utf8.
    explicit XmlOut(QIODevice* sink = nullptr) : sink_(sink) {}

    void StartDocument() { Append(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"); }
    // Declared on the next element.
    void DefaultNamespace(const QString& ns) { namespace_ = ns.toUtf8(); }

    void StartElement(QLatin1StringView name)
    {
        if (!FinishContent(false))
            text_ += '\n';
        text_ += '<';
        text_.append(name.data(), name.size());
        if (!namespace_.isEmpty()) {
            Append(" xmlns=\"");
            text_ += namespace_;
            text_ += '"';
            namespace_.clear();
        }
        tags_.push_back(name);
        open_ = true;
    }

    void Characters(QStringView text)
    {
        FinishContent(true);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            switch (c) {
            case u'<':
                Append("&lt;");
                break;
            case u'>':
                Append("&gt;");
                break;
            case u'&':
                Append("&amp;");
                break;
            case u'"':
                Append("&quot;");
                break;
            default:
                if (c < 0x80) {
                    text_ += char(c);
                    break;
                }
                // A run of other characters at once, so that a surrogate pair stays together.
                qsizetype end = i + 1;
                while (end < text.size() && text[end].unicode() >= 0x80)
                    ++end;
                text_ += text.mid(i, end - i).toUtf8();
                i = end - 1;
            }
        }
    }

    void EntityReference(QLatin1StringView name)
    {
        FinishContent(true);
        text_ += '&';
        text_.append(name.data(), name.size());
        text_ += ';';
    }

    void EndElement()
    {
        if (tags_.empty())
            return;
        const QLatin1StringView name = tags_.back();
        tags_.pop_back();
        // An element with nothing in it closes as an empty tag.
        if (open_) {
            Append("/>");
            open_ = false;
        } else {
            if (!FinishContent(false))
                text_ += '\n';
            Append("</");
            text_.append(name.data(), name.size());
            text_ += '>';
        }
        if (sink_ && text_.size() >= kPiece)
            Spill();
    }

    void EndDocument()
    {
        while (!tags_.empty())
            EndElement();
        text_ += '\n';
        if (sink_)
            Spill();
    }

    // The text in UTF-8 (without a sink).
    const QByteArray& Utf8() const { return text_; }
    // Whether every piece reached the sink.
    bool Written() const { return written_; }

  private:
    static constexpr qsizetype kPiece = 1 << 20;

    template <qsizetype N> void Append(const char (&literal)[N]) { text_.append(literal, N - 1); }

    void Spill()
    {
        written_ = written_ && sink_->write(text_) == text_.size();
        text_.resize(0);
    }

    // Closes an open start tag; answers whether text came last (then no line break goes before a tag).
    bool FinishContent(bool text)
    {
        const bool hadText = wroteText_;
        wroteText_ = text;
        if (open_) {
            text_ += '>';
            open_ = false;
        }
        return hadText;
    }

    QIODevice* sink_;
    QByteArray text_;
    QByteArray namespace_;
    std::vector<QLatin1StringView> tags_;
    bool open_ = false;
    bool wroteText_ = false;
    bool written_ = true;
};

} // namespace msp
