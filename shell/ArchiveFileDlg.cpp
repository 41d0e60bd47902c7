/*
 * Gathers profile and attachment files from a chooser or a drop, checks them and writes them into
 * one archive through two modal dialogs, the second opened by the first. The collecting dialog
 * keeps two lists of full paths and, beside the attachment list, a tree of the tool files; the
 * list and the tree must change together, since the tree decides where a tool file lands. Its
 * create button runs the selection check, builds the confirming dialog, which opens the files and
 * notes their stamps, runs the size check with those stamps, and then shows that dialog. The
 * writing itself is left to CArchiveBuild, which gets the tree and the stamps copied in. A written
 * archive closes both dialogs, while a refusal or a cancel leaves the collected lists as they
 * were.
 */
#include "shell/ArchiveFileDlg.h"

#include "core/CommonUtility.h"
#include "core/EventGuard.h"
#include "model/DeviceModelKind.h"
#include "platform/FileDialog.h"
#include "platform/Message.h"
#include "platform/MessageFormat.h"
#include "platform/PlainFile.h"
#include "platform/StringTable.h"
#include "shell/DialogSelectFilePath.h"
#include "shell/FileNameRule.h"
#include "shell/MainFrame.h"
#include "shell/OutputWnd.h"
#include "shell/TalliskerApp.h"
#include "shell/resource/ResourceIds.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>


