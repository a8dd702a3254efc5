// SPDX-License-Identifier: MIT
#pragma once
// The scheduler: a function over a plan that writes each task's dates. A forward pass over the links
// (finish-to-start, start-to-start, finish-to-finish, start-to-finish, with lags in working time or in
// percent of the predecessor's duration), constraints, task calendars and actual dates gives the
// early dates; a backward pass from the project finish gives the late dates. Summary tasks pass the
// links given to them on to their subtasks and span them afterwards (the roll-up). One pass costs
// time linear in tasks plus links; a loop of links raises run-time error 1101 naming its tasks.
//
// Summary tasks take part as two nodes: an entry node, which links into the summary and its own
// start constraint bound, and which bounds its subtasks' starts; and an exit node, which spans the
// subtasks and from which the summary's own links leave. So the outline adds no loops of its own.

namespace msp
{

class Project;

void Schedule(Project& project);

} // namespace msp
