/*
 * Asks for the names and comments of a new profile's sections and information parts, then builds
 * the profile from them. The constructor lays out the fields group by group, OnInitDialog sets
 * length limits and starting names, and the Create button runs OnCreate. That takes one flat text
 * list from GetTexts, cleans it, has CheckTexts judge it and passes it to InstallNewProfile. The
 * FILE and DEVICE sections come from a template file; in the TSN form, COMM_IF and BLOCK follow as
 * commands on the installed profile. The order of kGroups ties all these steps together, since
 * fields, texts and captions are found by index alone.
 */
#include "editor/DialogNewProfile.h"
#include "core/HoldableText.h"

#include "model/DeviceModelKind.h"
#include "core/EventGuard.h"
#include "core/CommonUtility.h"
#include "core/PluginCall.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "editor/CreationCommands.h"
#include "editor/EditorFrame.h"
#include "editor/NodeNameRules.h"
#include "model/ProfileConst.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "editor/MyCEdit.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <memory>

using namespace ProfileInnerConst;

namespace {

constexpr unsigned IDS_NAME_LIST_SEPARATOR = 63353;
constexpr unsigned IDS_RESERVED_DEVICE_INFO = 10053;
constexpr unsigned IDS_RESERVED_DEVICE_INFO_LABEL = 62068;
constexpr unsigned IDS_TEMPLATE_FOLDER = 62017;
constexpr unsigned IDS_TEMPLATE_FILE = 62018;
constexpr unsigned IDS_TEMPLATE_FAILED = 63365;
constexpr unsigned IDS_TITLE = 63366;

// One section of the dialog: its group caption, and per node (the section,
// then its information part) the field ids, the caption of the name in
// messages and the TSN dialog's initial name.
struct ST_SECTION_GROUP {
    unsigned nTitleId;
    quint32 dwSectionType;
    CDialogNewProfileBase::ST_NODE_FIELD section;
    CDialogNewProfileBase::ST_NODE_FIELD info;
};

// The order matters. The plain dialog shows just the first two groups, and the template is filled
// from their eight texts, so FILE and DEVICE must stay in front. OnCreate adds the groups at 2 and
// 3 by command, and CheckTexts finds the DEVICE information name by its fixed place.
constexpr ST_SECTION_GROUP kGroups[] = {
    {2101, SECTIONTYPE_FILE, {903, 905, 63355, "FileSection"}, {907, 909, 63356, "FileInformation"}},
    {2107, SECTIONTYPE_DEVICE, {912, 915, 63357, "DeviceSection"}, {917, 919, 63358, "DeviceInformation"}},
    {2117, SECTIONTYPE_COMM_IF, {953, 954, 63359, "CommIfSection"}, {956, 957, 63360, "CommIfInformation"}},
    {2120, SECTIONTYPE_BLOCK, {958, 959, 63361, "BlockSection"}, {960, 961, 63362, "BlockInformation"}},
};

// Maps a name index to its table entry: two names per group, the section first. Index 5 gives
// group 5 / 2 = 2 and, being odd, the information part, so "CommIfInformation".
const CDialogNewProfileBase::ST_NODE_FIELD& NodeOf(int index)
{
    const ST_SECTION_GROUP& group = kGroups[index / 2];
    return index % 2 == 0 ? group.section : group.info;
}

}  // namespace

