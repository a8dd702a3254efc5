// SPDX-License-Identifier: MIT
#include "core/app.h"

#include "core/fbitmap.h"
#include "core/fcustom.h"
#include "core/frelationps.h"
#include "core/fsobre.h"
#include "core/fvek.h"

// Builds the shared context from its parts and hands out the forms. The initialisers run in the
// order the header declares the members, so the folder and clock exist before the settings of
// msproject take them as defaults. The main window must be declared once before fvek() is called,
// while the other accessors here declare their form on the first call and return the same one
// afterwards.
App::App(AppParts parts)
    : programFolder(parts.folder), clock(std::move(parts.clock)), locale(std::move(parts.locale)),
      services(std::move(parts.services)), msproject([&] {
          msp::ApplicationSettings s = parts.msproject;
          if (s.programFolder.isEmpty())
              s.programFolder = programFolder.path();
          // Reads the member, since parts.clock was moved from above and is null by now.
          if (!s.clock)
              s.clock = clock.get();
          return s;
      }()),
      ui(parts.ports)
{
    sapFrontEnd = std::move(parts.sapFrontEnd);
}

App::~App() = default;

::fvek& App::DeclareMainWindow()
{
    if (fvek_)
        qFatal("The main window is declared once, at start-up.");
    fvek_ = &ui.Add<::fvek>(*this);
    return *fvek_;
}

::fvek& App::fvek()
{
    // A deep call must not build the window as a side effect: without start-up there is none.
    if (!fvek_)
        qFatal("The main window is reached before start-up declared it.");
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
