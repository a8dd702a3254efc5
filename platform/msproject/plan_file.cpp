// SPDX-License-Identifier: MIT
#include "platform/msproject/plan_file.h"

#include "platform/msproject/errors.h"
#include "platform/msproject/items_file.h"
#include "platform/msproject/project.h"

#include <QFile>
#include <QFileInfo>

namespace msp
{

// Tells the kind of a plan file from its first 4096 bytes, and from its name only when the content
// matches nothing. A file that cannot be opened raises an error instead of counting as Unknown.
PlanFileKind DetectPlanFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        RaiseFailed(QStringLiteral("The file \"%1\" cannot be opened.").arg(path));
    const QByteArray head = file.read(4096);
    // The real application's binary plans are compound documents.
    if (head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return PlanFileKind::BinaryPlan;
    if (IsItemsDocument(head))
        return PlanFileKind::Items;
    if (head.contains("<Project") && head.contains("schemas.microsoft.com/project"))
        return PlanFileKind::Mspdi;
    // Comes last because CSV text has no mark of its own; an XML plan named .csv is still Mspdi.
    if (QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        return PlanFileKind::Csv;
    return PlanFileKind::Unknown;
}

} // namespace msp
