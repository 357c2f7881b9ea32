// What every system of the server shares: where runs are stored and where the column models are.
#pragma once

#include <QString>
#include <base/data/SqlDatabaseLocation.h>

struct RunContext
{
    SqlDatabaseLocation database;
    QString simulationFolder; // "<system>.json" column model files; empty: the built-in model
    QString node;             // this computer's node name, as systems report it
};
