// The review navigator: the bar with the tree of the items loaded for review. The shell only asks whether
// it holds any node.
#pragma once

#include <base/ui/MDialogBar.h>

class TreeDBar : public MDialogBar
{
    DECLARE_DYNAMIC(TreeDBar)
public:
    TreeDBar();
    ~TreeDBar() override;

    int GetNodeCount() const { return m_nodeCount; }
    void SetNodeCount(int count) { m_nodeCount = count; }
    // Empties the tree.
    void Clear() { m_nodeCount = 0; }

private:
    int m_nodeCount = 0;
};
