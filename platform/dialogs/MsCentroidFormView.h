// The mass-centroid form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class MsCentroidFormView : public CView
{
    DECLARE_DYNCREATE(MsCentroidFormView)
public:
    MsCentroidFormView();
    ~MsCentroidFormView() override;

    void OnDraw(CDC* pDC) override;
};