namespace {

// Compares the extension of the file name alone, so a dot in a folder name plays no part.
// Candidates are written without the dot and case is ignored: "logo.PNG" matches "png".
bool HasExtension(const QString& path, std::initializer_list<const char*> extensions)
{
    const QString extension = GetExtensionOf(QFileInfo(path).fileName());
    for (const char* candidate : extensions) {
        if (extension.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QListWidget* MakeList(int id, QWidget* pParent)
{
    auto* pList = new QListWidget(pParent);
    pList->setObjectName(QString::number(id));
    pList->setSelectionMode(QAbstractItemView::SingleSelection);
    pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return pList;
}

QPushButton* MakeButton(int id, QWidget* pParent)
{
    auto* pButton = new QPushButton(LoadResourceString(unsigned(id)), pParent);
    pButton->setObjectName(QString::number(id));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one of them. Only a button made the default explicitly shall answer Enter.
    pButton->setAutoDefault(false);
    return pButton;
}

// The item text is the full path and the only place it is kept, so changing what the lists display
// would change what is checked and archived.
QStringList ListEntries(const QListWidget* pList)
{
    QStringList entries;
    for (int i = 0; i < pList->count(); ++i)
        entries.append(pList->item(i)->text());
    return entries;
}

// Every file below a folder, sub-folders entered where they are met.
void CollectFolderFiles(const QString& folder, QStringList& files)
{
    // QDir leaves out hidden and system entries unless they are asked for. Sorting by name gives
    // the same order for the same folder each time.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // A link to a folder is not followed: it could lead back up.
        if (entry.isDir() && !entry.isSymLink())
            CollectFolderFiles(entry.filePath(), files);
        else if (!entry.isDir())
            files.append(entry.filePath());
    }
}

// Dropped paths with every folder replaced by the files below it.
QStringList DroppedFiles(const QStringList& paths)
{
    // Only links met below a dropped folder are skipped. A dropped path that is itself a link to a
    // folder counts as a folder here and is searched.
    QStringList files;
    for (const QString& path : paths) {
        if (QFileInfo(path).isDir())
            CollectFolderFiles(path, files);
        else
            files.append(path);
    }
    return files;
}

// The save dialog of Browse. The program asks the overwrite question itself,
// about the path with the archive extension: the dialog's own question
// would look at the name field as typed, which lacks the extension when the
// name holds a dot.
class CArchivePathDialog : public CFileDialog
{
public:
    CArchivePathDialog(QWidget* pParent, const QString& title) : CFileDialog(pParent, title)
    {
        // The Qt dialog is used in place of the platform's so that accept() below decides whether
        // it closes, and a refused name leaves it open for another try.
        setOption(QFileDialog::DontUseNativeDialog, true);
        setOption(QFileDialog::DontConfirmOverwrite, true);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
    }

    QString m_strPath;  // the archive path chosen, with its extension

protected:
    void accept() override
    {
        // The extension is completed first, so that both the character check and the overwrite
        // question see the path that will really be written. m_strPath is set only after both have
        // passed; it stays empty otherwise, which OnBrowse takes as no choice.
        const auto take = [this](const QString& chosen) {
            const QString path = CDialogSelectArchiveFile::CompleteArchivePath(chosen);
            if (RefuseUnsafeNameChars(path) || !CDialogSelectFilePath::ConfirmReplace(path))
                return false;
            m_strPath = path;
            return true;
        };
        // With nothing selected, value(0) yields an empty string where an index would be out of
        // range.
        if (CDialogSelectFilePath::ClosesOnChoice(selectedFiles().value(0), take))
            QFileDialog::accept();
    }
};

}  // namespace

// ---- the collecting dialog ----------------------------------------------------

CDialogCreateArchiveFile::CDialogCreateArchiveFile(CCommonUtility& utility, COutputWnd* pOutput, QWidget* pParent)
    : QDialog(pParent)
    , m_utility(utility)
    , m_pOutput(pOutput)
{
    setObjectName(QStringLiteral("2201"));
    setWindowTitle(LoadResourceString(IDS_ARCHIVE_TITLE));
    const int kind = Kind();

    auto* pHint = new QLabel(LoadResourceString(IDS_ARCHIVE_HINT), this);
    pHint->setWordWrap(true);
    auto* pProfileCaption = new QLabel(LoadResourceString(IDS_PROFILE_LIST), this);
    m_pProfileList = MakeList(IDC_ARCHIVE_PROFILE_LIST, this);
    auto* pAddProfiles = MakeButton(IDC_ARCHIVE_ADD_PROFILES, this);

    m_pAttachmentCaption = new QLabel(this);
    m_pAttachmentCaption->setText(LoadResourceString(IsToolFileKind(kind)  ? IDS_ATTACHMENTS_WITH_TOOLS
                                                     : IsTsnKind(kind) ? IDS_ATTACHMENTS_WITH_CSV
                                                                       : IDS_ATTACHMENTS));
    m_pAttachmentList = MakeList(IDC_ARCHIVE_ATTACHMENT_LIST, this);
    auto* pAddAttachments = MakeButton(IDC_ARCHIVE_ADD_ATTACHMENTS, this);
    m_pToolNote = new QLabel(IsToolFileKind(kind) ? LoadResourceString(IDS_TOOL_NOTE) : QString(), this);
    m_pToolNote->setWordWrap(true);
    // The note is empty for kinds without tool files; hiding the label keeps its row from taking
    // up space.
    m_pToolNote->setVisible(!m_pToolNote->text().isEmpty());

    m_pCreateButton = MakeButton(IDC_ARCHIVE_CREATE, this);
    auto* pCancel = MakeButton(IDC_ARCHIVE_CANCEL, this);

    auto* pGrid = new QGridLayout;
    pGrid->addWidget(pProfileCaption, 0, 0);
    pGrid->addWidget(m_pProfileList, 1, 0);
    pGrid->addWidget(pAddProfiles, 1, 1, Qt::AlignTop);
    pGrid->addWidget(m_pAttachmentCaption, 2, 0);
    pGrid->addWidget(m_pAttachmentList, 3, 0);
    pGrid->addWidget(pAddAttachments, 3, 1, Qt::AlignTop);
    pGrid->addWidget(m_pToolNote, 4, 0, 1, 2);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(m_pCreateButton);
    pButtons->addWidget(pCancel);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pHint);
    pLayout->addSpacing(6);
    pLayout->addLayout(pGrid);
    pLayout->addLayout(pButtons);
    resize(640, 460);

    connect(pAddProfiles, &QPushButton::clicked, this, &CDialogCreateArchiveFile::OnAddProfileFiles);
    connect(pAddAttachments, &QPushButton::clicked, this, &CDialogCreateArchiveFile::OnAddAttachmentFiles);
    // The build reaches the format plug-in, which may be gone or may fail.
    connect(m_pCreateButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { OnCreateArchive(); }); });
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The Delete key and the loss of focus reach the lists, not the dialog; eventFilter() picks
    // them up from there.
    for (QListWidget* pList : {m_pProfileList, m_pAttachmentList})
        pList->installEventFilter(this);

    // The dialog takes the drops, not the lists, so the drop position comes in dialog coordinates
    // and DropTargetAt() finds the list it belongs to.
    setAcceptDrops(true);
    UpdateCreateButton();
}

