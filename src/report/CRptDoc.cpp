#include "CRptDoc.h"

IMPLEMENT_DYNCREATE(CRptDoc, MDocument)

CRptDoc::CRptDoc() = default;
CRptDoc::~CRptDoc() = default;
