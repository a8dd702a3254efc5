// SPDX-License-Identifier: MIT
#pragma once
// Where a plan's SAP numbers belong: the imports write the session's "User - SystemID - client" into the
// plan's author, and internal network numbers mean something only in that system and client.

#include <QString>
#include <optional>

struct App;

struct PlanOrigin {
    QString systemId, client;

    bool operator==(const PlanOrigin&) const = default;
};

// The author of an imported plan: the SAP user, system and client of the session.
QString SummaryAuthor(App& app);
// The system and client the session is logged on to.
PlanOrigin SessionOrigin(App& app);
// The system and client of an author in the imports' form, read from the right (a user name may itself
// hold " - "); none for an author in another form (a plan the planner made, or whose author they
// changed).
std::optional<PlanOrigin> ParsePlanOrigin(const QString& author);
