// Which stored results the user may open: a result is offered where the project offers the data it is
// made of, so that a project without PDA, mass-spectral or GPC work shows no such results in review.
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <model/data/Result.h>
#include <model/data/ResultGPCV.h>
#include <model/data/ResultMS.h>
#include <model/data/ResultPDA.h>

namespace {

constexpr int kMsResultType = 4;
constexpr int kGpcResultType = 2;
constexpr int kGpcvResultType = 6;
constexpr int kPdaOption = 1;
constexpr int kMsOption = 5;
constexpr int kGpcOption = 3;
constexpr int kViscometryOption = 4;

// A result of a class of its own is of that class's type, whatever type it was made with.
int typeOfClass(int classCode, int storedType)
{
    switch (classCode) {
    case ResultPDA::kClassCode:
        return Result::kPdaResultType;
    case ResultMS::kClassCode:
        return kMsResultType;
    case ResultGPC::kClassCode:
        return kGpcResultType;
    case ResultGPCV::kClassCode:
        return kGpcvResultType;
    default:
        return storedType;
    }
}

} // namespace

int Result::GetResultTypeAndIdMSresults(quint32 resultId, bool& isMs)
{
    isMs = false;
    SqlCursor cursor;
    if (cursor.Execute(QStringLiteral("SELECT RESULT_TYPE, RESULT_CLASS FROM RESULT WHERE ID = :id"),
                       {{"id", ModelDb::Id(resultId)}}) != 0 ||
        cursor.Fetch() != 0)
        return -1;
    const int type = typeOfClass(int(cursor.Int(1)), int(cursor.Int(0)));
    SqlCursor members;
    if (members.Execute(
            QStringLiteral("SELECT ID FROM RESULT WHERE MAIN_RESULT_ID = :id AND RESULT_CLASS = :ms"),
            {{"id", ModelDb::Id(resultId)}, {"ms", ResultMS::kClassCode}}) == 0)
        isMs = members.Fetch() == 0;
    return type;
}

bool Result::IsResultAllowed(int resultType, bool isMs)
{
    int option = 0;
    if (isMs || resultType == kMsResultType)
        option = kMsOption;
    else if (resultType == kPdaResultType)
        option = kPdaOption;
    else if (resultType == kGpcResultType)
        option = kGpcOption;
    else if (resultType == kGpcvResultType)
        option = kViscometryOption;
    if (option == 0)
        return true;
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->HasOption(option);
}