int CDialogCreateArchiveFile::Kind() const
{
    return m_utility.GetDeviceModelKind();
}

// A kvdp file is a profile whatever the current extension is, while an rxm file counts only when
// the current extension is rxm too. With "kvdp" as the current extension, "a.rxm" gives 0.
int CDialogCreateArchiveFile::IsProfileFile(const QString& path, const QString& currentProfileExt)
{
    if (HasExtension(path, {"kvdp"}))
        return 1;
    return currentProfileExt.compare(QLatin1String("rxm"), Qt::CaseInsensitive) == 0 && HasExtension(path, {"rxm"});
}

// Images are accepted for every kind. Beyond them the tool kinds take dll, exe and txt, and the
// TSN kinds take csv; the tool kinds are asked first and return at once, so "a.csv" is refused
// there.
int CDialogCreateArchiveFile::IsAttachmentFile(const QString& path, int kind)
{
    if (HasExtension(path, {"png", "bmp", "jpg", "gif", "ico"}))
        return 1;
    if (IsToolFileKind(kind))
        return IsToolFile(path);
    return IsTsnKind(kind) && HasExtension(path, {"csv"});
}

// Goes by the extension alone and does not look at the device-model kind; callers that care about
// the kind combine it with IsAttachmentFile().
int CDialogCreateArchiveFile::IsToolFile(const QString& path)
{
    return HasExtension(path, {"dll", "exe", "txt"});
}

// Searches depth first for the exact path and removes the first node that has it, with all its
// children. Folders left empty are removed on the way back up: with Tools > /a > /b > x.dll,
// taking out x.dll empties /b, whose removal empties /a, which goes as well. The root itself
// stays. Returns 0 when no node has the path.
int CDialogCreateArchiveFile::RemoveToolPath(CToolPathData& root, const QString& path)
{
    for (qsizetype i = 0; i < root.arrChildren.size(); ++i) {
        CToolPathData& child = root.arrChildren[i];
        if (child.strPath == path) {
            // Removing shifts the later children and ends the life of what the reference child
            // points to, so the loop must not go on after it.
            root.arrChildren.removeAt(i);
            return 1;
        }
        if (RemoveToolPath(child, path)) {
            // Only folders are pruned; a file node has no children either and must not be taken
            // for an empty folder.
            if (child.dwKind == 2 && child.arrChildren.isEmpty())
                root.arrChildren.removeAt(i);
            return 1;
        }
    }
    return 0;
}

