/*
 * Asks for the type, name and details of a new part and adds it to a section through a
 * CAddPartCommand. RunNewPartDialog rejects a full device section, sets the replacement mode and
 * only then calls DoModal, because OnInitDialog picks the target section and the offered types by
 * that mode. Choosing a type rearranges the fields, and Create needs both a chosen type and a
 * name. OnCreate turns the chosen entry back into a type number, checks the fields in turn and
 * runs the command; a refused field leaves the dialog open.
 */
#include "editor/DialogNewPart.h"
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
#include "model/RangeValue.h"
#include "platform/Message.h"
#include "platform/NumberScan.h"
#include "platform/StringTable.h"
#include "plugin_api/ProfilePlugin.h"
#include "editor/MyCEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <memory>
#include <utility>

using namespace ProfileInnerConst;

namespace {

constexpr int kDialogWidth = 472;
constexpr int kFieldX = 32;
constexpr int kFieldWidth = 408;
constexpr int kFieldHeight = 24;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 26;
constexpr unsigned IDS_BAD_LABEL2 = 10054;
constexpr unsigned IDS_LABEL2_USED = 10055;
constexpr unsigned IDS_BAD_CONDITION_NUMBER = 10049;
constexpr unsigned IDS_BAD_RESULT_NUMBER = 10050;
constexpr unsigned IDS_BAD_ELEM_COUNT = 10058;
constexpr unsigned IDS_DEVICE_SECTION_FULL = 63560;
const QString kForcedName = QStringLiteral("P_SpecialToolInfo");

// Positions of a layout: dialog height, buttons, element-count caption and
// field, comment caption and field.
struct ST_LAYOUT {
    int nHeight;
    int nButtonY;
    int nCountCaptionY;
    int nCountY;
    int nCommentCaptionY;
    int nCommentY;
    int nCommentCaptionX;
};
// Indexed by the LAYOUT_ values that ApplyLayout receives, so rows and values must keep the same
// order. The second row is for CONDITION, with the counts at y 300 and 315 below the comment; in
// the third the comment itself moves to 300 and 315 to leave y 244 and 260 to the second label.
constexpr ST_LAYOUT kLayouts[] = {
    {414, 340, 325, 340, 244, 260, 32},
    {464, 394, 378, 394, 244, 260, 32},
    {464, 394, 378, 394, 300, 315, 31},
};

QLabel* Caption(QWidget* pParent, int x, int y)
{
    auto* pLabel = new QLabel(pParent);
    pLabel->setGeometry(x, y, kFieldWidth, 16);
    return pLabel;
}

}  // namespace

// Empty text counts as 0 and succeeds, so callers that need a minimum test the value themselves.
// Otherwise the number has to use up the whole text: "7x" stops the scan at 1 of 2 characters and
// fails, leaving *pValue as it was.
bool ReadWholeNumber(const QString& text, qint32* pValue)
{
    if (text.isEmpty()) {
        *pValue = 0;
        return true;
    }
    const ST_NUMBER_SCAN scan = ScanNumber(text, 0);
    if (scan.end == 0 || scan.end != text.size())
        return false;
    *pValue = scan.Signed();
    return true;
}

