// SPDX-License-Identifier: MIT
#pragma once
// The installer's pictures, drawn rather than shipped: the window's background, the program's mark and
// the small arrow beside the Install hint.

#include "platform/ui/appearance.h"

namespace installer
{

ui::Picture BackgroundPicture();
ui::Picture ProgramPicture();
ui::Picture ArrowPicture();

} // namespace installer
