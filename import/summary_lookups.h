// SPDX-License-Identifier: MIT
#pragma once
// The two SAP look-ups of an imported plan's summary information.

#include <QString>

struct App;

// The text of a project type in the logon language (TCJ1T), as SAP returns it; "" when SAP has none.
QString ProjectTypeText(App& app, const QString& projectType);
// The name of a company code (CompanyCode.Getlist); "*****" for an empty name, "" when not found.
QString CompanyName(App& app, const QString& companyCode);
