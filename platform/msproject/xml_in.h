// SPDX-License-Identifier: MIT
#pragma once
// XML read element by element, as QXmlStreamReader reads it with namespaces, but through libxml2's
// streaming reader: about twice as fast on a plan of thousands of tasks. Element names are told apart
// by their local name (any prefix), texts come as UTF-8. Nothing outside the input is read: no DTD, no
// external entity, no network; an entity other than XML's own is refused, and libxml2's limits on
// entities and sizes stay on.

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

class QIODevice;
struct _xmlTextReader;
struct _xmlError;

namespace msp
{

class XmlIn
{
  public:
    // names: the element names Tag() tells apart, by their place in the list. fail is called with the
    // reason when the XML cannot be read, and must not return.
    XmlIn(QIODevice& device, std::span<const std::string_view> names, std::function<void(const QString&)> fail);
    ~XmlIn();
    XmlIn(const XmlIn&) = delete;
    XmlIn& operator=(const XmlIn&) = delete;

    // Moves to the next child element of the current one; false at the end of the current element.
    bool NextStart();
    // Moves past the end of the current element.
    void Skip();
    // The current element's own text (not its children's), moving past its end; valid until the next call.
    QByteArrayView Text();

    // The place of the current element's name among the names, or -1.
    int Tag() const { return tag_; }
    // The current element's local name.
    QString Name() const;

  private:
    bool Read();
    int NodeType() const;
    void RefuseEntity();
    static void OnError(void* self, _xmlError* error);

    _xmlTextReader* reader_ = nullptr;
    std::function<void(const QString&)> fail_;
    std::unordered_map<std::string_view, int> names_;
    // Names by libxml2's own copy: each is looked up once per reading.
    std::unordered_map<const void*, int> tags_;
    const unsigned char* name_ = nullptr;
    int tag_ = -1;
    bool empty_ = false; // the current element is <a/>, which has no end of its own
    QString error_;
    std::vector<char> text_;
};

} // namespace msp
