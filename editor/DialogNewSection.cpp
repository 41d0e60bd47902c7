/*
 * Lets the user add one BLOCK or COMM_IF section together with its information part. OnInitDialog
 * preselects the type from the tree selection and sets captions and limits, and the change
 * handlers keep captions and the Create button in line with the input. OnCreate cleans and checks
 * the texts, turns the chosen list entry back into a section type and runs one CAddSecCommand. The
 * list order, BLOCK in row 0 and COMM_IF in row 1, is shared by the preselection and the captions.
 */
#include "editor/DialogNewSection.h"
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
#include "model/ProfileModel.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "editor/MyCEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

using namespace ProfileInnerConst;

namespace {

// Pixel layout: kX is the margin on both sides, so the dialog is 16 + 420 + 16 = 452 wide. The
// Cancel button ends at 336 + 100 = 436, flush with the fields.
constexpr int kX = 16;
constexpr int kWidth = 420;
constexpr int kFieldHeight = 24;

// Makes an empty label that the dialog owns as its child. The texts are set later, by OnInitDialog
// and OnSelchangeSectionType.
QLabel* Caption(QWidget* pParent, int y)
{
    auto* pLabel = new QLabel(pParent);
    pLabel->setGeometry(kX, y, kWidth, 16);
    return pLabel;
}

// Finds the section a tree node belongs to: the node itself, or the parent section of a part. The
// pointer is untyped, so the kind must be known before the cast. Null and other kinds give null.
const CMSF_Profile_SectionInfo* SectionOf(const void* pNode)
{
    if (!pNode)
        return nullptr;
    if (GetNodeKind(pNode) == MSF_KIND_SECTION)
        return static_cast<const CMSF_Profile_SectionInfo*>(pNode);
    if (GetNodeKind(pNode) == MSF_KIND_PART)
        return static_cast<const CMSF_Profile_PartInfo*>(pNode)->m_pParentSection;
    return nullptr;
}

}  // namespace

