// The thread's current database connection for the length of a scope, put back afterwards.
#pragma once

#include <base/data/SqlConnection.h>

class UseConnection
{
public:
    explicit UseConnection(SqlConnection* connection) : m_previous(SqlConnection::Current())
    {
        SqlConnection::SetCurrent(connection);
    }
    ~UseConnection() { SqlConnection::SetCurrent(m_previous); }
    UseConnection(const UseConnection&) = delete;
    UseConnection& operator=(const UseConnection&) = delete;

private:
    SqlConnection* m_previous;
};