QStringList CDialogCreateArchiveFile::ChooseFiles(const QString& filter)
{
    CFileDialog dialog(this, LoadResourceString(IDS_ARCHIVE_TITLE));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(CDialogSelectFilePath::MakeNameFilters(filter));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

// Returns 1 to go on without the listed files and 0 to give up the whole addition. With nothing
// listed no question is asked. The separator precedes each path, the first included, so the format
// text needs none before its insert.
int CDialogCreateArchiveFile::ConfirmListedFiles(const QStringList& listed)
{
    if (listed.isEmpty())
        return 1;
    QString insert;
    for (const QString& path : listed)
        insert += LoadResourceString(IDS_LIST_SEPARATOR) + path;
    const QString text = FormatPrintf(LoadResourceString(IDS_LISTED_ALREADY), {insert});
    return ShowMessageText(text, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
}

QStringList CDialogCreateArchiveFile::ProfileFiles() const
{
    return ListEntries(m_pProfileList);
}

QStringList CDialogCreateArchiveFile::AttachmentFiles() const
{
    return ListEntries(m_pAttachmentList);
}

// At least one profile is needed, as attachments alone make no archive. Whatever changes the
// profile list has to call this afterwards.
void CDialogCreateArchiveFile::UpdateCreateButton()
{
    m_pCreateButton->setEnabled(m_pProfileList->count() > 0);
}

void CDialogCreateArchiveFile::OnAddProfileFiles()
{
    const QString prefix = LoadResourceString(IDS_PATTERN_PREFIX);
    const QString extension = m_utility.m_strProfileExt;
    // Offers the same extensions that IsProfileFile() accepts from a drop: when the current
    // extension is rxm, kvdp files can be chosen as well.
    const QString pattern = extension.compare(QLatin1String("rxm"), Qt::CaseInsensitive) == 0
                              ? prefix + QStringLiteral("kvdp;") + prefix + QStringLiteral("rxm")
                              : prefix + extension;
    AddProfileFiles(ChooseFiles(FormatPrintf(LoadResourceString(IDS_PROFILE_FILTER), {pattern, pattern})));
}

// A cancelled chooser hands over an empty list, which adds nothing, so the caller need not test
// for it.
void CDialogCreateArchiveFile::AddProfileFiles(const QStringList& paths)
{
    m_pProfileList->addItems(paths);
    UpdateCreateButton();
    SetListBoxHorizontalExtent(m_pProfileList);
}

void CDialogCreateArchiveFile::OnAddAttachmentFiles()
{
    const int kind = Kind();
    const unsigned filter = IsToolFileKind(kind) ? IDS_TOOL_FILTER : IsTsnKind(kind) ? IDS_CSV_FILTER : IDS_IMAGE_FILTER;
    const QStringList paths = ChooseFiles(LoadResourceString(filter));
    if (!paths.isEmpty())
        AddAttachmentFiles(paths);
}

// Adds the paths not yet listed and returns 1, or returns 0 when the user cancels the question
// about the listed ones. The comparison goes against the list as it stood before the call.
int CDialogCreateArchiveFile::AddAttachmentFiles(const QStringList& paths)
{
    const QStringList entries = AttachmentFiles();
    QStringList listed;
    for (const QString& path : paths) {
        if (CArchiveBuild::IsAlreadyListed(entries, path))
            listed.append(path);
    }
    // Asked before anything is added, so that Cancel leaves both the list and the tree untouched.
    if (!ConfirmListedFiles(listed))
        return 0;
    for (const QString& path : paths) {
        if (listed.contains(path))
            continue;
        m_pAttachmentList->addItem(path);
        // A tool file added singly sits directly below Tools: "/t/x.dll" becomes the child
        // "/x.dll". Without a node it would have no place in the archive, and staging would fail
        // on it.
        if (IsToolFile(path))
            m_toolRoot.arrChildren.append({u'/' + QFileInfo(path).fileName(), path, 1, {}});
    }
    SetListBoxHorizontalExtent(m_pAttachmentList);
    return 1;
}

// Returns the list under a point in dialog coordinates, or null when it lies on neither. The
// strict containment leaves out the outermost pixels: for a list 200 wide at x 10, positions 11 to
// 208 count, while 10 and 209 do not.
QListWidget* CDialogCreateArchiveFile::DropTargetAt(const QPoint& pos) const
{
    for (QListWidget* pList : {m_pProfileList, m_pAttachmentList}) {
        const QRect place(pList->mapTo(this, QPoint(0, 0)), pList->size());
        if (place.contains(pos, true))
            return pList;
    }
    return nullptr;
}

// Puts the tool files below a folder into the tree, keeping its sub-folders but not its own name.
// Dropping "/d/t", which holds "a.txt" and "sub/x.dll", gives the children "/a.txt" and "/sub",
// the latter with "/x.dll" in it. The tests must match those OnDropFiles() applies to the flat
// list, or a tool file would be in one and not in the other.
void CDialogCreateArchiveFile::AddToolFolder(CToolPathData& node, const QString& folder,
                                             const QStringList& listed) const
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    const int kind = Kind();
    for (const QFileInfo& entry : entries) {
        const QString name = u'/' + entry.fileName();
        if (entry.isDir()) {
            // CollectFolderFiles() does not enter linked folders either, so the tree gains no file
            // that the list lacks, and a link leading back up cannot make the recursion endless.
            if (entry.isSymLink())
                continue;
            // The sub-folder is filled on its own first and joined to the tree only if some tool
            // file was found in it, so folders holding nothing but images or other files leave no
            // empty node.
            CToolPathData child{name, entry.filePath(), 2, {}};
            AddToolFolder(child, entry.filePath(), listed);
            if (!child.arrChildren.isEmpty())
                node.arrChildren.append(std::move(child));
        } else if (IsToolFile(entry.filePath()) && IsAttachmentFile(entry.filePath(), kind)
                   && !CArchiveBuild::IsAlreadyListed(listed, entry.filePath())) {
            node.arrChildren.append({name, entry.filePath(), 1, {}});
        }
    }
}

// Handles a drop on either list; anywhere else it does nothing. Files of a type the list does not
// take are left out without a message. Only the attachment list asks about files already listed.
void CDialogCreateArchiveFile::OnDropFiles(const QStringList& paths, QListWidget* pTarget)
{
    if (pTarget == m_pProfileList) {
        QStringList files = DroppedFiles(paths);
        files.removeIf([this](const QString& path) { return !IsProfileFile(path, m_utility.m_strProfileExt); });
        m_pProfileList->addItems(files);
    } else if (pTarget == m_pAttachmentList) {
        const int kind = Kind();
        // Taken before anything is added and used for both the flat list and the tree, so that
        // both leave out the same files.
        const QStringList entries = AttachmentFiles();
        const QStringList files = DroppedFiles(paths);
        QStringList listed;
        QStringList acceptable;
        for (const QString& path : files) {
            if (CArchiveBuild::IsAlreadyListed(entries, path))
                listed.append(path);
            else if (IsAttachmentFile(path, kind))
                acceptable.append(path);
        }
        // Must come before the tree is changed, as a cancelled drop may leave no nodes behind for
        // files that are not in the list.
        if (!ConfirmListedFiles(listed))
            return;
        // Tool files keep the folders they were dropped in, below Tools.
        for (const QString& path : paths) {
            if (QFileInfo(path).isDir())
                AddToolFolder(m_toolRoot, path, entries);
            else if (acceptable.contains(path) && IsToolFile(path))
                m_toolRoot.arrChildren.append({u'/' + QFileInfo(path).fileName(), path, 1, {}});
        }
        m_pAttachmentList->addItems(acceptable);
    } else {
        return;
    }
    UpdateCreateButton();
    SetListBoxHorizontalExtent(m_pProfileList);
    SetListBoxHorizontalExtent(m_pAttachmentList);
}

// Serves both lists; a path without a tool extension leaves the tree alone. Does nothing when
// there is no current row, as in an empty list.
void CDialogCreateArchiveFile::DeleteListEntry(QListWidget* pList)
{
    const int row = pList->currentRow();
    if (row < 0)
        return;
    // The path is copied before the item goes, since it is also the key by which the tree node is
    // found.
    const QString path = pList->item(row)->text();
    if (IsToolFile(path))
        RemoveToolPath(m_toolRoot, path);
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    delete pList->takeItem(row);
    UpdateCreateButton();
}

void CDialogCreateArchiveFile::OnCreateArchive()
{
    BuildArchive();
}

// Runs the steps in a fixed order: the selection check fills the selection that the confirming
// dialog needs, and the dialog's constructor supplies the stamps for the size check. The build
// object here serves only the checks; the confirming dialog makes its own for writing. When a
// check fails, the file it blames is highlighted and the collecting dialog stays open.
void CDialogCreateArchiveFile::BuildArchive()
{
    CArchiveBuild build(m_utility);
    ST_ARCHIVE_SELECTION selection;
    QString blame;
    if (!build.CheckArchiveFiles(ProfileFiles(), AttachmentFiles(), selection, blame, 0)) {
        SelectListEntry(blame);
        return;
    }
    // The constructor already opens the files, so one that cannot be opened is reported before the
    // dialog is ever shown. The files stay open until this object goes out of scope, which covers
    // the size check and the writing.
    CDialogSelectArchiveFile confirm(m_utility, selection, &m_toolRoot, m_pOutput, this);
    if (!confirm.m_strUnopenedFile.isEmpty()) {
        ShowMessage({confirm.m_strUnopenedFile}, IDS_FILE_NOT_READABLE, MB_ICONERROR);
        return;
    }
    // By the sizes the files have now that they are held open.
    build.m_confirmedStamps = confirm.m_confirmedStamps;
    if (!build.CheckArchiveSizes(selection, blame)) {
        SelectListEntry(blame);
        return;
    }
    // Accepted means that the archive was written. After a cancel the collecting dialog stays,
    // with its lists and tree intact.
    if (confirm.exec() == QDialog::Accepted)
        accept();
}

// Looks for the whole path without regard to case, in the profile list first, and stops at the
// first hit. A path that neither list holds changes nothing.
void CDialogCreateArchiveFile::SelectListEntry(const QString& path)
{
    for (QListWidget* pList : {m_pProfileList, m_pAttachmentList}) {
        const QList<QListWidgetItem*> found = pList->findItems(path, Qt::MatchFixedString);
        if (!found.isEmpty()) {
            pList->setCurrentItem(found.first());
            pList->setFocus();
            break;
        }
    }
}

// Any drag that carries URLs is let in; which of them are local files, and of a fitting type, is
// sorted out only at the drop.
void CDialogCreateArchiveFile::dragEnterEvent(QDragEnterEvent* pEvent)
{
    if (pEvent->mimeData()->hasUrls())
        pEvent->acceptProposedAction();
}

void CDialogCreateArchiveFile::dropEvent(QDropEvent* pEvent)
{
    QStringList paths;
    // Only local files have a path that can be staged, so other URLs are dropped here.
    for (const QUrl& url : pEvent->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    pEvent->acceptProposedAction();
    OnDropFiles(paths, DropTargetAt(pEvent->position().toPoint()));
}

bool CDialogCreateArchiveFile::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    auto* pList = qobject_cast<QListWidget*>(pWatched);
    if (pList && (pList == m_pProfileList || pList == m_pAttachmentList)) {
        // Returning true keeps the Delete key from the list itself. The focus event below is
        // passed on, because the list still has to handle it.
        if (pEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Delete) {
            DeleteListEntry(pList);
            return true;
        }
        // Takes away the highlight so that only the list in use shows one. The current row is not
        // changed by this, and DeleteListEntry() goes by that row.
        if (pEvent->type() == QEvent::FocusOut)
            pList->clearSelection();
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

// ---- the confirming dialog -----------------------------------------------------

CDialogSelectArchiveFile::CDialogSelectArchiveFile(CCommonUtility& utility, const ST_ARCHIVE_SELECTION& selection,
                                                   const CToolPathData* pToolRoot, COutputWnd* pOutput,
                                                   QWidget* pParent)
    : QDialog(pParent)
    , m_selection(selection)
    , m_pToolRoot(pToolRoot)
    , m_utility(utility)
    , m_pOutput(pOutput)
{
    setObjectName(QStringLiteral("2301"));
    setWindowTitle(LoadResourceString(IDS_CONFIRM_TITLE));

    m_pFileList = MakeList(IDC_ARCHIVE_FILE_LIST, this);
    // The list only shows what will be archived; nothing can be picked or removed in it.
    m_pFileList->setSelectionMode(QAbstractItemView::NoSelection);
    auto* pPathCaption = new QLabel(LoadResourceString(IDS_CONFIRM_PATH), this);
    m_pPathEdit = new QLineEdit(this);
    m_pPathEdit->setObjectName(QString::number(IDC_ARCHIVE_PATH));
    pPathCaption->setBuddy(m_pPathEdit);
    auto* pBrowse = MakeButton(IDC_ARCHIVE_BROWSE, this);
    m_pCreateButton = MakeButton(IDC_ARCHIVE_WRITE, this);
    auto* pCancel = MakeButton(IDC_ARCHIVE_CANCEL, this);

    auto* pPath = new QHBoxLayout;
    pPath->addWidget(m_pPathEdit, 1);
    pPath->addWidget(pBrowse);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(m_pCreateButton);
    pButtons->addWidget(pCancel);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pFileList, 1);
    pLayout->addWidget(pPathCaption);
    pLayout->addLayout(pPath);
    pLayout->addLayout(pButtons);
    resize(600, 380);

    // Profiles, then the named attachments, then the tools, each path once per kind.
    for (const QStringList* pFiles : {&m_selection.arrProfiles, &m_selection.arrReferenced, &m_selection.arrTools}) {
        // An attachment named by two profiles may be in the selection twice but is shown once. The
        // comparison starts afresh for each kind.
        QStringList shown;
        for (const QString& path : *pFiles) {
            if (!shown.contains(path))
                shown.append(path);
        }
        m_pFileList->addItems(shown);
    }
    SetListBoxHorizontalExtent(m_pFileList);
    OpenArchiveFiles();

    connect(pBrowse, &QPushButton::clicked, this, &CDialogSelectArchiveFile::OnBrowse);
    // A failure of the format plug-in is said here and leaves the dialog open.
    connect(m_pCreateButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { OnCreateArchive(); }); });
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pPathEdit, &QLineEdit::textChanged, this, &CDialogSelectArchiveFile::OnChangeArchivePath);
    // The signal does not fire for the empty text the box starts with, so the button's first state
    // is set by hand.
    OnChangeArchivePath();
    // The path is what is asked for here; Enter in its box creates.
    m_pCreateButton->setDefault(true);
    m_pPathEdit->setFocus();
}

