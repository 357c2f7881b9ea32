// Where the review window's channel tabs come from: a pane of the window's splitters.
#include "ChannelTabWnd.h"

#include <framework/ui/windows/CSplitterWnd.h>

BOOL CreateChannelTabs(CSplitterWnd& splitter, int row, int col, SIZE size, CCreateContext* context)
{
    return splitter.CreateView(row, col, RUNTIME_CLASS(ChannelTabWnd), size, context);
}
