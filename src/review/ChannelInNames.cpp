/*
 * Joins four resource strings into one question and shows it in a Yes/No message box; only an
 * answer of Yes gives true.
 */
#include "ChannelInNames.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/Resources.h>
#include <resources/reviewcal_ids.h>

bool AskChannelInNames()
{
    const CString question =
        Resources::string(IDS_FILL_COMPONENTS_CHANNEL_1) + Resources::string(IDS_FILL_COMPONENTS_CHANNEL_2) +
        Resources::string(IDS_FILL_COMPONENTS_CHANNEL_3) + Resources::string(IDS_FILL_COMPONENTS_CHANNEL_4);
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}