CDialogNewProfileBase::CDialogNewProfileBase(const ST_NEW_PROFILE_HOST& host, bool bTsn, QWidget* pParent)
    : QDialog(pParent)
    , m_host(host)
    , m_bTsn(bTsn)
{
    auto* pLayout = new QVBoxLayout(this);
    auto* pGrid = new QGridLayout;
    pLayout->addLayout(pGrid);
    // The plain dialog gets two groups and thus 4 names and 8 texts; the TSN dialog gets four
    // groups, 8 names and 16 texts.
    const int nGroups = bTsn ? 4 : 2;
    for (int g = 0; g < nGroups; ++g) {
        auto* pBox = new QGroupBox(LoadResourceString(kGroups[g].nTitleId), this);
        auto* pForm = new QFormLayout(pBox);
        // The group names the section; its rows say section or information part.
        for (const unsigned nRowCaption : {63363u, 63364u}) {
            auto* pName = new QLineEdit(pBox);
            pName->setMinimumWidth(220);
            auto* pComment = new MyCEdit(pBox);
            auto* pNameCaption = new QLabel(LoadResourceString(nRowCaption) + QStringLiteral(":"), pBox);
            auto* pCommentCaption = new QLabel(LoadResourceString(2103), pBox);
            pForm->addRow(pNameCaption, pName);
            pForm->addRow(pCommentCaption, pComment);
            // Names and comments are appended in step, so index i means the same node in both
            // lists and in NodeOf.
            m_arrNames.append(pName);
            m_arrComments.append(pComment);
            m_arrCaptions << pNameCaption << pCommentCaption;
            // The handler uses m_pCreate, which is made further down. This works because no name
            // is set before OnInitDialog.
            connect(pName, &QLineEdit::textChanged, this, [this] { OnChangeName(); });
        }
        // Two groups to a row: group 3 goes to row 1, column 1.
        pGrid->addWidget(pBox, g / 2, g % 2);
    }
    auto* pButtons = new QDialogButtonBox(this);
    // The action role does not close the dialog by itself. OnCreate decides, so refused texts
    // leave it open for correction.
    m_pCreate = pButtons->addButton(LoadResourceString(IDS_BUTTON_CREATE), QDialogButtonBox::ActionRole);
    m_pCancel = pButtons->addButton(LoadResourceString(IDS_BUTTON_CANCEL), QDialogButtonBox::RejectRole);
    m_pCreate->setDefault(true);
    pLayout->addWidget(pButtons);
    // The name checks ask the format plug-in, which may fail.
    connect(m_pCreate, &QPushButton::clicked, this, [this] { RunGuarded([this] { OnCreate(); }); });
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CDialogNewProfileBase::OnInitDialog()
{
    const CCommonUtility* pUtility = m_host.pUtility;
    // Refused before it shows: the new profile's members come from the format plug-in.
    if (!pUtility)
        throw CPluginsNotLoadedError();
    const bool bLongNames = IsLongNameFormatKind(pUtility->GetFormatPluginKind());
    const int nLimit = bLongNames ? 64 : 32;
    for (int i = 0; i < m_arrNames.size(); ++i) {
        m_arrNames[i]->setMaxLength(nLimit);
        m_arrComments[i]->setMaxLength(255);
        // The limit is set before the text, so it also covers the initial names. The plain dialog
        // starts with empty names.
        m_arrNames[i]->setText(m_bTsn ? QString::fromLatin1(NodeOf(i).pszInitialName) : QString());
    }
    // Setting an empty text on an empty field emits no textChanged, so the button state is worked
    // out here once. The plain dialog therefore opens with Create disabled.
    UpdateCreateButton();
    return 1;
}

// Initialises first, so an exception from OnInitDialog reaches the caller before the dialog is
// shown. Any way of closing other than accept() gives 2.
int CDialogNewProfileBase::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? 1 : 2;
}

void CDialogNewProfileBase::OnChangeName()
{
    UpdateCreateButton();
}

void CDialogNewProfileBase::UpdateCreateButton()
{
    bool bAll = true;
    for (const QLineEdit* pName : std::as_const(m_arrNames))
        bAll = bAll && !pName->text().isEmpty();
    m_pCreate->setEnabled(bAll);
}

// Name i lands at 2 * i and its comment at 2 * i + 1. Section group g therefore starts at 4 * g:
// section name, section comment, information name, information comment.
QStringList CDialogNewProfileBase::GetTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_arrNames.size(); ++i)
        texts << m_arrNames[i]->text() << m_arrComments[i]->text();
    return texts;
}

