/*
 * Supplies the run-time class data that lets StatusHint travel as a CObject.
 */
#include "RunSamplesHints.h"

namespace runhint {

IMPLEMENT_DYNAMIC(StatusHint, CObject)

} // namespace runhint
