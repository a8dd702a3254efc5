// SPDX-License-Identifier: MIT
#pragma once
// Items files: the program's own items (Vek.mpp) and the global template (GLOBAL.MPT) are files of
// this application holding named items (views, tables, macro modules, import maps) with their
// content. The format is a small XML document; item names match without regard to case.

#include <QByteArray>
#include <QString>
#include <vector>

namespace msp
{

// Organizer item types, numbered as the real application numbers them.
enum ItemType : int { kItemView = 0, kItemTable = 1, kItemModule = 3, kItemMap = 7 };

struct PlanItem {
    int type = 0;
    QString name;
    QString content;
    bool operator==(const PlanItem&) const = default;
};

bool IsItemsDocument(const QByteArray& head);
// Raises 1004 when the file cannot be read or is no items file.
std::vector<PlanItem> ReadItemsFile(const QString& path);
void WriteItemsFile(const QString& path, const std::vector<PlanItem>& items);

const PlanItem* FindItem(const std::vector<PlanItem>& items, int type, const QString& name);

} // namespace msp
