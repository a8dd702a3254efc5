// SPDX-License-Identifier: MIT
#pragma once
// The commands of the sapsim tool: each takes its arguments and writes to the given streams; the answer
// is the process exit code.

#include <QStringList>
#include <QTextStream>

namespace sapsim::tool {

int Run(const QStringList& args, QTextStream& in, QTextStream& out, QTextStream& err);

} // namespace sapsim::tool
