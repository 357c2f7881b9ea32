#include "ObjectView.h"

IMPLEMENT_DYNCREATE(ObjectView, CView)

ObjectView::ObjectView() = default;
ObjectView::~ObjectView() = default;

void ObjectView::OnDraw(CDC*) {}
