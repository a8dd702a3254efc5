// SPDX-License-Identifier: MIT
#pragma once
// XML written as QXmlStreamWriter writes it with auto-formatting and no indentation (each element on a
// line of its own, text kept beside its tags), put together in one string. Several times faster than
// the stream writer on a plan of thousands of tasks. The text must be valid XML characters (the plan
// writer checks them); <, >, & and " are escaped.

#include <QString>
#include <vector>

namespace msp
{

class XmlOut
{
  public:
    void StartDocument() { text_ += QLatin1String(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"); }
    // Declared on the next element.
    void DefaultNamespace(const QString& ns) { namespace_ = ns; }

    void StartElement(QLatin1StringView name)
    {
        if (!FinishContent(false))
            text_ += QLatin1Char('\n');
        text_ += QLatin1Char('<');
        text_ += name;
        if (!namespace_.isEmpty()) {
            text_ += QLatin1String(" xmlns=\"");
            text_ += namespace_;
            text_ += QLatin1Char('"');
            namespace_.clear();
        }
        tags_.push_back(name);
        open_ = true;
    }

    void Characters(QStringView text)
    {
        FinishContent(true);
        for (const QChar c : text) {
            switch (c.unicode()) {
            case u'<':
                text_ += QLatin1String("&lt;");
                break;
            case u'>':
                text_ += QLatin1String("&gt;");
                break;
            case u'&':
                text_ += QLatin1String("&amp;");
                break;
            case u'"':
                text_ += QLatin1String("&quot;");
                break;
            default:
                text_ += c;
            }
        }
    }

    void EntityReference(QLatin1StringView name)
    {
        FinishContent(true);
        text_ += QLatin1Char('&');
        text_ += name;
        text_ += QLatin1Char(';');
    }

    void EndElement()
    {
        if (tags_.empty())
            return;
        const QLatin1StringView name = tags_.back();
        tags_.pop_back();
        // An element with nothing in it closes as an empty tag.
        if (open_) {
            text_ += QLatin1String("/>");
            open_ = false;
            return;
        }
        if (!FinishContent(false))
            text_ += QLatin1Char('\n');
        text_ += QLatin1String("</");
        text_ += name;
        text_ += QLatin1Char('>');
    }

    void EndDocument()
    {
        while (!tags_.empty())
            EndElement();
        text_ += QLatin1Char('\n');
    }

    QByteArray Utf8() const { return text_.toUtf8(); }

  private:
    // Closes an open start tag; answers whether text came last (then no line break goes before a tag).
    bool FinishContent(bool text)
    {
        const bool hadText = wroteText_;
        wroteText_ = text;
        if (open_) {
            text_ += QLatin1Char('>');
            open_ = false;
        }
        return hadText;
    }

    QString text_;
    QString namespace_;
    std::vector<QLatin1StringView> tags_;
    bool open_ = false;
    bool wroteText_ = false;
};

} // namespace msp
