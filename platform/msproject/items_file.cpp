// SPDX-License-Identifier: MIT
#include "platform/msproject/items_file.h"

#include "platform/msproject/errors.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace msp
{

namespace
{
// Stores a list of plan items as XML, each with its type and name as attributes and its content as
// element text. Reading and writing share the root name and namespace below, and failures on
// either side are raised through RaiseFailed. IsItemsDocument recognises such a file from its raw
// bytes, without parsing.
const QString kNamespace = QStringLiteral("urn:vek:plan-items");
const QString kRoot = QStringLiteral("PlanItems");
} // namespace

bool IsItemsDocument(const QByteArray& head)
{
    return head.contains("<PlanItems") && head.contains("urn:vek:plan-items");
}

std::vector<PlanItem> ReadItemsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        RaiseFailed(QStringLiteral("The file \"%1\" cannot be opened.").arg(path));
    QXmlStreamReader xml(&file);
    std::vector<PlanItem> items;
    if (!xml.readNextStartElement() || xml.name() != kRoot || xml.namespaceUri() != kNamespace)
        RaiseFailed(QStringLiteral("The file \"%1\" is not an items file.").arg(path));
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("Item")) {
            // Unknown elements are skipped with their children, so the loop stays at the level of
            // the items.
            xml.skipCurrentElement();
            continue;
        }
        PlanItem item;
        // A missing or non-numeric type reads as 0.
        item.type = xml.attributes().value(QLatin1String("type")).toInt();
        item.name = xml.attributes().value(QLatin1String("name")).toString();
        item.content = xml.readElementText();
        items.push_back(std::move(item));
    }
    // The loop ends alike at the root's end and on a parse error; only this check tells them
    // apart, and a partial list is not returned.
    if (xml.hasError())
        RaiseFailed(QStringLiteral("The file \"%1\" is damaged: %2").arg(path, xml.errorString()));
    return items;
}

void WriteItemsFile(const QString& path, const std::vector<PlanItem>& items)
{
    // QSaveFile writes to a temporary file, so the old file stays intact unless commit succeeds.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        RaiseFailed(QStringLiteral("The file \"%1\" cannot be written.").arg(path));
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // Declared as the default namespace to keep tags free of a prefix; IsItemsDocument looks for
    // the bare "<PlanItems".
    xml.writeDefaultNamespace(kNamespace);
    xml.writeStartElement(kNamespace, kRoot);
    for (const auto& item : items) {
        xml.writeStartElement(kNamespace, QStringLiteral("Item"));
        xml.writeAttribute(QStringLiteral("type"), QString::number(item.type));
        xml.writeAttribute(QStringLiteral("name"), item.name);
        xml.writeCharacters(item.content);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError() || !file.commit())
        RaiseFailed(QStringLiteral("The file \"%1\" cannot be written.").arg(path));
}

// Returns the first match, or null; the pointer is good only while the vector is unchanged.
const PlanItem* FindItem(const std::vector<PlanItem>& items, int type, const QString& name)
{
    for (const auto& item : items) {
        if (item.type == type && item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

} // namespace msp