CDialogNewSection::CDialogNewSection(IEditorFrame* pFrame, const void* pSelectedNode, const QString& selectedText,
                                     QWidget* pParent)
    : QDialog(pParent)
    , m_pFrame(pFrame)
    , m_pSelectedNode(pSelectedNode)
    , m_strSelectedText(selectedText)
{
    m_pTypeCaption = Caption(this, 12);
    m_pSectionType = new QListWidget(this);
    m_pSectionType->setGeometry(kX, 30, 200, 44);
    m_pSectionNameCaption = Caption(this, 86);
    m_pSectionName = new QLineEdit(this);
    m_pSectionName->setGeometry(kX, 104, kWidth, kFieldHeight);
    m_pSectionCommentCaption = Caption(this, 136);
    m_pSectionComment = new MyCEdit(this);
    m_pSectionComment->setGeometry(kX, 154, kWidth, kFieldHeight);
    m_pInfoNameCaption = Caption(this, 190);
    m_pInfoName = new QLineEdit(this);
    m_pInfoName->setGeometry(kX, 208, kWidth, kFieldHeight);
    m_pInfoCommentCaption = Caption(this, 240);
    m_pInfoComment = new MyCEdit(this);
    m_pInfoComment->setGeometry(kX, 258, kWidth, kFieldHeight);
    m_pCreate = new QPushButton(this);
    m_pCreate->setGeometry(224, 300, 100, 26);
    m_pCreate->setDefault(true);
    m_pCancel = new QPushButton(this);
    m_pCancel->setGeometry(336, 300, 100, 26);
    setFixedSize(kX * 2 + kWidth, 340);

    connect(m_pSectionType, &QListWidget::currentRowChanged, this, [this] { OnSelchangeSectionType(); });
    connect(m_pSectionName, &QLineEdit::textChanged, this, [this] { OnChangeName(); });
    connect(m_pInfoName, &QLineEdit::textChanged, this, [this] { OnChangeName(); });
    // The name checks ask the format plug-in, which may fail.
    connect(m_pCreate, &QPushButton::clicked, this, [this] { RunGuarded([this] { OnCreate(); }); });
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CDialogNewSection::~CDialogNewSection() = default;

int CDialogNewSection::OnInitDialog()
{
    // A missing frame or utility object is tolerated at first: the list falls back to fixed names.
    // The exception further down then keeps the dialog from being shown.
    CCommonUtility* pUtility = m_pFrame ? m_pFrame->GetCommonUtility() : nullptr;
    const QString* pNames = pUtility ? pUtility->m_pSectionTypeNames : nullptr;
    m_pSectionType->clear();
    // Rows must be added in this order, since the code below and OnSelchangeSectionType take row 0
    // as BLOCK.
    m_pSectionType->addItem(pNames ? pNames[SECTIONTYPE_BLOCK] : QStringLiteral("BLOCK"));
    m_pSectionType->addItem(pNames ? pNames[SECTIONTYPE_COMM_IF] : QStringLiteral("COMM_IF"));

    // The selected node's section decides first if it is a BLOCK, then the item text "BLOCK", then
    // a COMM_IF section or text. A part named "Rack" in a COMM_IF section gives row 1. With
    // nothing that matches, BLOCK stays selected.
    int row = 0;
    const CMSF_Profile_SectionInfo* pSection = SectionOf(m_pSelectedNode);
    if (pSection && pSection->m_dwSectionType == SECTIONTYPE_BLOCK)
        row = 0;
    else if (m_strSelectedText.compare(QStringLiteral("BLOCK"), Qt::CaseInsensitive) == 0)
        row = 0;
    else if ((pSection && pSection->m_dwSectionType == SECTIONTYPE_COMM_IF)
             || m_strSelectedText.compare(QStringLiteral("COMM_IF"), Qt::CaseInsensitive) == 0)
        row = 1;

    setWindowTitle(LoadResourceString(2504));
    m_pTypeCaption->setText(LoadResourceString(2501));
    m_pSectionCommentCaption->setText(LoadResourceString(2502));
    m_pInfoCommentCaption->setText(LoadResourceString(2503));
    m_pCreate->setText(LoadResourceString(IDS_BUTTON_CREATE));
    m_pCancel->setText(LoadResourceString(IDS_BUTTON_CANCEL));
    m_pSectionType->setCurrentRow(row);
    // Called directly so that the two name captions are set even if setCurrentRow changes nothing
    // and sends no signal.
    OnSelchangeSectionType();
    // Refused before it shows: the name checks of Create ask the format plug-in.
    if (!pUtility)
        throw CPluginsNotLoadedError();
    const bool bLongNames = IsLongNameFormatKind(pUtility->GetFormatPluginKind());
    const int nLimit = bLongNames ? 64 : 32;
    m_pSectionName->setMaxLength(nLimit);
    m_pInfoName->setMaxLength(nLimit);
    m_pSectionComment->setMaxLength(255);
    m_pInfoComment->setMaxLength(255);
    // Both names start empty, so Create waits until OnChangeName finds text in each.
    m_pCreate->setEnabled(false);
    return 1;
}

// An exception from OnInitDialog passes to the caller before exec() runs. The result is 1 for a
// created section and 2 for a cancelled dialog.
int CDialogNewSection::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? 1 : 2;
}

void CDialogNewSection::OnSelchangeSectionType()
{
    // With no current row, currentRow() is -1 and the COMM_IF captions are shown.
    const bool bBlock = m_pSectionType->currentRow() == 0;
    m_pSectionNameCaption->setText(LoadResourceString(bBlock ? 2505 : 2507));
    m_pInfoNameCaption->setText(LoadResourceString(bBlock ? 2506 : 2508));
}

void CDialogNewSection::OnChangeName()
{
    m_pCreate->setEnabled(!m_pSectionName->text().isEmpty() && !m_pInfoName->text().isEmpty());
}

