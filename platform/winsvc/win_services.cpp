// SPDX-License-Identifier: MIT
#include "platform/winsvc/win_services.h"

namespace winsvc {

// Builds the desktop set in the order WinServices declares its members, because the braces fill
// them by position; driveRoot reaches the file search alone.
WinServices WinServices::Desktop(const QString& driveRoot)
{
    return {std::make_shared<DesktopDocumentOpener>(), std::make_shared<MimeDefaultAssociations>(),
            std::make_shared<DetachedProgramStarter>(), std::make_shared<ProcessOwnerAccount>(),
            std::make_shared<TreeFileSearch>(driveRoot),  std::make_shared<AbsentRegistry>(),
            std::make_shared<HelpWindowViewer>()};
}

} // namespace winsvc
