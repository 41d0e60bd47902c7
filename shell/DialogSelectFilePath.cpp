#include "shell/DialogSelectFilePath.h"

#include "core/CommonUtility.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "shell/FileNameRule.h"
#include "shell/TalliskerApp.h"
#include "shell/resource/ResourceIds.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// The longest path the program writes is one character shorter.
constexpr qsizetype kMaxPath = 260;

}  // namespace

CDialogSelectFilePath::CDialogSelectFilePath(const QString& defaultExt, const QString& proposedName,
                                             const QString& title, const QString& filter, int proposedNameMode,
                                             QWidget* pParent)
    : CFileDialog(pParent), m_nProposedNameMode(proposedNameMode)
{
    m_strDefaultExt = defaultExt;
    m_strCompleteProposedName = proposedName + QLatin1Char('.') + defaultExt;
    m_strFileName = proposedName.left(kMaxPath);
    m_strFilter = filter;
    m_strFilter.replace(QLatin1Char('|'), QChar(0));
    if (CTalliskerApp* pApp = GetTalliskerApp())
        m_pReplaceDeviceInfo = &pApp->m_arrReplaceDeviceInfo;

    // The program must see every choice before the dialog takes it.
    setOption(QFileDialog::DontUseNativeDialog, true);
    // The dialog's own question would look at the name field as typed: a
    // name with a dot ("..._1.8") there lacks the extension it is written
    // with, and the dialog does not complete the field while it has the
    // focus. OnChoice asks about the path that is written instead.
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setWindowTitle(title);
    setDefaultSuffix(defaultExt);
    setNameFilters(MakeNameFilters(filter));
    selectFile(m_strFileName);
    connect(this, &QFileDialog::currentChanged, this, [this] { OnFileNameChange(); });
}

void CDialogSelectFilePath::CloseCompletionsWithDialog(QFileDialog& dialog)
{
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&dialog] {
        // Qt's own name of the dialog's name field.
        const auto* pName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (QCompleter* pCompleter = pName ? pName->completer() : nullptr) {
            if (QAbstractItemView* pList = pCompleter->popup())
                pList->hide();
        }
    });
}

QStringList CDialogSelectFilePath::MakeNameFilters(const QString& filter)
{
    // Patterns are written with ";" (and "; ") between them; the dialog
    // reads them from the text's last parentheses, separated by spaces.
    auto split = [](QString patterns) {
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        return patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QStringList patterns = split(parts[i + 1]);
        if (description.isEmpty() && patterns.isEmpty())
            break;
        // A description that names its own patterns shows them once, in the
        // form the dialog filters by.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && description.endsWith(QLatin1Char(')'))
            && split(description.mid(open + 1, description.size() - open - 2)) == patterns)
            description = description.left(open).trimmed();
        filters.append(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return filters;
}

void CDialogSelectFilePath::SetFolder(const QString& folder)
{
    // Changing the folder clears the list's current file, which must not
    // count as the user's click.
    m_bResetting = true;
    setDirectory(folder);
    selectFile(m_strFileName);
    m_bResetting = false;
}

int CDialogSelectFilePath::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CDialogSelectFilePath::OnFileNameChange()
{
    if (m_nProposedNameMode != 1 || m_bResetting)
        return;
    // Clicking another file does not take its name: the proposal comes back.
    m_bResetting = true;
    if (auto* pEdit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        pEdit->setText(m_strCompleteProposedName);
    m_bResetting = false;
}

int CDialogSelectFilePath::OnFileNameOK(const QString& folder, const QString& fileName)
{
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += fileName;
    qsizetype length = path.size();
    // Ten or more replacement parts make the numbered names one character longer.
    if (m_pReplaceDeviceInfo && m_pReplaceDeviceInfo->size() >= 10)
        ++length;
    if (length >= kMaxPath) {
        ShowMessage({}, IDS_PATH_TOO_LONG, MB_ICONINFORMATION);
        return 1;
    }
    if (RefuseUnsafeNameChars(path))
        return 1;
    if (m_nProposedNameMode == 1 && !CCommonUtility::IsSameBaseFileName(fileName, m_strCompleteProposedName)) {
        TellProposedNameForm(m_strCompleteProposedName, fileName);
        return 1;
    }
    return 0;
}

QString CDialogSelectFilePath::WithDefaultExtension(const QString& fileName) const
{
    // The dialog adds the suffix only to a name without any dot, and names
    // proposed from a device's version ("..._1.8") have one.
    if (m_strDefaultExt.isEmpty() || fileName.endsWith(QLatin1Char('.') + m_strDefaultExt, Qt::CaseInsensitive))
        return fileName;
    return fileName + QLatin1Char('.') + m_strDefaultExt;
}

int CDialogSelectFilePath::ConfirmReplace(const QString& path)
{
    const QFileInfo target(path);
    // A dangling link counts too: writing would create the file it names.
    if (!target.exists() && !target.isSymLink())
        return 1;
    return ShowQuestion({target.fileName()}, IDS_REPLACE_EXISTING, MB_YESNO | MB_ICONWARNING) == IDYES ? 1 : 0;
}

int CDialogSelectFilePath::OnChoice(const QString& chosen)
{
    const QFileInfo info(chosen);
    const QString fileName = WithDefaultExtension(info.fileName());
    if (OnFileNameOK(info.absolutePath(), fileName) != 0)
        return 1;
    const QString path = QFileInfo(QDir(info.absolutePath()), fileName).absoluteFilePath();
    if (!ConfirmReplace(path))
        return 1;
    m_strFileName = fileName;
    m_strPathName = path;
    return 0;
}

void CDialogSelectFilePath::accept()
{
    if (ClosesOnChoice(selectedFiles().value(0), [this](const QString& chosen) { return OnChoice(chosen) == 0; }))
        QFileDialog::accept();
}
