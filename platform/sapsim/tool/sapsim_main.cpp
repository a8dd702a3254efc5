// SPDX-License-Identifier: MIT
// sapsim: creates and inspects simulated SAP systems.

#include "platform/runtime/runtime_error.h"
#include "platform/sapsim/tool/sapsim_commands.h"

#include <QCoreApplication>

#include <cstdio>

// Hands the arguments after the program name and the three standard streams to Run, whose result
// becomes the exit code; a runtime error goes to stderr and gives 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream in(stdin), out(stdout), err(stderr);
    try {
        return sapsim::tool::Run(app.arguments().mid(1), in, out, err);
    } catch (const rt::RuntimeError& e) {
        err << "sapsim: " << e.description() << Qt::endl;
        return 1;
    }
}
