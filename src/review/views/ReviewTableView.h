// A table of the review window's channel tabs: project objects dropped on it load as on the window's
// other views.
#pragma once

#include <memory>
#include <review/ReviewDropTarget.h>
#include <views/TableView.h>

class ReviewTableView : public TableView
{
    DECLARE_DYNAMIC(ReviewTableView)

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;

private:
    std::unique_ptr<ReviewDropTarget> m_dropTarget;
};
