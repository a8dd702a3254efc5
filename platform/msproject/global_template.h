// SPDX-License-Identifier: MIT
#pragma once
// The global template GLOBAL.MPT: the items every plan can use, kept as an items file in the per-user
// configuration folder (or in memory when there is none). Every change is written through.

#include "platform/msproject/items_file.h"

#include <QString>
#include <vector>

namespace msp
{

class GlobalTemplate
{
  public:
    explicit GlobalTemplate(QString path);

    const QString& Path() const { return path_; }
    const std::vector<PlanItem>& Items();
    const PlanItem* Find(int type, const QString& name);
    // Adds the item or replaces the one of the same type and name.
    void Put(const PlanItem& item);
    bool Remove(int type, const QString& name);

  private:
    void Load();
    void Save();

    QString path_;
    std::vector<PlanItem> items_;
    bool loaded_ = false;
};

} // namespace msp
