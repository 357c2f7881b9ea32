/*
 * Answers which sign-offs belong to an object or report method, and the reverse, straight from the
 * SIGNOFF table. The public functions for results and validation results differ only in the object
 * type they pass to two shared helpers. Nothing is cached, so each call queries the table again.
 */
#include <model/data/SignOff.h>

namespace {

// The type must be matched along with the id: result 12 and validation result 12 differ in nothing
// else.
int signOffsOfObject(int objectType, quint32 objectId, Ids& out)
{
    return ModelDb::SelectIds(QStringLiteral("SELECT ID FROM SIGNOFF WHERE OBJTYPE = :type AND OBJID = :id "
                                             "ORDER BY ID"),
                              {{"type", objectType}, {"id", ModelDb::Id(objectId)}}, out);
}

// A sign-off of the other object type matches no row, so asking for the results of one that signs
// a validation result selects nothing.
int objectsOfSignOff(int objectType, quint32 signOffId, Ids& out)
{
    return ModelDb::SelectIds(QStringLiteral("SELECT OBJID FROM SIGNOFF WHERE OBJTYPE = :type AND ID = :id "
                                             "AND OBJID IS NOT NULL"),
                              {{"type", objectType}, {"id", ModelDb::Id(signOffId)}}, out);
}

} // namespace

int SignOff::GetResultOfSignOffs(quint32 resultId, Ids& out)
{
    return signOffsOfObject(kResultObject, resultId, out);
}

int SignOff::GetValResOfSignOffs(quint32 validationResultId, Ids& out)
{
    return signOffsOfObject(kValidationResultObject, validationResultId, out);
}

int SignOff::GetResIds(quint32 signOffId, Ids& out)
{
    return objectsOfSignOff(kResultObject, signOffId, out);
}

int SignOff::GetValResIds(quint32 signOffId, Ids& out)
{
    return objectsOfSignOff(kValidationResultObject, signOffId, out);
}

void SignOff::GetReportMthId(quint32 signOffId, quint32& method)
{
    ModelDb::SelectId(QStringLiteral("SELECT REPORTMETH_ID FROM SIGNOFF WHERE ID = :id"),
                      {{"id", ModelDb::Id(signOffId)}}, method);
}

int SignOff::GetReportMthOfSignOffs(quint32 methodId, Ids& out)
{
    return ModelDb::SelectIds(QStringLiteral("SELECT ID FROM SIGNOFF WHERE REPORTMETH_ID = :id ORDER BY ID"),
                              {{"id", ModelDb::Id(methodId)}}, out);
}
