// A computer that runs systems, with the account and credential used to reach its instrument server.
// The credential is a Password: it is never stored in the database or logged.
#pragma once

#include <base/data/Password.h>
#include <framework/core/CString.h>
#include <vector>

class SqlConnection;

class NodeInfo
{
public:
    NodeInfo() = default;
    NodeInfo(const CString& account, const CString& node, const Password& credential)
        : account(account), node(node), credential(credential)
    {
    }

    quint32 id = 0;
    CString account;
    CString node;
    CString description;
    Password credential;

    // Records the node (name, account, description) when it is not known yet.
    int Store(SqlConnection& shared);
    static int Fetch(SqlConnection& shared, const CString& node, NodeInfo& out);
};