// Defined here, where QFile is a complete type, as the owned files are deleted with
// m_arrOpenFiles. Deleting them closes them.
CDialogSelectArchiveFile::~CDialogSelectArchiveFile() = default;

// Opens all files to be archived and keeps them open as long as the dialog lives. Unreferenced
// attachments are left out because they are not archived. After a failure the loop goes on, but
// only the first such path is kept for the caller's message. A path that occurs twice is opened
// twice, and the later stamp replaces the earlier one.
void CDialogSelectArchiveFile::OpenArchiveFiles()
{
    for (const QStringList* pFiles : {&m_selection.arrProfiles, &m_selection.arrReferenced, &m_selection.arrTools}) {
        for (const QString& path : *pFiles) {
            // Opened without waiting, and only a plain file is kept: a FIFO
            // or a device put in a file's place since the check is refused.
            ST_FILE_STAMP stamp;
            std::unique_ptr<QFile> pFile = OpenPlainFileForReading(path, &stamp);
            if (!pFile) {
                if (m_strUnopenedFile.isEmpty())
                    m_strUnopenedFile = path;
                continue;
            }
            // What the archive shall hold: a file found changed when it is
            // staged is refused rather than archived unnoticed.
            m_confirmedStamps.insert(path, stamp);
            m_arrOpenFiles.push_back(std::move(pFile));
        }
    }
}

