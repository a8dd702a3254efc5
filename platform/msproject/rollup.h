// SPDX-License-Identifier: MIT
#pragma once
// Summary roll-up: every summary task spans its subtasks (earliest start, latest finish), sums their
// work and weighs their percent complete by duration; the project summary task spans the plan.

namespace msp
{

class Project;
class Task;

void RollUp(Project& project, Task& projectSummary);
// The same for one summary task and the summaries below it, as the whole roll-up would give them;
// answers the ID of the last task below it.
int RollUpSummary(Project& project, Task& summary);

} // namespace msp
