// SPDX-License-Identifier: MIT
#pragma once
// Screenshots of forms for people to look at: renders the form offscreen (an MDI parent with its visible
// children) and writes a PNG under the build tree's test-output folder ("ui/<name>.png").

#include "platform/ui/form.h"

#include <QString>

namespace ui::testing
{

// The path written; fails the test when the image is empty or cannot be written.
QString SaveFormPng(Form& form, const QString& name);

} // namespace ui::testing
