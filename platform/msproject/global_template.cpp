// SPDX-License-Identifier: MIT
#include "platform/msproject/global_template.h"

#include <QDir>
#include <QFileInfo>

namespace msp
{

// Keeps the items in memory and reads the file on first use, as each public access to them calls
// Load first. Put and Remove match by type and by name without regard to case, then rewrite the
// whole file through Save; with an empty path nothing is read or written.
GlobalTemplate::GlobalTemplate(QString path) : path_(std::move(path)) {}

void GlobalTemplate::Load()
{
    if (loaded_)
        return;
    loaded_ = true;
    // A missing template is an empty one; the real application makes a fresh one the same way.
    if (!path_.isEmpty() && QFileInfo::exists(path_))
        items_ = ReadItemsFile(path_);
}

void GlobalTemplate::Save()
{
    if (path_.isEmpty())
        return;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    WriteItemsFile(path_, items_);
}

const std::vector<PlanItem>& GlobalTemplate::Items()
{
    Load();
    return items_;
}

// The pointer leads into items_, so a later Put or Remove can invalidate it.
const PlanItem* GlobalTemplate::Find(int type, const QString& name)
{
    Load();
    return FindItem(items_, type, name);
}

void GlobalTemplate::Put(const PlanItem& item)
{
    Load();
    for (auto& existing : items_) {
        if (existing.type == item.type && existing.name.compare(item.name, Qt::CaseInsensitive) == 0) {
            // The replacement keeps its place in the list but takes the new item's spelling of the
            // name.
            existing = item;
            Save();
            return;
        }
    }
    items_.push_back(item);
    Save();
}

bool GlobalTemplate::Remove(int type, const QString& name)
{
    Load();
    const auto before = items_.size();
    std::erase_if(items_,
                  [&](const PlanItem& i) { return i.type == type && i.name.compare(name, Qt::CaseInsensitive) == 0; });
    // Nothing matched, so the file is not rewritten.
    if (items_.size() == before)
        return false;
    Save();
    return true;
}

} // namespace msp
