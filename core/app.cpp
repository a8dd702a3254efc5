// SPDX-License-Identifier: MIT
#include "core/app.h"

#include "core/curve_commands.h"
#include "core/fbitmap.h"
#include "core/fcustom.h"
#include "core/file_commands.h"
#include "core/frelationps.h"
#include "core/fsobre.h"
#include "core/fvek.h"
#include "core/sap_commands.h"
#include "projecttools/fprinter.h"
#include "explorer/explorer_commands.h"

App::App(AppParts parts)
    : programFolder(parts.folder), clock(std::move(parts.clock)), locale(std::move(parts.locale)),
      services(std::move(parts.services)),
      msproject([&] {
          msp::ApplicationSettings s = parts.msproject;
          if (s.programFolder.isEmpty())
              s.programFolder = programFolder.path();
          if (!s.clock)
              s.clock = clock.get();
          return s;
      }()),
      ui(parts.ports)
{
    sapFrontEnd = std::move(parts.sapFrontEnd);
}

App::~App() = default;

::fvek& App::fvek()
{
    if (!fvek_) {
        fvek_ = &ui.Add<::fvek>(*this);
        WireFileCommands(*this);
        WireSapCommands(*this);
        WireCurveCommands(*this);
        WireExplorerCommands(*this);
    }
    return *fvek_;
}

::fbitmap& App::fbitmap()
{
    if (!fbitmap_)
        fbitmap_ = &ui.Add<::fbitmap>();
    return *fbitmap_;
}

::fsobre& App::fsobre()
{
    if (!fsobre_)
        fsobre_ = &ui.Add<::fsobre>(*this);
    return *fsobre_;
}

::fcustom& App::fcustom()
{
    if (!fcustom_)
        fcustom_ = &ui.Add<::fcustom>(*this);
    return *fcustom_;
}

::frelationps& App::frelationps()
{
    if (!frelationps_)
        frelationps_ = &ui.Add<::frelationps>(*this);
    return *frelationps_;
}

::fprinter& App::fprinter()
{
    if (!fprinter_)
        fprinter_ = &ui.Add<::fprinter>(*this);
    return *fprinter_;
}
