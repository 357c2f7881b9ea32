/*
 * Holds the two compared method ids, which are the null id until SetMethodIds is called.
 */
#include "CompareMethodsDoc.h"

#include <base/data/Ids.h>

IMPLEMENT_DYNCREATE(CompareMethodsDoc, CDocument)

CompareMethodsDoc::CompareMethodsDoc() : m_first(GetNULL_IDENT()), m_second(GetNULL_IDENT()) {}

void CompareMethodsDoc::SetMethodIds(quint32 first, quint32 second)
{
    m_first = first;
    m_second = second;
}
