// SPDX-License-Identifier: MIT
#include "platform/msproject/xml_in.h"

#include <QIODevice>
#include <cstring>
#include <libxml/xmlreader.h>

namespace msp
{

namespace
{

// Reads XML from a Qt device through libxml2's pull reader, one element at a time. NextStart
// enters the next child, and the caller then finishes that child with further NextStart calls,
// with Skip or with Text before asking for its sibling. These three share empty_, which marks an
// element just entered that has no end tag to wait for. All of them advance through Read, where
// errors noted by OnError are handed to fail_.
int ReadDevice(void* device, char* buffer, int size)
{
    const qint64 n = static_cast<QIODevice*>(device)->read(buffer, size);
    return n < 0 ? -1 : int(n);
}

// Without XML_PARSE_NOENT, DTDLOAD or DTDATTR no DTD and no external entity is loaded; without
// XML_PARSE_HUGE the limits on entity expansion and text sizes hold.
constexpr int kOptions = XML_PARSE_NONET;

} // namespace

XmlIn::XmlIn(QIODevice& device, std::span<const std::string_view> names, std::function<void(const QString&)> fail)
    : fail_(std::move(fail))
{
    for (size_t i = 0; i < names.size(); ++i)
        names_.emplace(names[i], int(i));
    reader_ = xmlReaderForIO(ReadDevice, nullptr, &device, nullptr, nullptr, kOptions);
    // fail_ has to leave by an exception, since the lines after it go on using the reader.
    if (!reader_)
        fail_(QStringLiteral("it is not XML"));
    xmlTextReaderSetStructuredErrorHandler(reader_, &XmlIn::OnError, this);
}

XmlIn::~XmlIn()
{
    xmlFreeTextReader(reader_);
}

void XmlIn::OnError(void* self, xmlError* error)
{
    auto& in = *static_cast<XmlIn*>(self);
    // Warnings are passed over, and only the first error is kept, as later ones often just follow
    // from it. It is reported by Read, not from inside this callback.
    if (error->level < XML_ERR_ERROR || !in.error_.isEmpty())
        return;
    in.error_ = QStringLiteral("%1 (line %2)").arg(QString::fromUtf8(error->message).trimmed()).arg(error->line);
}

bool XmlIn::Read()
{
    const int status = xmlTextReaderRead(reader_);
    // Namespace errors leave the parse running; the file is refused all the same.
    if (status < 0 || !error_.isEmpty())
        fail_(error_.isEmpty() ? QStringLiteral("it is not well-formed XML") : error_);
    return status == 1;
}

int XmlIn::NodeType() const
{
    return xmlTextReaderNodeType(reader_);
}

void XmlIn::RefuseEntity()
{
    fail_(QStringLiteral("the entity &%1; is not one of XML's own")
              .arg(QString::fromUtf8(reinterpret_cast<const char*>(xmlTextReaderConstName(reader_)))));
}

bool XmlIn::NextStart()
{
    // An element such as <a/> brings no end event, so this one false stands for its end. Without
    // it the loop would run into the siblings as though they were children.
    if (empty_) {
        empty_ = false;
        return false;
    }
    while (Read()) {
        switch (NodeType()) {
        case XML_READER_TYPE_ELEMENT: {
            name_ = xmlTextReaderConstLocalName(reader_);
            empty_ = xmlTextReaderIsEmptyElement(reader_) == 1;
            // The reader keeps one copy of each name, so its address stands for the name.
            auto [known, added] = tags_.try_emplace(name_, -1);
            // Names outside the list are remembered too, as -1, so each distinct name is looked up
            // by its text just once.
            if (added) {
                const auto it = names_.find(reinterpret_cast<const char*>(name_));
                known->second = it == names_.end() ? -1 : it->second;
            }
            tag_ = known->second;
            return true;
        }
        case XML_READER_TYPE_END_ELEMENT:
            return false;
        case XML_READER_TYPE_ENTITY_REFERENCE:
            RefuseEntity();
            break;
        default:
            break;
        }
    }
    return false;
}

void XmlIn::Skip()
{
    if (empty_) {
        empty_ = false;
        return;
    }
    // The element already entered counts as depth 1. In <a><b/><c>x</c></a>, b changes nothing, c
    // raises the depth to 2, its end gives 1 and the end of a gives 0.
    for (int depth = 1; depth > 0 && Read();) {
        const int type = NodeType();
        if (type == XML_READER_TYPE_ELEMENT && xmlTextReaderIsEmptyElement(reader_) != 1)
            ++depth;
        else if (type == XML_READER_TYPE_END_ELEMENT)
            --depth;
    }
}

// Gathers the element's own text and passes over that of its children: <a>x<b>y</b>z</a> gives xz.
// Text can arrive in several pieces, hence the buffer. The view points into text_ and holds only
// until the next call.
QByteArrayView XmlIn::Text()
{
    text_.clear();
    if (empty_) {
        empty_ = false;
        return {};
    }
    for (int depth = 1; depth > 0 && Read();) {
        switch (NodeType()) {
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_CDATA:
        case XML_READER_TYPE_WHITESPACE:
        case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
            if (depth == 1)
                if (const xmlChar* value = xmlTextReaderConstValue(reader_)) {
                    const char* text = reinterpret_cast<const char*>(value);
                    text_.insert(text_.end(), text, text + std::strlen(text));
                }
            break;
        case XML_READER_TYPE_ELEMENT:
            if (xmlTextReaderIsEmptyElement(reader_) != 1)
                ++depth;
            break;
        case XML_READER_TYPE_END_ELEMENT:
            --depth;
            break;
        case XML_READER_TYPE_ENTITY_REFERENCE:
            RefuseEntity();
            break;
        default:
            break;
        }
    }
    return QByteArrayView(text_.data(), qsizetype(text_.size()));
}

// The name of the element last entered by NextStart; Skip and Text do not change it.
QString XmlIn::Name() const
{
    return QString::fromUtf8(reinterpret_cast<const char*>(name_));
}

} // namespace msp
