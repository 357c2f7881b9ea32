// Mailing the report: each chosen format becomes one attachment of its own mail, handed to the desktop's
// mail program.
#include "CRptDoc.h"

#include "CChooseFmtDlg.h"
#include <QDir>
#include <QTemporaryDir>
#include <base/data/Environment.h>
#include <base/data/MailHandOff.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/Resources.h>
#include <resources/report_ids.h>

namespace {

// The folders of the attachments last handed over. The mail program reads the files after the hand-off
// has returned (when the person sends), so they stay until the next Send Mail or the end of the program.
std::vector<std::unique_ptr<QTemporaryDir>>& handedOver()
{
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    return folders;
}

struct Attachment
{
    int chosen;
    int format;
    const char* word;      // in the list of files that could not be written
    const char* extension; // of the attachment's name
};

} // namespace

void CRptDoc::SendMail()
{
    if (!ConfirmOutput())
        return;
    CWaitCursor wait;
    if (!IsMailInstalled()) {
        AfxMessageBox(IDS_REPORT_MAIL_NOT_INSTALLED, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!GenerateForOutput())
        return;
    CChooseFmtDlg choose(mailPdf, mailEmf, mailAscii);
    if (choose.DoModal() != IDOK || (!choose.m_pdf && !choose.m_emf && !choose.m_ascii))
        return;
    mailPdf = choose.m_pdf;
    mailEmf = choose.m_emf;
    mailAscii = choose.m_ascii;
    const QDir temp = QDir::temp();
    if (!temp.exists()) {
        AfxMessageBoxFormat(IDS_REPORT_MAIL_NO_TEMP, MB_OK | MB_ICONEXCLAMATION, 0, CString(temp.path()));
        return;
    }
    handedOver().clear();

    CString name;
    GetDefaultFileName(name);
    const Attachment attachments[] = {{mailPdf, RgRepGen::kPdf, "PDF ", ".pdf"},
                                      {mailEmf, RgRepGen::kEmf, "EMF ", ".emf"},
                                      {mailAscii, RgRepGen::kText, "ASCII ", ".txt"}};
    std::vector<std::pair<std::unique_ptr<QTemporaryDir>, QString>> written;
    CString failed;
    for (const Attachment& attachment : attachments) {
        if (!attachment.chosen)
            continue;
        // Its own folder (readable by this user only) lets the file carry the report's name.
        auto folder = std::make_unique<QTemporaryDir>(temp.filePath(QStringLiteral("vekXXXXXX")));
        const QString path = folder->filePath(name.toQString() + QLatin1String(attachment.extension));
        if (folder->isValid() && WriteFile(CString(path), attachment.format))
            written.emplace_back(std::move(folder), path);
        else
            failed += attachment.word;
    }
    if (!failed.IsEmpty())
        AfxMessageBoxFormat(IDS_REPORT_MAIL_WRITE_FAILED, MB_OK | MB_ICONEXCLAMATION, 0,
                            Environment::GetProductName(), failed);
    for (auto& [folder, path] : written) {
        MailMessage message;
        message.subject = Resources::string(IDS_REPORT_MAIL_SUBJECT).toQString();
        message.attachments = {path};
        if (HandOffMail(message) != 0)
            AfxMessageBox(IDS_REPORT_MAIL_FAILED, MB_OK | MB_ICONEXCLAMATION);
        handedOver().push_back(std::move(folder));
    }
}