// Runs the checks in stages and stops at the first stage that fails: non-ASCII names, then name
// rules with the reserved name, then repeated section names. The texts are the cleaned copies from
// OnCreate, not the field contents.
int CDialogNewProfileBase::CheckTexts(const QStringList& texts)
{
    const int nNames = static_cast<int>(m_arrNames.size());
    for (int i = 0; i < nNames; ++i) {
        if (HasNonAscii(texts[2 * i])) {
            ShowMessage({}, IDS_NOT_ASCII, MB_OK);
            m_arrNames[i]->setFocus();
            m_arrNames[i]->selectAll();
            return 1;
        }
    }
    QString message;
    for (int i = 0; i < nNames; ++i) {
        const int result = m_host.pFrame->CheckNodeName(texts[2 * i], nullptr, 0);
        // Results 2 to 4 each add a line with the node's caption and the reason, so one message
        // covers all names that break a rule. Repeated section names are looked for separately
        // below.
        if (result >= 2 && result <= 4)
            message += LoadResourceString(IDS_NEW_LINE) + LoadResourceString(NodeOf(i).nCaptionId)
                       + LoadResourceString(NameRuleReasonId(result));
    }
    // The DEVICE_INFO part's name: the fourth name.
    const bool bReserved =
        texts[6].compare(LoadResourceString(IDS_RESERVED_DEVICE_INFO_LABEL), Qt::CaseInsensitive) == 0;
    // The reserved name replaces the reasons gathered so far rather than joining them.
    if (bReserved)
        message = LoadResourceString(IDS_RESERVED_DEVICE_INFO);
    if (!message.isEmpty() || bReserved) {
        ShowMessage({message}, IDS_LABEL_RULES, MB_ICONERROR);
        return 1;
    }

    // The section names are the names 0, 2, 4, 6 of the field list.
    QStringList sections;
    for (int i = 0; i < nNames; i += 2)
        sections << texts[2 * i];
    QString repeated;
    if (!m_bTsn) {
        // With just two sections one comparison is enough. The message shows the DEVICE spelling:
        // for "Net" and "NET" it names "NET".
        if (sections[0].compare(sections[1], Qt::CaseInsensitive) == 0)
            repeated = sections[1];
    } else {
        QStringList listed;
        for (int i = 0; i < sections.size(); ++i) {
            bool bLater = false;
            // A name is listed at its first place if an equal one follows, ignoring case. For "A",
            // "b", "a", "B" the list becomes "A", "b". With "A", "a", "A" the second entry also
            // has a later match, but bListed keeps it from being listed twice.
            for (int j = i + 1; j < sections.size() && !bLater; ++j)
                bLater = sections[i].compare(sections[j], Qt::CaseInsensitive) == 0;
            bool bListed = false;
            for (const QString& name : std::as_const(listed))
                bListed = bListed || name.compare(sections[i], Qt::CaseInsensitive) == 0;
            if (bLater && !bListed)
                listed << sections[i];
        }
        repeated = listed.join(QStringLiteral("\n") + LoadResourceString(IDS_NAME_LIST_SEPARATOR));
    }
    if (!repeated.isEmpty()) {
        ShowMessage({repeated}, IDS_NAME_USED, MB_ICONERROR);
        return 1;
    }
    return 0;
}

// Called after success and failure alike. The results of both removals are ignored, so it also
// works when the file was never written.
void CDialogNewProfileBase::RemoveTemplateFile() const
{
    const QString folder = m_host.pUtility->m_strAppPath + LoadResourceString(IDS_TEMPLATE_FOLDER);
    QFile::remove(folder + LoadResourceString(IDS_TEMPLATE_FILE));
    // Only an empty folder goes; a plain file of that name stays.
    QDir().rmdir(folder);
}

