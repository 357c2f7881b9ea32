#include "CChromView.h"

#include <framework/ui/windows/AfxIds.h>

IMPLEMENT_DYNCREATE(CChromView, CView)

BEGIN_MESSAGE_MAP(CChromView, CView)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CChromView::CChromView() = default;
CChromView::~CChromView() = default;

void CChromView::OnDraw(CDC*) {}
