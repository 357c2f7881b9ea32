#include "MSpecRevTabWnd.h"

IMPLEMENT_DYNCREATE(MSpecRevTabWnd, MTabWnd)

MSpecRevTabWnd::MSpecRevTabWnd() = default;
MSpecRevTabWnd::~MSpecRevTabWnd() = default;

void MSpecRevTabWnd::PostNcDestroy()
{
    delete this;
}
