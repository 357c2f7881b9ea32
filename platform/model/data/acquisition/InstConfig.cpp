#include "InstConfig.h"

const InstConfig* InstConfigs::Find(const InstConfig& like) const
{
    for (const InstConfig& c : *this)
        if (c.type == like.type && c.identifier == like.identifier)
            return &c;
    return nullptr;
}

const InstConfig* InstConfigs::FindByIdentifier(const CString& identifier) const
{
    for (const InstConfig& c : *this)
        if (c.identifier == identifier)
            return &c;
    return nullptr;
}

const InstConfig* InstConfigs::FindByAddress(int address) const
{
    for (const InstConfig& c : *this)
        if (c.address == address)
            return &c;
    return nullptr;
}

const InstConfig* InstConfigs::FindFirst(int type) const
{
    for (const InstConfig& c : *this)
        if (c.type == type)
            return &c;
    return nullptr;
}