CDialogNewPart::CDialogNewPart(IEditorFrame* pFrame, const CProfileNodeRef& selectedNode, QWidget* pParent)
    : QDialog(pParent)
    , m_pFrame(pFrame)
    , m_selectedNode(selectedNode)
{
    m_pNameCaption = Caption(this, kFieldX, 14);
    m_pName = new QLineEdit(this);
    m_pName->setGeometry(kFieldX, 32, kFieldWidth, kFieldHeight);
    m_pTypeCaption = Caption(this, kFieldX, 66);
    m_pPartType = new QListWidget(this);
    m_pPartType->setGeometry(kFieldX, 84, kFieldWidth, 148);
    // The second label and the comment share y 244 and 260, and the condition boxes sit where the
    // comment goes in the third layout. ShowLabel2Field, ShowConditionFields and ApplyLayout
    // therefore have to be used together when the type changes.
    m_pLabel2Caption = Caption(this, kFieldX, 244);
    m_pLabel2 = new QLineEdit(this);
    m_pLabel2->setGeometry(kFieldX, 260, kFieldWidth, kFieldHeight);
    m_pCommentCaption = Caption(this, kFieldX, 244);
    m_pComment = new MyCEdit(this);
    m_pComment->setGeometry(kFieldX, 260, kFieldWidth, kFieldHeight);
    m_pConditionCaption = Caption(this, kFieldX, 300);
    m_pConditionCaption->resize(190, 16);
    m_pConditionNumber = new QLineEdit(this);
    m_pConditionNumber->setGeometry(kFieldX, 315, 190, kFieldHeight);
    m_pResultCaption = Caption(this, 250, 300);
    m_pResultCaption->resize(190, 16);
    m_pResultNumber = new QLineEdit(this);
    m_pResultNumber->setGeometry(250, 315, 190, kFieldHeight);
    m_pElemCountCaption = Caption(this, kFieldX, 325);
    m_pElemCountCaption->resize(200, 16);
    m_pElemCount = new QLineEdit(this);
    m_pElemCount->resize(64, kFieldHeight);
    m_pSpin = new QScrollBar(Qt::Vertical, this);
    m_pSpin->resize(16, kFieldHeight);
    m_pSpin->setRange(0, 2);
    m_pSpin->setValue(1);
    m_pCreate = new QPushButton(this);
    m_pCreate->resize(kButtonWidth, kButtonHeight);
    m_pCreate->setDefault(true);
    m_pCancel = new QPushButton(this);
    m_pCancel->resize(kButtonWidth, kButtonHeight);

    connect(m_pPartType, &QListWidget::currentRowChanged, this, [this] { OnSelchangePartType(); });
    connect(m_pName, &QLineEdit::textChanged, this, [this] { OnChangeName(); });
    // The name checks ask the format plug-in, which may fail.
    connect(m_pCreate, &QPushButton::clicked, this, [this] { RunGuarded([this] { OnCreate(); }); });
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    // actionTriggered arrives before the slider's new position becomes its value, so putting the
    // position back to 1 undoes the step. The upper arrow means SB_LINEUP and raises the count;
    // paging and dragging arrive as SB_OTHER and do not step it.
    connect(m_pSpin, &QAbstractSlider::actionTriggered, this, [this](int action) {
        OnVScroll(action == QAbstractSlider::SliderSingleStepSub   ? SB_LINEUP
                  : action == QAbstractSlider::SliderSingleStepAdd ? SB_LINEDOWN
                                                                   : SB_OTHER);
        // The arrows only step: the bar itself never moves.
        m_pSpin->setSliderPosition(1);
    });
}

CDialogNewPart::~CDialogNewPart() = default;

CCommonUtility* CDialogNewPart::Utility() const
{
    return m_pFrame ? m_pFrame->GetCommonUtility() : nullptr;
}

bool CDialogNewPart::IsReplacementPartName(const QString& text)
{
    return text == GetPartTypeName(PARTTYPE_DEVICE_INFO_REPLACE);
}

