/*
 * Builds the list of displayable calibration fields once and hands every caller a reference to the
 * same object.
 */
#include <model/data/Calib.h>
#include <model/data/ModelFields.h>

const FieldDefs& Calib::GetFieldDefs()
{
    using ModelFields::Field;
    // The lambda runs when the static is first initialized; later calls skip it.
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(31447, &Calib::id, "CALIB", "ID", ""));
        d.Append(Field(31440, &Calib::procMethName, "CALIB", "PROCMETH_NAME", "", 30));
        d.Append(Field(31441, &Calib::systemName, "CALIB", "SYSTEM_NAME", "", 30));
        d.Append(Field(31442, &Calib::channel, "CALIB", "CHANNEL", "", 30));
        d.Append(Field(31443, &Calib::createdBy, "CALIB", "CREATED_BY", "", 30));
        d.Append(Field(31444, &Calib::comments, "CALIB", "COMMENTS", "", 200));
        return d;
    }();
    return defs;
}
