// A chromatographic system: a named instrument set run by one computer (node), kept in the shared schema.
#pragma once

#include <framework/core/CString.h>
#include <vector>

class SqlConnection;

class SystemInfo
{
public:
    quint32 id = 0;
    CString account;
    CString node;
    CString name;
    CString description;
    CString text2;
    int type = 0; // 1 = special system
    int flags = 0;
    CString owner;

    // "<system> on <node>", the name systems are shown and found by.
    CString FullName() const;

    // Inserts the system, or with update set changes the row of the same node and name.
    int Store(SqlConnection& shared, bool update);
    static int Remove(SqlConnection& shared, const CString& node, const CString& system);
};

class SystemInfos : public std::vector<SystemInfo>
{
public:
    // The systems `user` owns, or every system with allSystems set (or when user is empty).
    int Fetch(SqlConnection& shared, const CString& user, bool allSystems);
    int FetchAll(SqlConnection& shared) { return Fetch(shared, CString(), true); }
    const SystemInfo* FindByFullName(const CString& fullName) const;
    const SystemInfo* FindByNode(const CString& node) const;
};