int CDialogNewPart::OnInitDialog()
{
    CCommonUtility* pUtility = Utility();
    // Refused before it shows: the part types come from the format plug-in.
    if (!pUtility)
        throw CPluginsNotLoadedError();
    IProfilePlugin& format = pUtility->GetFormatPlugin();
    const int nFormatKind = pUtility->GetFormatPluginKind();

    setWindowTitle(LoadResourceString(2604));
    m_pNameCaption->setText(LoadResourceString(2601));
    m_pCommentCaption->setText(LoadResourceString(2602));
    m_pTypeCaption->setText(LoadResourceString(2603));
    m_pLabel2Caption->setText(LoadResourceString(2605));
    m_pConditionCaption->setText(LoadResourceString(2610));
    m_pResultCaption->setText(LoadResourceString(2607));
    m_pElemCountCaption->setText(LoadResourceString(2612));
    m_pCreate->setText(LoadResourceString(IDS_BUTTON_CREATE));
    m_pCancel->setText(LoadResourceString(IDS_BUTTON_CANCEL));
    ShowLabel2Field(false);
    ShowConditionFields(false);
    m_pName->setMaxLength(IsLongNameFormatKind(nFormatKind) ? 64 : 32);
    m_pComment->setMaxLength(255);
    m_pLabel2->setMaxLength(IsLongNameFormatKind(nFormatKind) ? 128 : 32);
    ApplyLayout(LAYOUT_ORDINARY);
    m_pElemCount->setText(QStringLiteral("20"));
    m_pCreate->setEnabled(false);

    int nSectionType = SECTIONTYPE_UNKNOW;
    m_pSection = nullptr;
    if (m_bReplacementMode) {
        m_pElemCount->hide();
        m_pElemCountCaption->hide();
        m_pSpin->hide();
        // In replacement mode the selected node is ignored and the profile's first device section
        // becomes the target. If there is none, m_pSection stays null and OnCreate returns without
        // adding anything.
        if (CMSF_Profile_ProfileData* pProfile = m_pFrame ? m_pFrame->GetCurrentProfile() : nullptr) {
            for (CMSF_Profile_SectionInfo* pSection : pProfile->m_arrSections) {
                if (pSection->m_dwSectionType == SECTIONTYPE_DEVICE) {
                    m_pSection = pSection;
                    break;
                }
            }
        }
        nSectionType = SECTIONTYPE_DEVICE;
    } else if (m_selectedNode) {
        m_pSection = m_selectedNode.OwnSection();
        if (m_pSection)
            nSectionType = static_cast<int>(m_pSection->m_dwSectionType);
    }

    QList<quint32> partTypes;
    const auto replacementMode = static_cast<quint8>(m_bReplacementMode);
    // The plug-in is given the section's type and the mode, not the section itself, so a limit
    // that depends on the existing parts has to be applied here afterwards.
    CallIntoPlugin([&] { format.GetAddableParts(nSectionType, partTypes, replacementMode); });
    int nDeviceInfoParts = 0;
    if (m_pSection) {
        for (const CMSF_Profile_PartInfo* pPart : m_pSection->m_arrParts)
            nDeviceInfoParts += pPart->m_dwPartType == PARTTYPE_DEVICE_INFO ? 1 : 0;
    }
    for (quint32 partType : std::as_const(partTypes)) {
        // Under a long-name format, a section that already has two device-information parts is not
        // offered a third; with one, the type is still listed.
        if (IsLongNameFormatKind(nFormatKind) && partType == PARTTYPE_DEVICE_INFO && nDeviceInfoParts >= 2)
            continue;
        // The list keeps only the type's name, no number. OnSelchangePartType and OnCreate find
        // the type again by comparing this text with m_pPartNames.
        m_pPartType->addItem(GetPartTypeName(partType));
    }
    return 1;
}

int CDialogNewPart::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? 1 : 2;
}

// Hidden boxes are emptied so that counts typed for one part do not reappear when CONDITION is
// chosen again.
void CDialogNewPart::ShowConditionFields(bool bShow)
{
    for (QWidget* pWidget : {static_cast<QWidget*>(m_pConditionCaption), static_cast<QWidget*>(m_pConditionNumber),
                             static_cast<QWidget*>(m_pResultCaption), static_cast<QWidget*>(m_pResultNumber)})
        pWidget->setVisible(bShow);
    if (!bShow) {
        m_pConditionNumber->clear();
        m_pResultNumber->clear();
    }
}

// Clearing matters beyond looks: OnCreate reads this box for a STRUCT part even where the device
// model does not show it, and then gets an empty label.
void CDialogNewPart::ShowLabel2Field(bool bShow)
{
    m_pLabel2Caption->setVisible(bShow);
    m_pLabel2->setVisible(bShow);
    if (!bShow)
        m_pLabel2->clear();
}

// Only the buttons, the element count and the comment move; the condition and second-label boxes
// stay where the constructor put them and are merely shown or hidden.
void CDialogNewPart::ApplyLayout(int nLayout)
{
    const ST_LAYOUT& layout = kLayouts[nLayout];
    m_nLayout = nLayout;
    setFixedSize(kDialogWidth, layout.nHeight);
    m_pCreate->move(243, layout.nButtonY);
    m_pCancel->move(355, layout.nButtonY);
    m_pElemCountCaption->move(32, layout.nCountCaptionY);
    m_pElemCount->move(32, layout.nCountY);
    m_pSpin->move(98, layout.nCountY);
    m_pCommentCaption->move(layout.nCommentCaptionX, layout.nCommentCaptionY);
    m_pComment->move(32, layout.nCommentY);
}

