// SPDX-License-Identifier: MIT
#pragma once
// The macro host: a module's macros are functions registered under the module's and the macro's
// names. A macro runs only while a module of its name is installed in the global template, as the
// real application finds macros only in installed modules.

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace msp
{

class Application;

using MacroFunction = std::function<void(Application&)>;

class MacroHost
{
  public:
    void Register(const QString& module, const QString& macro, MacroFunction function);
    // The macro of that module, or null; names match without regard to case.
    const MacroFunction* Find(const QString& module, const QString& macro) const;

  private:
    std::map<QString, std::map<QString, MacroFunction>> modules_; // keys upper-cased
};

} // namespace msp
