/*
 * Describes the columns of an instrument list and searches a list of instruments by different
 * keys. The searches run from the front, so the first of several equal entries wins, and they give
 * null when nothing fits. The pointers refer to elements of the vector itself and are invalid once
 * it reallocates or the element is removed.
 */
#include "InstConfig.h"

#include <algorithm>
#include <instruments/InstrumentCatalogue.h>
#include <model/data/ModelFields.h>

// The table is built on the first call and shared by later ones, so the returned reference stays
// valid.
const FieldDefs& InstConfig::GetFieldDefs()
{
    using ModelFields::Field;
    using E = InstConfig;
    // Headings 34720-34725 are in the data model's resource file.
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(34720, &E::name, "INSTRUMENT", "NAME", "Name", 64));
        d.Append(Field(34721, &E::type, "INSTRUMENT", "TYPE", "Type"));
        d.Append(Field(34722, &E::address, "INSTRUMENT", "ADDRESS", "Address"));
        d.Append(Field(34723, &E::identifier, "INSTRUMENT", "IDENTIFIER", "Identifier", 64));
        d.Append(Field(34724, &E::model, "INSTRUMENT", "MODEL", "Model", 64));
        d.Append(Field(34725, &E::serviceDate, "INSTRUMENT", "SERVICEDATE", "Service date", 32));
        // Done in one pass after the appends, so a column added above becomes read-only as well.
        for (FieldDef& field : d)
            field.readOnly = true;
        return d;
    }();
    return defs;
}

// Type and identifier must both agree; address, name and the other members may differ.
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

// With several instruments of one type, list order decides which is returned.
const InstConfig* InstConfigs::FindFirst(int type) const
{
    for (const InstConfig& c : *this)
        if (c.type == type)
            return &c;
    return nullptr;
}

// Looks up each instrument by type and model. One the catalogue does not know counts as lacking
// the capability, and an empty list gives false.
bool InstConfigs::AnyCan(const char* capability) const
{
    const InstrumentCatalogue& catalogue = InstrumentCatalogue::Instance();
    return std::any_of(begin(), end(), [&](const InstConfig& instrument) {
        const InstrumentType* type = catalogue.Find(instrument.type, instrument.model.toQString());
        return type != nullptr && type->Has(QString::fromLatin1(capability));
    });
}
