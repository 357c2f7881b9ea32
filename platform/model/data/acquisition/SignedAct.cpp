/*
 * Packs a signature into a CBOR request as a nested map and unpacks it again. Attach writes the
 * map under one key of the arguments; Take looks for that key, checks the form of each field, then
 * the signer, and fills its output only when both checks pass. The two functions must agree on the
 * key and the field names.
 */
#include "SignedAct.h"

#include <model/data/acquisition/AcqStatus.h>

namespace {

const QString kSignatureKey = QStringLiteral("signature");
// The SIGNOFF columns' widths: a longer text could not be stored with the act.
constexpr qsizetype kNameLength = 255;
constexpr qsizetype kCommentLength = 4000;

} // namespace

void SignedAct::Attach(QCborMap& args, const SysObjSignOff::Signature* signature)
{
    if (signature == nullptr)
        return;
    QCborMap map;
    map.insert(QStringLiteral("user"), signature->user);
    map.insert(QStringLiteral("objectType"), signature->objectType);
    map.insert(QStringLiteral("objectName"), signature->objectName);
    map.insert(QStringLiteral("category"), signature->category);
    map.insert(QStringLiteral("comment"), signature->comment);
    args.insert(kSignatureKey, map);
}

int SignedAct::Take(const QCborMap& args, const CString& user, std::optional<SysObjSignOff::Signature>& out)
{
    // Cleared first, so a refused request cannot leave an earlier signature in `out`.
    out.reset();
    if (!args.contains(kSignatureKey))
        return ACQ_OK;
    const QCborValue value = args.value(kSignatureKey);
    if (!value.isMap())
        return ACQ_BAD_ARGUMENT;
    const QCborMap map = value.toMap();
    const QCborValue signer = map.value(QStringLiteral("user"));
    const QCborValue type = map.value(QStringLiteral("objectType"));
    const QCborValue name = map.value(QStringLiteral("objectName"));
    const QCborValue category = map.value(QStringLiteral("category"));
    const QCborValue comment = map.value(QStringLiteral("comment"));
    // A missing field reads as an undefined value, which fails its type test, so an incomplete map
    // is refused like a mistyped one. A name of exactly 255 characters still passes.
    if (!signer.isString() || !type.isInteger() || !name.isString() || !category.isInteger() ||
        !comment.isString() || name.toString().size() > kNameLength ||
        comment.toString().size() > kCommentLength)
        return ACQ_BAD_ARGUMENT;
    // Only the connection's own user signs its acts.
    if (user.IsEmpty() || CString(signer.toString()).CompareNoCase(user) != 0)
        return ACQ_USER_REFUSED;
    SysObjSignOff::Signature signature;
    // The connection's spelling is stored: a message signed "ANNA" on Anna's connection gives
    // "Anna".
    signature.user = user.toQString();
    signature.objectType = int(type.toInteger());
    signature.objectName = name.toString();
    signature.category = int(category.toInteger());
    signature.comment = comment.toString();
    out = std::move(signature);
    return ACQ_OK;
}
