/*
 * Gives a file dialog a title from the string resources and cuts the extension from a path.
 */
#include <QFileInfo>
#include <dialogs/MFileDialog.h>
#include <resources/Resources.h>

IMPLEMENT_DYNAMIC(MFileDialog, CFileDialog)

MFileDialog::MFileDialog(UINT titleId, BOOL openFileDialog, const char* defaultExtension,
                         const char* fileName, DWORD flags, const char* filter, CWnd* parent)
    : CFileDialog(openFileDialog, defaultExtension, fileName, flags, filter, parent)
{
    if (titleId != 0)
        m_ofn.lpstrTitle = Resources::string(kw::res::StringId(titleId));
}

CString GetExtPortionOnlyOfFile(const CString& path)
{
    // The folders are dropped first, so a dot in a folder name does not count: "v1.2/run" gives ""
    // and "run.tar.gz" gives ".gz".
    const QString name = QFileInfo(path.toQString()).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? CString() : CString(name.mid(dot));
}
