// SPDX-License-Identifier: MIT
#pragma once
// Plan files: the application's XML interchange format (MSPDI) read and written, items files opened
// as plans, CSV files imported through a map, and the binary format of the real application refused
// with a clear message.

#include <QString>
#include <memory>

class QIODevice;

namespace msp
{

class Application;
class Project;
struct PlanItem;

enum class PlanFileKind { Mspdi, Items, BinaryPlan, Csv, Unknown };

PlanFileKind DetectPlanFile(const QString& path);

// Reads an MSPDI file into a new plan of the application; raises 1004 when it cannot.
std::unique_ptr<Project> ReadMspdi(Application& app, const QString& path);
std::unique_ptr<Project> ReadMspdi(Application& app, QIODevice& device, const QString& name);
// Writes the plan as MSPDI, atomically; raises 1004 when the file cannot be written.
void WriteMspdi(Project& project, const QString& path);
// The MSPDI text of a plan.
QByteArray MspdiBytes(Project& project);

// Imports a CSV file through a map item of the global template into a new plan.
// settingsFrom: an empty new plan the import fills in place of a plan of its own: the imported plan takes its
// base calendars and calendar options, so the file may name the calendars made for it.
std::unique_ptr<Project> ImportCsv(Application& app, const QString& path, const PlanItem& map,
                                   const Project* settingsFrom = nullptr);

} // namespace msp
