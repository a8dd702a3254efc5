// SPDX-License-Identifier: MIT
#pragma once
// The small pictures at the left of the network export dialog's boxes, drawn here. A box of the plan
// and the table box of the same object share one: network, relation, resource (activity element).

#include "platform/ui/appearance.h"

enum class ExportBox { Network, Relation, Resource, UserField, OtherField, Activity, Milestone };

ui::Picture ExportBoxPicture(ExportBox box);
