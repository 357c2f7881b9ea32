// The fields that identify a project table's rows: the object id (key), the object's name and, for some
// tables, an integer (its kind), a qualifier and a second key. 0 where the table has none. Tables whose
// key depends on a project option (curves) leave it to the table.
#pragma once

struct TableIdentity
{
    int key = 0;
    int name = 0;
    int integer = 0;
    int qualifier = 0;
    int secondKey = 0;

    static TableIdentity For(int viewType);
};