// Reports problems in a fixed order, one message per attempt: non-ASCII text, a section name
// already in use, then broken name rules. Each of these returns with the dialog still open, so the
// input is kept.
void CDialogNewSection::OnCreate()
{
    if (!m_pFrame)
        return;
    // What a paste put into the fields and no profile file can hold is left
    // out before any rule looks at the texts.
    CNonXmlCharDrop drop;
    const QString sectionName = drop.Take(m_pSectionName->text());
    // The section name is checked against the current profile, which is how result 1, name in use,
    // can be reported below. The information part's name is checked without a profile.
    const int sectionResult = m_pFrame->CheckNodeName(sectionName, m_pFrame->GetCurrentProfile(), 0);
    const QString sectionComment = drop.Take(m_pSectionComment->text());
    const QString infoName = drop.Take(m_pInfoName->text());
    const int infoResult = m_pFrame->CheckNodeName(infoName, nullptr, 0);

    // Stops at the first offending field and selects its text, so typing replaces it at once.
    for (QLineEdit* pField : {m_pSectionName, m_pInfoName}) {
        if (HasNonAscii(pField->text())) {
            ShowMessage({}, IDS_NOT_ASCII, MB_OK);
            pField->setFocus();
            pField->selectAll();
            return;
        }
    }
    if (sectionResult == 1) {
        ShowMessage({sectionName}, IDS_NAME_USED, MB_ICONERROR);
        return;
    }
    QString text;
    // Both results go into one message. If both names break a rule, the text gets two lines, each
    // with its own caption and reason.
    const std::pair<int, unsigned> checks[] = {{sectionResult, 63363}, {infoResult, 63364}};
    for (const auto& [result, caption] : checks) {
        if (result >= 2 && result <= 4)
            text += LoadResourceString(IDS_NEW_LINE) + LoadResourceString(caption) + LoadResourceString(NameRuleReasonId(result));
    }
    if (!text.isEmpty()) {
        ShowMessage({text}, IDS_LABEL_RULES, MB_ICONERROR);
        return;
    }

    // Taken before drop.Tell(), so that one notice covers all four texts.
    const QString infoComment = drop.Take(m_pInfoComment->text());
    const int row = m_pSectionType->currentRow();
    if (row < 0)
        return;
    const QString entry = m_pSectionType->item(row)->text();
    CCommonUtility* pUtility = m_pFrame->GetCommonUtility();
    quint32 sectionType = 0;
    // The list holds only display names, so the type is found by searching the same name table
    // that OnInitDialog filled it from. The first match ends the search, and case is ignored.
    for (quint32 type = 0; pUtility && type < SECTIONTYPE_MAX; ++type) {
        if (entry.compare(pUtility->m_pSectionTypeNames[type], Qt::CaseInsensitive) == 0) {
            sectionType = type;
            break;
        }
    }
    // Reached only when the checks have passed, so a refused attempt gives no notice about dropped
    // characters.
    drop.Tell();
    std::unique_ptr<CAddSecCommand> pCommand(
        dynamic_cast<CAddSecCommand*>(CreateCommand(GetCommandRegistry(), "CAddSecCommand")));
    if (pCommand) {
        // The unique_ptr owns the command until CreateSection has succeeded. If that throws, the
        // command is freed and never executed; otherwise release() hands it to the command
        // manager.
        RunGuarded([&] {
            pCommand->CreateSection(m_pFrame, sectionType, sectionName, sectionComment, infoName, infoComment);
            CommandManager::GetInstance()->Execute(pCommand.release());
        });
    }
    accept();
}

// The node is not owned and is read only while the dialog initialises, to choose the starting
// type. It must be valid when this is called.
int RunNewSectionDialog(QWidget* pParent, IEditorFrame* pFrame, const void* pSelectedNode,
                        const QString& selectedText)
{
    CDialogNewSection dialog(pFrame, pSelectedNode, selectedText, pParent);
    return dialog.DoModal();
}