void CDialogNewPart::OnSelchangePartType()
{
    const int row = m_pPartType->currentRow();
    if (row < 0)
        return;
    // Set before the name is touched below: setText fires OnChangeName, which enables Create only
    // when m_bTypeChosen is already set.
    m_bTypeChosen = 1;
    m_pCreate->setEnabled(m_bNameEdited && !m_pName->text().isEmpty());

    CCommonUtility* pUtility = Utility();
    const QString entry = m_pPartType->item(row)->text();
    auto isType = [&](quint32 partType) {
        return pUtility && entry.compare(pUtility->m_pPartNames[partType], Qt::CaseInsensitive) == 0;
    };
    const bool bLabel2Models = pUtility && IsToolFileKind(pUtility->GetDeviceModelKind());
    if (isType(PARTTYPE_DEVICE_INFO)) {
        // The name is fixed for this type, so the box is filled and locked. m_bNameForced records
        // that the text is not the user's, so that choosing another type clears it.
        m_bNameForced = 1;
        m_pName->setText(kForcedName);
        m_pName->setEnabled(false);
        return;
    }
    // Any other entry gives the forced name up again.
    if (m_bNameForced) {
        m_bNameForced = 0;
        // Clearing fires OnChangeName, which disables Create until a new name is typed.
        m_pName->clear();
        m_pName->setEnabled(true);
    }
    if (isType(PARTTYPE_CONDITION)) {
        ShowLabel2Field(false);
        ShowConditionFields(true);
        ApplyLayout(LAYOUT_CONDITION);
    } else if (isType(PARTTYPE_STRUCT) && bLabel2Models) {
        ShowConditionFields(false);
        ShowLabel2Field(true);
        ApplyLayout(LAYOUT_LABEL2);
    } else {
        ApplyLayout(LAYOUT_ORDINARY);
        ShowConditionFields(false);
        ShowLabel2Field(false);
    }
}

void CDialogNewPart::OnChangeName()
{
    m_bNameEdited = 1;
    if (m_bTypeChosen)
        m_pCreate->setEnabled(!m_pName->text().isEmpty());
}

// Text that is no number is left as it is. An empty box counts as 0, so one step up gives 1; one
// step down from 0 stays at 0. The result is written in decimal, so "0x10" stepped up becomes 17.
void CDialogNewPart::OnVScroll(int nCode)
{
    qint32 value = 0;
    if (!ReadWholeNumber(m_pElemCount->text(), &value))
        return;
    if (nCode == SB_LINEUP && value >= 0)
        ++value;
    else if (nCode == SB_LINEDOWN && value > 0)
        --value;
    m_pElemCount->setText(QString::number(value));
}

void CDialogNewPart::RefuseField(QLineEdit* pField)
{
    pField->setFocus();
    pField->selectAll();
}

