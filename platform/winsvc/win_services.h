// SPDX-License-Identifier: MIT
#pragma once
// All Windows services in one object that the program holds: the desktop's implementations in the
// program, the recording fakes in tests. A test swaps them in with one line,
//     RecordingWinServices fakes; app.services = fakes.Services();
// and then reads what would have been opened, started or searched from the fakes' members.

#include "platform/winsvc/document_opener.h"
#include "platform/winsvc/file_associations.h"
#include "platform/winsvc/file_search.h"
#include "platform/winsvc/help_viewer.h"
#include "platform/winsvc/program_starter.h"
#include "platform/winsvc/registry.h"
#include "platform/winsvc/user_account.h"

#include <memory>

namespace winsvc {

struct WinServices {
    std::shared_ptr<DocumentOpener> documents;
    std::shared_ptr<FileAssociations> associations;
    std::shared_ptr<ProgramStarter> programs;
    std::shared_ptr<UserAccount> user;
    std::shared_ptr<FileSearch> files;
    std::shared_ptr<Registry> registry;
    std::shared_ptr<HelpViewer> help;

    // The services of this desktop; driveRoot is the folder "c:\" stands for (the home folder when empty).
    static WinServices Desktop(const QString& driveRoot = {});
};

// The fakes, typed, so a test can set answers and read records.
struct RecordingWinServices {
    std::shared_ptr<FakeDocumentOpener> documents = std::make_shared<FakeDocumentOpener>();
    std::shared_ptr<FakeFileAssociations> associations = std::make_shared<FakeFileAssociations>();
    std::shared_ptr<FakeProgramStarter> programs = std::make_shared<FakeProgramStarter>();
    std::shared_ptr<FakeUserAccount> user = std::make_shared<FakeUserAccount>();
    std::shared_ptr<FakeFileSearch> files = std::make_shared<FakeFileSearch>();
    std::shared_ptr<FakeRegistry> registry = std::make_shared<FakeRegistry>();
    std::shared_ptr<FakeHelpViewer> help = std::make_shared<FakeHelpViewer>();

    WinServices Services() const { return {documents, associations, programs, user, files, registry, help}; }
};

} // namespace winsvc