// The name already in the path box comes first. If there is none and exactly one profile is
// chosen, the name is made from that profile: "Drive.v2.kvdp" loses only what follows its last dot
// and gives "Drive.v2" plus the suffix and the archive extension.
QString CDialogSelectArchiveFile::ProposeArchiveName() const
{
    QString name = QFileInfo(m_pPathEdit->text()).fileName();
    if (name.isEmpty() && m_selection.arrProfiles.size() == 1) {
        name = QFileInfo(m_selection.arrProfiles.first()).fileName();
        const qsizetype dot = name.lastIndexOf(u'.');
        // A dot at position 0 is kept, since cutting there would leave nothing of the name.
        if (dot > 0)
            name.truncate(dot);
        name += LoadResourceString(IDS_ARCHIVE_NAME_SUFFIX);
    }
    const QString extension = u'.' + LoadResourceString(IDS_ARCHIVE_EXTENSION);
    if (!name.endsWith(extension, Qt::CaseInsensitive))
        name += extension;
    return name;
}

// Appends the archive extension unless the path ends in it, case ignored. The text after the last
// dot must be the extension exactly, so "plan.v2" gets it appended rather than replaced, and so
// does "/a.b/plan", where the last dot is in the folder name.
QString CDialogSelectArchiveFile::CompleteArchivePath(const QString& chosen)
{
    const QString extension = u'.' + LoadResourceString(IDS_ARCHIVE_EXTENSION);
    const qsizetype dot = chosen.lastIndexOf(u'.');
    if (dot < 0 || chosen.mid(dot).compare(extension, Qt::CaseInsensitive) != 0)
        return chosen + extension;
    return chosen;
}

