/*
 * Runs a QFileDialog as a plain widget inside a framework dialog. Its accepted and rejected
 * signals become posted IDOK and IDCANCEL commands, and the accepted files wait in m_pending until
 * OnOK hands them to Choose. Choose completes and checks the paths, fills m_chosen and ends the
 * dialog, whether it is reached from OnOK or called directly. The path getters read m_chosen, so
 * they have a result only after a choice has passed.
 */
#include "CFileDialog.h"

#include "AfxIds.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>
#include <resources/Resources.h>
#include <resources/framework_ids.h>
#include <utility>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

QString withoutPatternSuffix(QString description)
{
    // "PDF files (*.pdf)" already names its patterns; Qt would show them twice.
    const qsizetype open = description.lastIndexOf(u'(');
    // Only a group at the very end is cut: "PDF files (*.pdf)" gives "PDF files", while "Files
    // (old) kept" stays whole.
    if (open >= 0 && description.endsWith(u')')) {
        description.truncate(open);
    }
    return description.trimmed();
}

CString toCString(const QString& s)
{
    return CString(s);
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName,
                         DWORD dwFlags, const char* lpszFilter, CWnd* pParentWnd)
    : CDialog(0, pParentWnd), m_bOpenFileDialog(bOpenFileDialog != FALSE), m_strDefExt(lpszDefExt),
      m_strFileName(lpszFileName), m_strFilter(lpszFilter)
{
    m_ofn.Flags = dwFlags;
}

CFileDialog::~CFileDialog() = default;

std::vector<CString> CFileDialog::GetNameFilters() const
{
    std::vector<CString> filters;
    const QStringList parts = m_strFilter.toQString().split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) {
            break; // the "||" that ends the list
        }
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        filters.push_back(toCString(withoutPatternSuffix(parts[i]) + QStringLiteral(" (") + patterns + u')'));
    }
    return filters;
}

BOOL CFileDialog::CreateDialogWindow(CWnd* pOwner)
{
    if (!CDialog::CreateDialogWindow(pOwner)) {
        return FALSE;
    }
    SetWindowText(!m_ofn.lpstrTitle.IsEmpty()
                      ? m_ofn.lpstrTitle
                      : Resources::string(m_bOpenFileDialog ? AFX_IDS_OPENFILE : AFX_IDS_SAVEFILE));
    QWidget* w = GetClientWidget();
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pQtDialog = new QFileDialog(w);
    // A QDialog is a top-level window by default; Qt::Widget makes it an ordinary child that the
    // layout can hold.
    m_pQtDialog->setWindowFlags(Qt::Widget);
    m_pQtDialog->setOption(QFileDialog::DontUseNativeDialog);
    // The Qt option is the reverse of the flag: it switches the question off, so it is set when
    // OFN_OVERWRITEPROMPT is absent.
    m_pQtDialog->setOption(QFileDialog::DontConfirmOverwrite, (m_ofn.Flags & OFN_OVERWRITEPROMPT) == 0);
    m_pQtDialog->setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (m_bOpenFileDialog) {
        m_pQtDialog->setFileMode((m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0 ? QFileDialog::ExistingFiles
                                                                           : QFileDialog::ExistingFile);
    }
    QStringList filters;
    for (const CString& f : GetNameFilters()) {
        filters << f.toQString();
    }
    if (!filters.isEmpty()) {
        m_pQtDialog->setNameFilters(filters);
        // nFilterIndex counts from 1, so 2 selects filters[1]. An index out of range, 0 included,
        // falls back to the first filter.
        m_pQtDialog->selectNameFilter(
            filters.value(static_cast<qsizetype>(m_ofn.nFilterIndex) - 1, filters.front()));
    }
    m_pQtDialog->setDefaultSuffix(m_strDefExt.toQString());
    const QFileInfo proposed(m_strFileName.toQString());
    // An explicit initial folder wins over the folder of the proposed name; a relative proposed
    // name leaves Qt's own starting folder in place.
    if (!m_ofn.lpstrInitialDir.IsEmpty()) {
        m_pQtDialog->setDirectory(m_ofn.lpstrInitialDir.toQString());
    } else if (proposed.isAbsolute()) {
        m_pQtDialog->setDirectory(proposed.absolutePath());
    }
    if (!m_strFileName.IsEmpty()) {
        m_pQtDialog->selectFile(proposed.fileName());
    }
    const HWND h = m_hWnd;
    // The command is posted rather than sent, so the framework dialog ends only after Qt has
    // returned from its own accept code.
    QObject::connect(m_pQtDialog, &QFileDialog::accepted, m_pQtDialog, [this, h] {
        m_pending.clear();
        for (const QString& file : m_pQtDialog->selectedFiles()) {
            m_pending.push_back(toCString(file));
        }
        const qsizetype index = m_pQtDialog->nameFilters().indexOf(m_pQtDialog->selectedNameFilter());
        // The position in Qt's list is turned back into a 1-based index; a filter that is not in
        // the list leaves the old index standing.
        m_ofn.nFilterIndex = index >= 0 ? static_cast<DWORD>(index + 1) : m_ofn.nFilterIndex;
        ::PostMessage(h, WM_COMMAND, IDOK, 0);
    });
    QObject::connect(m_pQtDialog, &QFileDialog::rejected, m_pQtDialog,
                     [h] { ::PostMessage(h, WM_COMMAND, IDCANCEL, 0); });
    layout->addWidget(m_pQtDialog);
    w->resize(m_pQtDialog->sizeHint());
    CenterWindow();
    return TRUE;
}

BOOL CFileDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Whatever control the Qt dialog inside the popup would take the keyboard to, a person types the name.
    auto* name =
        m_pQtDialog != nullptr ? m_pQtDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (name == nullptr) {
        return TRUE;
    }
    // "fileNameEdit" is the object name of the name field in Qt's own dialog. FALSE tells the
    // framework that the focus has been placed; when the field is not found, TRUE leaves the
    // default focus to it.
    name->setFocus(Qt::OtherFocusReason);
    return FALSE;
}

