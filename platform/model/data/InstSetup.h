// One instrument's part of an instrument method: which instrument type it drives and the settings the
// instrument's own editor keeps (as parameter text, which only that editor reads).
#pragma once

#include <framework/core/CString.h>

#include <vector>

class QDataStream;

class InstSetup
{
public:
    InstSetup() = default;
    explicit InstSetup(int type) : m_type(type) {}

    int GetType() const { return m_type; }
    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }

    CString model;
    int instanceNumber = 1;
    bool canInjectFront = false;
    bool canInjectRear = false;
    double flows[2] = {0.0, 0.0};
    unsigned int flags = 0;        // setup-specific switches (channel flags and the like)
    std::vector<CString> channels; // detector channels, in acquisition order
    CString parameters;            // the instrument editor's settings (XML)

    friend bool operator==(const InstSetup&, const InstSetup&) = default;

    void Write(QDataStream& out) const;
    bool Read(QDataStream& in);

private:
    int m_type = 0;
    CString m_name;
};

class InstSetups : public std::vector<InstSetup>
{
public:
    // The first setup of a type, or null.
    InstSetup* Find(int type);
    const InstSetup* Find(int type) const;
};