// Builds the new profile in a local pointer and swaps it in only once it is complete. Needs at
// least eight texts; those beyond them are for the commands in OnCreate.
bool CDialogNewProfileBase::InstallNewProfile(const QStringList& texts)
{
    CCommonUtility& utility = *m_host.pUtility;
    std::array<QString, 8> templateTexts;
    for (int i = 0; i < 8; ++i)
        templateTexts[i] = texts[i];
    // The template is written and read before anything is closed, so a
    // failure leaves the open profile as it was.
    std::unique_ptr<CMSF_Profile_ProfileData> pProfile;
    try {
        // A result other than 0 leaves pProfile null, which is handled below in the same way as an
        // exception.
        if (utility.SaveElementTemplates(templateTexts.data()) == 0) {
            const QString path = utility.m_strAppPath + LoadResourceString(IDS_TEMPLATE_FOLDER)
                                 + LoadResourceString(IDS_TEMPLATE_FILE);
            pProfile = std::make_unique<CMSF_Profile_ProfileData>(path,
                                                                  static_cast<quint32>(utility.GetDeviceModelKind()));
        }
    } catch (const CMSF_Profile_ExceptionBase&) {
        pProfile.reset();
    } catch (const std::exception&) {
        pProfile.reset();
    }
    RemoveTemplateFile();
    if (!pProfile) {
        ShowMessage({}, IDS_TEMPLATE_FAILED, MB_ICONERROR);
        return false;
    }
    // Closing has to come before the new pointer is stored, because the callback closes whatever
    // model is current.
    if (m_host.fnCloseCurrentProfile)
        m_host.fnCloseCurrentProfile();
    // Ownership passes to the utility object's plain pointer; without release() the profile would
    // be deleted on return.
    utility.m_pProfile = pProfile.release();
    m_host.pFrame->RebuildProfileTree();
    utility.m_bProfileOpen = 1;
    return true;
}

void CDialogNewProfileBase::OnCreate()
{
    if (!m_host.pFrame || !m_host.pUtility)
        return;
    // What a paste put into the fields and no profile file can hold is left
    // out before any rule looks at the texts.
    CNonXmlCharDrop drop;
    QStringList texts = GetTexts();
    for (QString& text : texts)
        drop.TakeInPlace(text);
    // CheckTexts has already shown its message, so the dialog just stays open with the fields as
    // typed.
    if (CheckTexts(texts) != 0)
        return;
    // Told only after the texts have passed, so a refused attempt does not report dropped
    // characters as well.
    drop.Tell();
    // Unlike a refused text, a failed installation closes the dialog, and DoModal returns 2.
    if (!InstallNewProfile(texts)) {
        reject();
        return;
    }
    if (m_bTsn) {
        // Groups 2 and 3 are COMM_IF and BLOCK, with texts 8 to 11 and 12 to 15. The commands need
        // the installed profile, so they come after InstallNewProfile.
        for (int g = 2; g < 4; ++g) {
            std::unique_ptr<CAddSecCommand> pCommand(
                dynamic_cast<CAddSecCommand*>(CreateCommand(GetCommandRegistry(), "CAddSecCommand")));
            if (!pCommand)
                continue;
            // Each section has its own guard. The unique_ptr keeps the command while CreateSection
            // runs, so an exception there still frees it; release() hands it over only for
            // Execute.
            RunGuarded([&] {
                pCommand->CreateSection(m_host.pFrame, kGroups[g].dwSectionType, texts[4 * g], texts[4 * g + 1],
                                        texts[4 * g + 2], texts[4 * g + 3]);
                CommandManager::GetInstance()->Execute(pCommand.release());
            });
        }
    }
    accept();
}

CDialogNewProfile::CDialogNewProfile(const ST_NEW_PROFILE_HOST& host, QWidget* pParent)
    : CDialogNewProfileBase(host, false, pParent)
{
    setWindowTitle(LoadResourceString(IDS_TITLE));
}

CDialogNewProfileVXNET::CDialogNewProfileVXNET(const ST_NEW_PROFILE_HOST& host, QWidget* pParent)
    : CDialogNewProfileBase(host, true, pParent)
{
    setWindowTitle(LoadResourceString(IDS_TITLE));
}

int RunDialogNewProfile(QWidget* pParent, const ST_NEW_PROFILE_HOST& host)
{
    CDialogNewProfile dialog(host, pParent);
    return dialog.DoModal();
}

int RunDialogNewProfileVXNET(QWidget* pParent, const ST_NEW_PROFILE_HOST& host)
{
    CDialogNewProfileVXNET dialog(host, pParent);
    return dialog.DoModal();
}