void CDialogNewPart::OnCreate()
{
    const int row = m_pPartType->currentRow();
    if (row < 0)
        return;
    CCommonUtility* pUtility = Utility();
    if (!pUtility || !m_pFrame || !m_pSection)
        return;
    QString entry = m_pPartType->item(row)->text();
    // The search below goes by m_pPartNames, so the entry shown for the replacement type is first
    // turned into the fixed name to look up there.
    if (IsReplacementPartName(entry))
        entry = QStringLiteral("DEVICE_INFO_REPLACE");
    quint32 partType = 0;
    for (quint32 type = 0; type < PARTTYPE_COUNT; ++type) {
        if (entry.compare(pUtility->m_pPartNames[type], Qt::CaseInsensitive) == 0) {
            partType = type;
            break;
        }
    }

    // What a paste put into the fields and no profile file can hold is left
    // out before any rule looks at the texts.
    CNonXmlCharDrop drop;
    const QString name = drop.Take(m_pName->text());
    if (HasNonAscii(name)) {
        ShowMessage({}, IDS_NOT_ASCII, MB_OK);
        RefuseField(m_pName);
        return;
    }
    QString label2;
    if (partType == PARTTYPE_STRUCT) {
        label2 = drop.Take(m_pLabel2->text());
        // Code 1 passes here, since the loop below looks for duplicates among the second labels of
        // STRUCT parts alone. The new part is not in the section yet, so a match is always another
        // part.
        const int result = m_pFrame->CheckNodeName(label2, m_pSection, 2);
        if (result >= 2 && result <= 4) {
            ShowMessage({label2}, IDS_BAD_LABEL2, MB_ICONERROR);
            RefuseField(m_pLabel2);
            return;
        }
        if (!label2.isEmpty() && m_pSection) {
            for (const CMSF_Profile_PartInfo* pPart : m_pSection->m_arrParts) {
                if (pPart->m_dwPartType == PARTTYPE_STRUCT && pPart->m_strLabel2 == label2) {
                    ShowMessage({}, IDS_LABEL2_USED, MB_ICONERROR);
                    m_pLabel2->setFocus();
                    return;
                }
            }
        }
    }
    const int result = m_pFrame->CheckNodeName(name, m_pSection, 0);
    if (result == 1) {
        ShowMessage({name}, IDS_NAME_USED, MB_ICONERROR);
        return;
    }
    if (result >= 2 && result <= 4) {
        ShowMessage({LoadResourceString(IDS_NEW_LINE) + name + LoadResourceString(NameRuleReasonId(result))},
                    IDS_LABEL_RULES, MB_ICONERROR);
        return;
    }

    _ST_ADD_PART_INFO info;
    if (partType == PARTTYPE_CONDITION) {
        // numbers and targets run in parallel: index 0 is the condition count, 1 the result count.
        // An empty box reads as 0 and is refused by the lower bound of 1, as 33 is by the upper
        // bound of 32.
        const std::pair<QLineEdit*, unsigned> numbers[] = {{m_pConditionNumber, IDS_BAD_CONDITION_NUMBER},
                                                           {m_pResultNumber, IDS_BAD_RESULT_NUMBER}};
        quint32* targets[] = {&info.dwConditionNumber, &info.dwResultNumber};
        for (int i = 0; i < 2; ++i) {
            qint32 value = 0;
            const QString text = numbers[i].first->text();
            if (!ReadWholeNumber(text, &value) || value < 1 || value > 32) {
                ShowMessage({text}, numbers[i].second, MB_ICONERROR);
                RefuseField(numbers[i].first);
                return;
            }
            *targets[i] = static_cast<quint32>(value);
        }
    }
    qint32 nCount = 0;
    // Unlike the two counts above, an empty element count is accepted and stands for 0.
    if (!ReadWholeNumber(m_pElemCount->text(), &nCount)) {
        ShowMessage({m_pElemCount->text()}, IDS_BAD_ELEM_COUNT, MB_ICONERROR);
        RefuseField(m_pElemCount);
        return;
    }
    info.strName = name;
    info.strComment = drop.Take(m_pComment->text());
    info.strLabel2 = label2;
    info.nElemCount = nCount;
    drop.Tell();

    std::unique_ptr<CAddPartCommand> pCommand(
        dynamic_cast<CAddPartCommand*>(CreateCommand(GetCommandRegistry(), "CAddPartCommand")));
    if (pCommand) {
        RunGuarded([&] {
            // CreatePart has to fill the command before Execute runs it. If CreatePart throws, the
            // unique_ptr still owns the command and frees it; release() then hands it to the
            // manager.
            pCommand->CreatePart(m_pFrame, partType, m_pSection, info);
            CommandManager::GetInstance()->Execute(pCommand.release());
        });
    }
    accept();
}

int RunNewPartDialog(QWidget* pParent, IEditorFrame* pFrame, const CProfileNodeRef& selectedNode, int bReplacement)
{
    if (bReplacement) {
        CMSF_Profile_ProfileData* pProfile = pFrame ? pFrame->GetCurrentProfile() : nullptr;
        if (pProfile) {
            for (const CMSF_Profile_SectionInfo* pSection : pProfile->m_arrSections) {
                if (pSection->m_dwSectionType != SECTIONTYPE_DEVICE)
                    continue;
                // Only the first device section is examined, the same one OnInitDialog will pick.
                // With 63 parts the dialog still opens; with 64 the message is shown and 2 is
                // returned, as if the user had cancelled.
                if (pSection->m_arrParts.size() >= 64) {
                    ShowMessage({}, IDS_DEVICE_SECTION_FULL, MB_ICONERROR);
                    return 2;
                }
                break;
            }
        }
    }
    CDialogNewPart dialog(pFrame, selectedNode, pParent);
    dialog.m_bReplacementMode = bReplacement;
    return dialog.DoModal();
}