BOOL CFileDialog::PreTranslateMessage(MSG*)
{
    return FALSE;
}

void CFileDialog::OnOK()
{
    // The list is emptied before Choose runs, so the same files are not offered twice. An IDOK
    // that arrives with nothing pending leaves the dialog open.
    if (!m_pending.empty()) {
        Choose(std::exchange(m_pending, {}));
    }
}

CString CFileDialog::Completed(const CString& path) const
{
    QFileInfo info(path.toQString());
    QString full = info.absoluteFilePath();
    const bool exists = info.exists();
    // With "txt" as default, saving "/docs/a" gives "/docs/a.txt", while "/docs/a.bak" is kept.
    // When opening, a file that exists under the bare name is taken as it is.
    if (!m_strDefExt.IsEmpty() && info.suffix().isEmpty() && (!m_bOpenFileDialog || !exists)) {
        full += u'.' + m_strDefExt.toQString();
    }
    return toCString(full);
}

BOOL CFileDialog::Choose(const std::vector<CString>& paths, DWORD nFilterIndex)
{
    if (paths.empty() || (paths.size() > 1 && (m_ofn.Flags & OFN_ALLOWMULTISELECT) == 0)) {
        return FALSE;
    }
    std::vector<CString> chosen;
    for (const CString& path : paths) {
        const CString full = Completed(path);
        const QFileInfo info(full.toQString());
        const bool mustExist = m_bOpenFileDialog || (m_ofn.Flags & OFN_FILEMUSTEXIST) != 0;
        // One refused path refuses the whole list, and m_chosen is replaced only after the loop,
        // so an earlier choice survives a failure. The folder must exist even for a file about to
        // be saved.
        if (info.isDir() || !info.dir().exists() || (mustExist && !info.exists())) {
            return FALSE;
        }
        chosen.push_back(full);
    }
    m_chosen = std::move(chosen);
    if (nFilterIndex != 0) {
        m_ofn.nFilterIndex = nFilterIndex;
    }
    EndDialog(IDOK);
    return TRUE;
}

CString CFileDialog::GetPathName() const
{
    return m_chosen.empty() ? CString() : m_chosen.front();
}

CString CFileDialog::GetFileName() const
{
    return toCString(QFileInfo(GetPathName().toQString()).fileName());
}

CString CFileDialog::GetFileExt() const
{
    return toCString(QFileInfo(GetPathName().toQString()).suffix());
}

// Only the last extension is removed: "a.tar.gz" gives "a.tar" here and "gz" from GetFileExt.
CString CFileDialog::GetFileTitle() const
{
    return toCString(QFileInfo(GetPathName().toQString()).completeBaseName());
}

CString CFileDialog::GetFolderPath() const
{
    return m_chosen.empty() ? CString() : toCString(QFileInfo(GetPathName().toQString()).absolutePath());
}

// A POSITION holds the index plus one, because null has to mean the end. For three files the walk
// goes 1, 2, 3 and then null.
POSITION CFileDialog::GetStartPosition() const
{
    return m_chosen.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    const auto index = reinterpret_cast<std::uintptr_t>(pos);
    if (index == 0 || index > m_chosen.size()) {
        pos = nullptr;
        return CString();
    }
    pos = index < m_chosen.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return m_chosen[index - 1];
}
