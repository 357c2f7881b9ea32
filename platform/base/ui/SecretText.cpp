/*
 * Fills a Password from an edit control, keeping the result of Set aside so that the clean-up runs
 * on both outcomes.
 */
#include <base/data/Password.h>
#include <base/ui/SecretText.h>
#include <framework/ui/windows/CWnd.h>

bool TakePasswordFromEdit(CWnd* edit, Password& out)
{
    out.Clear();
    // No control counts as an empty password, not as a failure.
    if (edit == nullptr)
        return true;
    CString text;
    edit->GetWindowText(text);
    const bool ok = out.Set(text.str());
    // Volatile writes so the wipe is not optimised away.
    volatile char* bytes = text.str().data();
    for (size_t i = 0; i < text.str().size(); ++i)
        bytes[i] = 0;
    text.Empty();
    edit->SetWindowText("");
    return ok;
}