void CDialogSelectArchiveFile::OnBrowse()
{
    CArchivePathDialog dialog(this, LoadResourceString(IDS_CONFIRM_TITLE));
    dialog.setNameFilters(CDialogSelectFilePath::MakeNameFilters(LoadResourceString(IDS_ARCHIVE_FILTER)));
    dialog.setDefaultSuffix(LoadResourceString(IDS_ARCHIVE_EXTENSION));
    dialog.selectFile(ProposeArchiveName());
    if (dialog.exec() != QDialog::Accepted || dialog.m_strPath.isEmpty())
        return;
    // Uses the path stored by accept(), which has its extension and has passed the overwrite
    // question. Setting the text also enables the create button through textChanged.
    m_pPathEdit->setText(dialog.m_strPath);
}

void CDialogSelectArchiveFile::OnChangeArchivePath()
{
    m_pCreateButton->setEnabled(!m_pPathEdit->text().isEmpty());
}

void CDialogSelectArchiveFile::OnCreateArchive()
{
    WriteArchive(QString(), 0);
}

// With batch set, the given path is used, the path box is ignored, and the result is returned
// without a closing message. Otherwise the path comes from the box, and a return of 0, for a
// refused name or a failed write, leaves the dialog open for another try.
int CDialogSelectArchiveFile::WriteArchive(const QString& archivePath, int batch)
{
    // The path box takes what is pasted into it, line breaks and all.
    if (!batch && RefuseUnsafeNameChars(m_pPathEdit->text()))
        return 0;
    CArchiveBuild build(m_utility);
    // Both the tree and the stamps must be set before writing: the tree gives the tool files their
    // places, and the stamps let staging notice a file changed since it was confirmed. Without a
    // tree from the caller the empty default stays.
    if (m_pToolRoot)
        build.m_toolRoot = *m_pToolRoot;
    build.m_confirmedStamps = m_confirmedStamps;
    const int written = build.WriteArchive(m_selection, batch ? archivePath : m_pPathEdit->text(), batch);
    if (!written || batch)
        return written;

    // Only after a successful write does the output window list the attachments that no profile
    // names. Without an output window the report is skipped and the write still counts as done.
    if (!m_selection.arrUnreferenced.isEmpty() && m_pOutput && m_pOutput->m_wndOutputList) {
        QListWidget* pList = m_pOutput->m_wndOutputList;
        const int kind = m_utility.GetDeviceModelKind();
        pList->addItem(FormatResourceMessage({LoadResourceString(IDS_PROFILE_LIST)},
                                             IsTsnKind(kind) ? IDS_TSN_UNUSED_ATTACHMENTS : IDS_UNUSED_ATTACHMENTS));
        pList->addItem(LoadResourceString(IDS_UNUSED_NOT_ARCHIVED));
        pList->addItems(m_selection.arrUnreferenced);
        m_pOutput->AdjustListHorizontalExtent(pList);
    }
    ShowMessage({LoadResourceString(IDS_ARCHIVE)}, IDS_WRITTEN, MB_ICONINFORMATION);
    // Ends exec() in BuildArchive() with Accepted, which in turn closes the collecting dialog.
    accept();
    return written;
}

// ---- the archive command ----------------------------------------------------------

void CTalliskerApp::OnArchive()
{
    TakeOpenCell();
    // The archive is written by the format plug-in: refused before any file is chosen.
    m_clsCommonUtility.GetFormatPlugin();
    // Without a main window the dialog gets neither parent nor output window, which WriteArchive()
    // allows for.
    CDialogCreateArchiveFile dialog(m_clsCommonUtility, m_pMainWnd ? m_pMainWnd->m_wndOutput : nullptr, m_pMainWnd);
    dialog.exec();
}
