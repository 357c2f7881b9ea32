/*
 * Turns the password check's status codes into a signature's answers, and compares a password's
 * age with the database's clock.
 */
#include <base/data/Password.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlStatus.h>
#include <base/data/User.h>

int User::CheckPassword(SqlConnection& shared, const CString& name, const Password& password)
{
    return CheckAnswer(VerifyPassword(shared, name, password));
}

int User::CheckAnswer(int verified)
{
    switch (verified) {
    case 0:
        return 1;
    // Who exists is not told to whoever types names.
    case LOGON_WRONG_PASSWORD:
    case LOGON_UNKNOWN_USER:
        return 0;
    case LOGON_USER_DISABLED:
        return 2;
    default:
        return verified;
    }
}

int User::HasExpired(SqlConnection& shared, const User& account, int days, bool& expired)
{
    // Set before the first return, so that an unknown age or a failed clock query leaves the
    // account expired.
    expired = true;
    if (!account.passwordChanged.isValid())
        return 0;
    QDateTime now;
    if (const int rc = shared.ServerDate(now); rc != 0)
        return rc;
    // The limit itself counts: with days 30, a password set exactly 30 days ago has expired.
    expired = account.passwordChanged.addDays(days) <= now;
    return 0;
}
