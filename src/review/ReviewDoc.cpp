#include "ReviewDoc.h"

#include <app/TolvaneApp.h>
#include <framework/ui/windows/CView.h>
#include <model/data/Method.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>

IMPLEMENT_DYNCREATE(ReviewDoc, MDocument)

ReviewDoc::ReviewDoc() = default;
ReviewDoc::~ReviewDoc() = default;

void ReviewDoc::OnLogOn()
{
    MDocument::OnLogOn();
    if (TolvaneApp* app = TolvaneApp::GetApp()) {
        app->m_reviewLoggedOn = true;
        app->PruneMenusForOptions();
    }
}

int ReviewDoc::PromptSaveChanges(bool)
{
    // Nothing loaded for review can be changed yet, so there is nothing to ask about.
    return 1;
}

CView* ReviewDoc::FindViewOfClass(const CRuntimeClass* viewClass) const
{
    const CRuntimeClass* second = CRuntimeClass::FromName("CChromView2");
    const bool skipSecond =
        second != nullptr && viewClass != nullptr && CString(viewClass->m_lpszClassName) == "CChromView";
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* view = GetNextView(pos);
        if (!view->IsKindOf(viewClass)) {
            continue;
        }
        if (skipSecond && view->IsKindOf(second)) {
            continue;
        }
        return view;
    }
    return nullptr;
}

bool ReviewDoc::IsUntitledMethodName(const CString& name)
{
    const CString untitled = Resources::string(AFX_IDS_UNTITLED);
    return !untitled.IsEmpty() && name.Left(untitled.GetLength()) == untitled;
}

std::vector<Method*> ReviewDoc::MethodsForEdit() const
{
    std::vector<Method*> methods;
    if (currentMethodSet) {
        methods.push_back(currentMethodSet.get());
    }
    for (const auto& method : processingMethods) {
        methods.push_back(method.get());
    }
    return methods;
}
